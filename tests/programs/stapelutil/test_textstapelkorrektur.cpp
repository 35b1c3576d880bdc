// The working cursors of the text batch correction on both engines: a stored
// batch shown (names looked up afresh, markers for missing keys) and handed
// back to the save unchanged, persons added and removed (material lines of a
// date only when no other person-day of it is left), a new work line, the
// time cells' test with duration and hours, and the key cells' lookups.

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/textstapelkorrektur.h"
#include "tests/programs/gldatentest.h"

using namespace vz::db;
using namespace vz::stap;
using namespace Qt::StringLiterals;

namespace {

const QDate kTag(2026, 3, 2);

// Names from maps; day figures: 8 hours target for everyone.
Terminalquellen quellen()
{
    Terminalquellen q;
    q.person = [](const QString &nr) -> std::optional<std::pair<QString, QString>> {
        if (nr == u"P1")
            return std::pair{u"Adler"_s, u"Anna"_s};
        if (nr == u"P2")
            return std::pair{u"Berg"_s, u"Bernd"_s};
        if (nr == u"P3")
            return std::pair{u"Chor"_s, u"Clara"_s};
        return std::nullopt;
    };
    const auto karte = [](QHash<QString, QString> m) {
        return [m](const QString &k) -> std::optional<QString> {
            if (m.contains(k))
                return m.value(k);
            return std::nullopt;
        };
    };
    q.auftrag = [](const QString &nr) -> std::optional<Terminalauftrag> {
        if (nr == u"A1")
            return Terminalauftrag{u"Straßenreinigung"_s, u"K1"_s};
        return std::nullopt;
    };
    q.taetigkeit = karte({{u"0100"_s, u"Reinigen"_s}});
    q.kostenstelle = karte({{u"K1"_s, u"Bauhof"_s}});
    q.objekt = karte({{u"O1"_s, u"Rathaus"_s}});
    q.leistung = karte({{u"LV1"_s, u"Pauschale"_s}});
    q.artikel = karte({{u"ART1"_s, u"Splitt"_s}});
    q.fahrzeug = [](const QString &art, const QString &nr) -> std::optional<QString> {
        if (art == u"F" && nr == u"12")
            return u"Unimog 12"_s;
        return std::nullopt;
    };
    q.dauer = ohneDauerquellen();
    q.dauer.tageszahlen = [](const QString &, const QDate &) {
        return std::optional<Tageszahlen>(tageszahlen(480, 0, 480, -480));
    };
    return q;
}

RowValues stappo(int nr, const char *sa, const char *pers, const char *von, const char *bis, const char *auft,
                 const char *aafu, const char *kost = "", const char *obje = "")
{
    return {{u"stapko_nr"_s, 5},
            {u"stappo_nr"_s, nr},
            {u"sa"_s, QString::fromLatin1(sa)},
            {u"datum"_s, kTag},
            {u"vonuhr"_s, QString::fromLatin1(von)},
            {u"bisuhr"_s, QString::fromLatin1(bis)},
            {u"dauer"_s, sa[0] == '1' || sa[0] == '9' ? 0 : 60},
            {u"auft_nr"_s, QString::fromLatin1(auft)},
            {u"aafu_nr"_s, QString::fromLatin1(aafu)},
            {u"pers_nr"_s, QString::fromLatin1(pers)},
            {u"kost_nr"_s, QString::fromLatin1(kost)},
            {u"obje_nr"_s, QString::fromLatin1(obje)}};
}

class Textstapelkorrektur : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text =
            vz::test::dictionaryTables({"stapko", "stappo", "auftkopf", "aart", "fuma", "obje", "kost", "arti"});
        return text.constData();
    }
    QList<SeedRows> seeds() const override
    {
        RowValues lv = stappo(7, "4", "", "", "", "A1", "0100");
        lv.insert(u"karb_nr"_s, u"LV1"_s);
        RowValues mat = stappo(8, "6", "", "", "", "A1", "0100", "K1", "O1");
        mat.insert(u"arti_nr"_s, u"ART9"_s);
        mat.insert(u"menge"_s, 2.5);
        return {{u"stapko"_s,
                 {{{u"stapko_nr"_s, 5},
                   {u"ascstapel"_s, u"Adler_Anna.txt"_s},
                   {u"status"_s, 2},
                   // P9 is not in pers; the third line does not read and is kept
                   {u"pers"_s, u"P1        02.03.202607:0016:00\rP9        02.03.202608:0012:00\rP8        31.02.202607:0016:00"_s}}}},
                {u"stappo"_s,
                 {stappo(1, "1", "P1", "07:00", "", "", ""), stappo(2, "2", "P1", "07:00", "09:00", "A1", "0100", "K1", "O1"),
                  stappo(3, "2", "P1", "09:00", "16:00", "A7", "0999", "K7", "O7"), stappo(4, "9", "P1", "16:00", "", "", ""),
                  stappo(5, "3", "P1", "07:00", "09:00", "A1", "F12"), stappo(6, "3", "P1", "09:00", "16:00", "A1", "M77"), lv,
                  mat}},
                {u"auftkopf"_s,
                 {{{u"auft_nr"_s, u"A1"_s}, {u"auft_text"_s, u"Straßenreinigung"_s}, {u"kost_nr"_s, u"K1"_s},
                   {u"obje_nr"_s, u"O1"_s}},
                  {{u"auft_nr"_s, u"A2"_s}, {u"auft_text"_s, u"Winterdienst"_s}}}},
                {u"aart"_s, {{{u"aart_nr"_s, u"0100"_s}, {u"bez"_s, u"Reinigen"_s}}}},
                {u"fuma"_s, {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"12"_s}, {u"bez1"_s, u"Unimog"_s},
                              {u"bez2"_s, u"12"_s}}}},
                {u"obje"_s, {{{u"obje_nr"_s, u"O1"_s}, {u"bez"_s, u"Rathaus"_s}}}},
                {u"kost"_s, {{{u"kost_nr"_s, u"K1"_s}, {u"bez"_s, u"Bauhof"_s}}}},
                {u"arti"_s, {{{u"arti_nr"_s, u"ART1"_s}, {u"bez"_s, u"Splitt"_s}}}}};
    }
    void SetUp() override
    {
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        s = &current();
        ASSERT_TRUE(textstapelcursorAnlegen(*s).ok());
    }
    Cursor &c(QLatin1StringView alias) { return *s->cursor(QString(alias)); }
    // The rows of a cursor as "field|field|…" (filter in force).
    QStringList zeilen(QLatin1StringView alias, const QStringList &felder)
    {
        QStringList out;
        Cursor &k = c(alias);
        for (Status st = k.first(); st && !k.eof(); st = k.skip()) {
            QStringList f;
            for (const QString &n : felder)
                f.append(k.trimmedText(n));
            out.append(f.join(u'|'));
        }
        return out;
    }
    bool aufPerson(const QString &nr, const QDate &tag = kTag)
    {
        auto g = c(kCurPersonen)
                     .locate(Condition::eq(u"pers_nr"_s, nr.leftJustified(10)) && Condition::eq(u"datum"_s, tag));
        return g && *g && personFiltern(*s).ok();
    }
    Session *s = nullptr;
};

TEST_P(Textstapelkorrektur, AStoredBatchIsShownWithItsNamesAndHandedBackAsStored)
{
    auto k = textstapelAnzeigen(*s, 5, quellen());
    ASSERT_TRUE(k.ok()) << k.error().text.toStdString();
    EXPECT_EQ(k->nummer, 5);
    EXPECT_EQ(k->ascstapel, u"Adler_Anna.txt"_s);
    EXPECT_EQ(k->status, 2);
    EXPECT_EQ(k->generation, Stapelgeneration::Spaeter);
    ASSERT_EQ(k->unverstanden.size(), 1);
    EXPECT_TRUE(k->meldung.contains(u"Zeile 3"_s)) << k->meldung.toStdString();

    // ordered by name: "Adler, Anna" before "Fehlt!!!"
    EXPECT_EQ(zeilen(kCurPersonen, {u"pers_nr"_s, u"name"_s, u"vonuhr"_s, u"soll"_s}),
              (QStringList{u"P1|Adler, Anna|07:00|8"_s, u"P9|Fehlt!!!|08:00|8"_s}));
    // the grids stand on P1's day; missing keys carry the marker, empty ones nothing
    EXPECT_EQ(zeilen(kCurTextStapel, {u"sa_text"_s, u"auft_text"_s, u"aartfuma_bez"_s, u"kost_bez"_s, u"obje_bez"_s}),
              (QStringList{u"Beginn||||"_s, u"Buchung|Straßenreinigung|Reinigen|Bauhof|Rathaus"_s,
                           u"Buchung|>>>>> Fehlt <<<<<|>>>>> Fehlt <<<<<|>>>>> Fehlt <<<<<|>>>>> Fehlt <<<<<"_s,
                           u"Ende||||"_s}));
    EXPECT_EQ(zeilen(kCurTextFuma, {u"sa_text"_s, u"aartfuma_nr"_s, u"aartfuma_bez"_s}),
              (QStringList{u"Fzg. Buch.|F12|Unimog 12"_s, u"Fzg. Buch.|M77|>>>>> Fehlt <<<<<"_s}));
    EXPECT_EQ(zeilen(kCurLV, {u"karb_nr"_s, u"karb_text"_s, u"aart_nr"_s}), (QStringList{u"LV1|Pauschale|0100"_s}));
    EXPECT_EQ(zeilen(kCurArtikel, {u"arti_nr"_s, u"arti_text"_s, u"menge"_s, u"kost_nr"_s}),
              (QStringList{u"ART9|>>>>> Fehlt <<<<<|2.5|K1"_s}));

    // the rows for the save: every line, whatever the filter, the person list in its order
    auto x = textstapelAusCursorn(*s);
    ASSERT_TRUE(x.ok());
    ASSERT_EQ(x->personen.size(), 2);
    EXPECT_EQ(x->personen.at(1), (Personenlistentag{u"P9"_s, kTag, u"08:00"_s, u"12:00"_s}));
    EXPECT_EQ(x->stapel.size(), 4);
    EXPECT_EQ(x->fuma.size(), 2);
    EXPECT_EQ(x->leistungen.size(), 1);
    ASSERT_EQ(x->artikel.size(), 1);
    EXPECT_EQ(x->artikel.front().objeNr, u"O1"_s);
    EXPECT_EQ(x->stapel.at(2).dauer, 60);

    // a batch that is not stored: empty cursors
    k = textstapelAnzeigen(*s, 99, quellen());
    ASSERT_TRUE(k.ok());
    EXPECT_EQ(k->nummer, 0);
    EXPECT_TRUE(zeilen(kCurPersonen, {u"pers_nr"_s}).isEmpty());
    EXPECT_TRUE(zeilen(kCurArtikel, {u"arti_nr"_s}).isEmpty());
}

TEST_P(Textstapelkorrektur, RemovingAPersonDayTakesTheDatesMaterialOnlyWithTheLastOne)
{
    ASSERT_TRUE(textstapelAnzeigen(*s, 5, quellen()).ok());
    const quint64 vorher = textstapelcursorStand(*s);
    // P9 goes first: P1 still works that day, the material stays
    ASSERT_TRUE(aufPerson(u"P9"_s));
    auto r = textpersonEntfernen(*s);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->entfernt);
    EXPECT_EQ(r->material, 0);
    EXPECT_EQ(zeilen(kCurArtikel, {u"arti_nr"_s}), QStringList{u"ART9"_s});
    EXPECT_NE(textstapelcursorStand(*s), vorher) << "a removal counts as a change";

    // P1 is the day's last person: its lines and the date's material go
    ASSERT_TRUE(aufPerson(u"P1"_s));
    r = textpersonEntfernen(*s);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->zeilen, 4);
    EXPECT_EQ(r->fahrzeuge, 2);
    EXPECT_EQ(r->material, 1);
    auto x = textstapelAusCursorn(*s);
    ASSERT_TRUE(x.ok());
    EXPECT_TRUE(x->personen.isEmpty());
    EXPECT_TRUE(x->stapel.isEmpty());
    EXPECT_TRUE(x->fuma.isEmpty());
    EXPECT_TRUE(x->artikel.isEmpty());
    EXPECT_EQ(x->leistungen.size(), 1) << "service lines carry no person and stay";
    EXPECT_EQ(textstapelPruefen(*x), u"Sie müssen einen Buchungsstapel auswählen!"_s);
    x->ascstapel = u"Adler_Anna.txt"_s;
    EXPECT_EQ(textstapelPruefen(*x), u"Sie müssen mindestens eine Person zuordnen!"_s);
}

TEST_P(Textstapelkorrektur, PersonsAreAddedForEveryDateOfTheListOnce)
{
    ASSERT_TRUE(textstapelAnzeigen(*s, 5, quellen()).ok());
    // a second day for P1
    ASSERT_TRUE(c(kCurPersonen).append({{u"pers_nr"_s, u"P1"_s}, {u"name"_s, u"Adler, Anna"_s},
                                        {u"datum"_s, kTag.addDays(1)}}).ok());
    // P1 has rows already, P2 gets two, P4 is not in pers, an empty choice adds nothing
    auto n = textpersonenHinzufuegen(*s, {u"P1"_s, u"P2        "_s, u"P4"_s, u""_s, u"P2"_s}, quellen(), QDate());
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(*n, 4);
    QStringList p2 = zeilen(kCurPersonen, {u"pers_nr"_s, u"name"_s, u"datum"_s, u"vonuhr"_s, u"soll"_s});
    p2 = p2.filter(u"P2|"_s) + p2.filter(u"P4|"_s);
    EXPECT_EQ(p2, (QStringList{u"P2|Berg, Bernd|2026-03-02|:|8"_s, u"P2|Berg, Bernd|2026-03-03|:|8"_s,
                               u"P4|>>>>> Fehlt <<<<<|2026-03-02|:|8"_s, u"P4|>>>>> Fehlt <<<<<|2026-03-03|:|8"_s}));

    // an empty list takes the day given
    ASSERT_TRUE(textstapelcursorLeeren(*s).ok());
    n = textpersonenHinzufuegen(*s, {u"P3"_s}, quellen(), QDate(2026, 3, 16));
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(zeilen(kCurPersonen, {u"pers_nr"_s, u"datum"_s}), QStringList{u"P3|2026-03-16"_s});
}

TEST_P(Textstapelkorrektur, ANewWorkLineBelongsToTheShownPersonDay)
{
    ASSERT_TRUE(textstapelAnzeigen(*s, 5, quellen()).ok());
    ASSERT_TRUE(aufPerson(u"P9"_s));
    auto r = arbeitszeileHinzufuegen(*s, QDate(2026, 3, 16));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(*r);
    ASSERT_TRUE(personFiltern(*s).ok());
    EXPECT_EQ(zeilen(kCurTextStapel, {u"pers_nr"_s, u"datum"_s, u"sa"_s, u"sa_text"_s, u"dauer"_s}),
              QStringList{u"P9|2026-03-02|2|Buchung|0"_s});

    // no person-day shown: nothing is added
    ASSERT_TRUE(textstapelcursorLeeren(*s).ok());
    r = arbeitszeileHinzufuegen(*s, QDate(2026, 3, 16));
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(*r);
}

TEST_P(Textstapelkorrektur, TimeCellsAreTestedAndRecomputeDurationAndHours)
{
    ASSERT_TRUE(textstapelAnzeigen(*s, 5, quellen()).ok());
    ASSERT_TRUE(aufPerson(u"P1"_s));
    Cursor &z = c(kCurTextStapel);
    ASSERT_TRUE(z.locate(Condition::eq(u"sa"_s, u"2"_s) && Condition::eq(u"vonuhr"_s, u"07:00"_s)).value());
    const qint64 satz = z.recno();
    const Dauerquellen d = quellen().dauer;
    const struct {
        bool bis;
        const char *eingabe;
        const char *meldung;
        const char *von, *bisErwartet;
        double dauer;
    } faelle[] = {
        {true, "25:00", "ungültige Stundenangabe in Uhrzeit", "07:00", "09:00", 60},
        {true, "10:60", "ungültige Minutenangabe in Uhrzeit", "07:00", "09:00", 60},
        {true, "7 ", "ungültige Stundenangabe in Uhrzeit", "07:00", "09:00", 60}, // the blank is a 0: hour 70
        {true, "10:30", "", "07:00", "10:30", 210},
        {false, " 8:00", "", "08:00", "10:30", 150},
        {true, "  :  ", "", "08:00", "  :  ", 150}, // no time: nothing recomputed
        {true, "0600", "", "08:00", "06:00", 1320}, // past midnight
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.eingabe);
        ASSERT_TRUE(z.go(satz).ok());
        auto r = textzeitSetzen(*s, kCurTextStapel, f.bis, QString::fromLatin1(f.eingabe), d);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(*r, QString::fromUtf8(f.meldung));
        EXPECT_EQ(z.text("vonuhr"), QString::fromLatin1(f.von));
        EXPECT_EQ(z.text("bisuhr"), QString::fromLatin1(f.bisErwartet));
        EXPECT_EQ(z.number("dauer"), f.dauer);
    }
    // the person-day's hours follow the work lines' durations: 1320 + 60 minutes
    ASSERT_TRUE(c(kCurPersonen).locate(Condition::eq(u"pers_nr"_s, u"P1"_s.leftJustified(10))).value());
    EXPECT_EQ(c(kCurPersonen).number("ist"), 23.0);
    EXPECT_EQ(c(kCurPersonen).number("fehl"), 0.0);
    EXPECT_EQ(c(kCurPersonen).number("saldo"), 15.0);

    // a start line takes any text and recomputes nothing
    ASSERT_TRUE(z.locate(Condition::eq(u"sa"_s, u"1"_s)).value());
    auto r = textzeitSetzen(*s, kCurTextStapel, false, u"xx:yy"_s, d);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->isEmpty());
    EXPECT_EQ(z.text("vonuhr"), u"xx:yy"_s);
}

TEST_P(Textstapelkorrektur, KeyCellsLookUpTheirKeys)
{
    ASSERT_TRUE(textstapelAnzeigen(*s, 5, quellen()).ok());
    ASSERT_TRUE(aufPerson(u"P1"_s));
    Cursor &z = c(kCurTextStapel);
    ASSERT_TRUE(z.locate(Condition::eq(u"vonuhr"_s, u"09:00"_s)).value());
    QStringList gefragt;
    QString antwort;
    const Stammauswahl auswahl = [&](Stammschluessel, Nachschlagmodus m, const QString &w) {
        gefragt.append(QString::number(int(m)) + u':' + w);
        return antwort;
    };
    const auto schlag = [&](Stammschluessel art, Nachschlagmodus m, const QString &wert, const QString &eingang,
                            QLatin1StringView alias = kCurTextStapel) {
        auto r = textzeileNachschlagen(*s, alias, art, m, wert, eingang, auswahl);
        EXPECT_TRUE(r.ok());
        return r ? *r : Textnachschlag{};
    };
    // a typed order: text, cost centre and object from the order
    Textnachschlag n = schlag(Stammschluessel::Auftrag, Nachschlagmodus::Eingabe, u"A1"_s, u"A7"_s);
    EXPECT_TRUE(n.gefunden);
    EXPECT_EQ(z.trimmedText("auft_text"), u"Straßenreinigung"_s);
    EXPECT_EQ(z.trimmedText("kost_nr"), u"K1"_s);
    EXPECT_EQ(z.trimmedText("obje_nr"), u"O1"_s);
    EXPECT_EQ(z.trimmedText("kost_bez"), u">>>>> Fehlt <<<<<"_s) << "the names of cost centre and object stay";
    EXPECT_TRUE(gefragt.isEmpty());
    // an order without cost centre and object leaves the line's
    schlag(Stammschluessel::Auftrag, Nachschlagmodus::Eingabe, u"A2"_s, u"A1"_s);
    EXPECT_EQ(z.trimmedText("kost_nr"), u"K1"_s);
    // Enter on an unchanged key: nothing asked
    schlag(Stammschluessel::Auftrag, Nachschlagmodus::Eingabe, u"A2"_s, u"A2"_s);
    EXPECT_TRUE(gefragt.isEmpty());
    // an order not there: the selection with the typed text; cancelled, the text stays, the entry value too
    n = schlag(Stammschluessel::Auftrag, Nachschlagmodus::Eingabe, u"X9"_s, u"A2"_s);
    EXPECT_FALSE(n.gefunden);
    EXPECT_EQ(n.eingang, u"A2"_s) << "the next Enter asks again";
    EXPECT_EQ(z.trimmedText("auft_nr"), u"X9"_s);
    // an activity not there: the entry value becomes the typed one
    n = schlag(Stammschluessel::Taetigkeit, Nachschlagmodus::Eingabe, u"0777"_s, u"0999"_s);
    EXPECT_EQ(n.eingang, u"0777"_s);
    // Ctrl+Enter always asks; the choice is taken with its name
    antwort = u"0100"_s;
    n = schlag(Stammschluessel::Taetigkeit, Nachschlagmodus::Auswahl, u"Rein"_s, u"0777"_s);
    EXPECT_TRUE(n.gefunden);
    EXPECT_EQ(z.trimmedText("aartfuma_nr"), u"0100"_s);
    EXPECT_EQ(z.trimmedText("aartfuma_bez"), u"Reinigen"_s);
    EXPECT_EQ(gefragt, (QStringList{u"1:X9"_s, u"1:0777"_s, u"2:Rein"_s}));

    // a vehicle typed with a small kind letter; an article of the material line
    antwort.clear();
    ASSERT_TRUE(c(kCurTextFuma).first().ok());
    n = schlag(Stammschluessel::Fahrzeug, Nachschlagmodus::Eingabe, u"f12"_s, u"M77"_s, kCurTextFuma);
    EXPECT_TRUE(n.gefunden);
    EXPECT_EQ(c(kCurTextFuma).trimmedText("aartfuma_nr"), u"F12"_s);
    EXPECT_EQ(c(kCurTextFuma).trimmedText("aartfuma_bez"), u"Unimog 12"_s);
    ASSERT_TRUE(c(kCurArtikel).first().ok());
    n = schlag(Stammschluessel::Artikel, Nachschlagmodus::Eingabe, u"ART1"_s, u"ART9"_s, kCurArtikel);
    EXPECT_TRUE(n.gefunden);
    EXPECT_EQ(c(kCurArtikel).trimmedText("arti_text"), u"Splitt"_s);

    // the order number with leading zeros
    env.set(u"AuftragsnummerMitVornullen"_s, u"1"_s);
    env.set(u"nRauten"_s, u"7"_s);
    n = schlag(Stammschluessel::Auftrag, Nachschlagmodus::Eingabe, u"123"_s, u"A2"_s);
    EXPECT_EQ(z.trimmedText("auft_nr"), u"0000123"_s);
}

// The older form has no vehicle list. A stored later batch shows its vehicle lines as end lines and no kind "9"
// line; a reading (the later layout) becomes the older lines: vehicle uses among the work lines, ending where the
// next line of their person-day with another start begins, and the day's end as kind "3" without a key.
TEST_P(Textstapelkorrektur, TheOlderFormHoldsVehicleUsesAmongTheWorkLines)
{
    const QStringList felder{u"sa"_s, u"sa_text"_s, u"vonuhr"_s, u"bisuhr"_s, u"dauer"_s, u"aartfuma_nr"_s,
                             u"aartfuma_bez"_s};
    auto k = textstapelAnzeigen(*s, 5, quellen(), Generation::Aelter);
    ASSERT_TRUE(k.ok()) << k.error().text.toStdString();
    EXPECT_EQ(k->generation, Stapelgeneration::Spaeter);
    EXPECT_TRUE(nurAnsehen(k->generation, Generation::Aelter));
    EXPECT_EQ(zeilen(kCurTextStapel, felder),
              (QStringList{u"1|Beginn|07:00||0||"_s, u"2|Buchung|07:00|09:00|60|0100|Reinigen"_s,
                           u"2|Buchung|09:00|16:00|60|0999|>>>>> Fehlt <<<<<"_s, u"3|Ende|07:00|09:00|60|F12|Unimog 12"_s,
                           u"3|Ende|09:00|16:00|60|M77|>>>>> Fehlt <<<<<"_s}));
    EXPECT_TRUE(zeilen(kCurTextFuma, felder).isEmpty());

    // the same lines as a reading of the later layout, made into the older form's
    ASSERT_TRUE(textstapelAnzeigen(*s, 5, quellen()).ok());
    ASSERT_TRUE(textstapelAelterUmsetzen(*s, quellen().dauer).ok());
    ASSERT_TRUE(personFiltern(*s).ok());
    EXPECT_EQ(zeilen(kCurTextStapel, felder),
              (QStringList{u"1|Beginn|07:00||0||"_s, u"2|Buchung|07:00|09:00|60|0100|Reinigen"_s,
                           u"2|Buchung|07:00|09:00|120|F12|Unimog 12"_s,
                           u"2|Buchung|09:00|16:00|60|0999|>>>>> Fehlt <<<<<"_s,
                           u"2|Buchung|09:00|16:00|420|M77|>>>>> Fehlt <<<<<"_s, u"3|Ende|16:00||0||"_s}));
    EXPECT_TRUE(zeilen(kCurTextFuma, felder).isEmpty());
    // stored, the batch reads as the older form's
    auto x = textstapelAusCursorn(*s);
    ASSERT_TRUE(x.ok());
    QList<Stappoart> arten;
    for (const Textzeile &z : x->stapel)
        arten.append({z.sa, z.aartfumaNr});
    EXPECT_EQ(stapelgeneration(arten), Stapelgeneration::Aelter);

    // a vehicle use with no later start of its person-day keeps no end; another person's line does not end it
    Textzeile f;
    f.persNr = u"P1"_s;
    f.datum = kTag;
    f.vonuhr = u"15:00"_s;
    f.bisuhr = u"17:00"_s;
    f.aartfumaNr = u"F12"_s;
    f.sa = u"3"_s;
    Textzeile andere;
    andere.persNr = u"P2"_s;
    andere.datum = kTag;
    andere.vonuhr = u"16:00"_s;
    andere.sa = u"9"_s;
    const QList<Textzeile> z = aeltereLesezeilen({andere}, {f}, ohneDauerquellen());
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0].aartfumaNr, u"F12"_s);
    EXPECT_EQ(z[0].sa, u"2"_s);
    EXPECT_TRUE(z[0].bisuhr.isEmpty());
    EXPECT_EQ(z[0].dauer, 0);
    EXPECT_EQ(z[1].sa, u"3"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, Textstapelkorrektur, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
