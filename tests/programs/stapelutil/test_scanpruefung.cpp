// The lookups of the scanner batch grid and the batch check on both engines:
// hit, miss, the selection's answer, an unchanged key, tour lines; the check's
// markers, h.mm entry, maximum, vehicle slots, duplicate persons, the booking
// period, the day totals over unsorted lines, the month question and the
// day sheet's note.

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/scanpruefung.h"
#include "programs/umgebung/umgebung.h"
#include "tests/programs/gldatentest.h"

using namespace vz::db;
using namespace vz::stap;

namespace {

// The two days touch across a month's end. They serve as sale date and day after it for a vehicle,
// and as lines of different months for the batch check.
const QDate kMaerz31(2026, 3, 31);
const QDate kApril1(2026, 4, 1);

Scanregeln regeln(int plz)
{
    return *scanregeln(static_cast<vz::Installation>(plz));
}

// Master data shared by the lookup tests and, through the derived fixture, by the batch check
// tests. Many expected values below depend on single cells of these rows, so a change here can
// turn cases that do not name the row.
class Scanpruefung : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text =
            vz::test::dictionaryTables({"auftkopf", "aart", "kost", "obje", "fuma", "karb", "tourkopf", "info", "pers"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        // A1 carries activity, object and cost centre of its own, which the lookup can copy into a
        // line. A3 has status 3, and the lookup treats it as closed.
        zeilen("auftkopf", {{{"auft_nr", "A1"}, {"status", 1}, {"auft_text", "Hecke"}, {"aart_nr", "T1"},
                             {"obje_nr", "O1"}, {"kost_nr", "K2"}},
                            {{"auft_nr", "A3"}, {"status", 3}, {"auft_text", "erledigt"}, {"aart_nr", "T1"}}});
        // The letter in fumabuch decides the line's flag: M makes it true, N makes it false. The
        // blanks round the first name are there to be trimmed.
        zeilen("aart", {{{"aart_nr", "T1"}, {"bez", " Mähen "}, {"fumabuch", "N"}},
                        {{"aart_nr", "T2"}, {"bez", "Schlepper"}, {"fumabuch", "M"}}});
        zeilen("kost", {{{"kost_nr", "K1"}, {"bez", "Grünpflege"}}, {{"kost_nr", "K2"}, {"bez", "Auftrags-KST"}}});
        zeilen("obje", {{{"obje_nr", "O1"}, {"bez", "Rathaus"}}, {{"obje_nr", "O2"}, {"bez", "Schule"}}});
        // Position P1 of order A1 points to object O2, while the order itself names O1, so a test
        // can tell which of the two was taken. Its name Schulhof also differs from the object's
        // own name Schule. The selection answers with key_nr, A1-P1, not with the position.
        zeilen("karb", {{{"karb_nr", "LV1"}, {"lv", "V"}, {"auft_nr", "A1"}, {"pos", "P1"}, {"key_nr", "A1-P1"},
                         {"obje_nr", "O2"}, {"bez", " Schulhof "}}});
        zeilen("tourkopf", {{{"tour_nr", "5"}, {"bez", "Winterdienst"}}});
        // Number 12 exists twice, once as kind M and once as kind F, so the number alone does not
        // name a vehicle. V9 has a sale date, which the lookup compares with the line's date.
        zeilen("fuma", {{{"satzart", "M"}, {"fuma_nr", "12"}, {"bez1", "Rüttler"}},
                        {{"satzart", "F"}, {"fuma_nr", "12"}, {"bez1", "Pritsche"}, {"bez2", "MAN"}},
                        {{"satzart", "F"}, {"fuma_nr", "V9"}, {"bez1", "Alt"}, {"vkdat", kMaerz31}}});
        // This date and the booking period set below, 1 March, are the outermost days the date
        // cell test accepts.
        zeilen("info", {{{"plz", 106}, {"vvdat", QDate(2026, 4, 30)}}});
        // P1 is the only person in the staff table; the time cell test relies on P9 being absent.
        zeilen("pers", {{{"pers_nr", "P1"}, {"name1", "Albers"}}});
        env.set(QStringLiteral("buchungsperiode"), QDate(2026, 3, 1));
    }

    void zeilen(const char *tabelle, const QList<RowValues> &rows)
    {
        const auto def = sitzung->tableDef(QString::fromLatin1(tabelle));
        ASSERT_TRUE(def) << tabelle;
        VZ_ASSERT_OK(insertRows(database(), *def, rows));
    }

    Cursor &stapel() { return *sitzung->cursor(QString(kCurScanStapel)); }

    // Collects the statuses in cursor order and ends with the cursor behind the last line. Whoever
    // wants to write into a line afterwards has to call first() again.
    QStringList status()
    {
        QStringList out;
        EXPECT_TRUE(stapel().first().ok());
        while (!stapel().eof()) {
            out << stapel().trimmedText(u"status");
            if (!stapel().skip().ok())
                break;
        }
        return out;
    }

    Session *sitzung = nullptr;
};

RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> werte)
{
    RowValues r;
    for (const auto &[k, v] : werte)
        r.insert(QString::fromLatin1(k), v);
    return r;
}

// A field the row does not have reads as an empty text, so an expected "" accepts both a missing
// and an emptied field. Flags read as "true" or "false".
std::string t(const RowValues &z, const char *feld)
{
    return z.value(QString::fromLatin1(feld)).toString().trimmed().toStdString();
}

// Plays the user in the selection window: it gives the same prepared answer to each question and
// notes what was asked. An empty answer means the window was closed without a choice.
struct Auswahl {
    QString antwort;
    QList<Stammschluessel> gefragt;
    // The returned function keeps a pointer to this object, so the object must stay in place for
    // as long as the function may be called.
    Stammauswahl funktion()
    {
        return [this](Stammschluessel s, Nachschlagmodus, const QString &) {
            gefragt << s;
            return antwort;
        };
    }
};

// Each case runs one lookup on one line and compares the result flags, the number of selections
// opened and the listed fields. A key that is not found normally opens the selection once; if that
// brings nothing, a marker text goes into the name field and the status becomes F.
TEST_P(Scanpruefung, LookupsWriteNameOrMarker)
{
    using M = Nachschlagmodus;
    using S = Scanschluessel;
    const struct Fall {
        const char *was;
        // The installation number picks the rules. The same unknown object OX leaves the line as
        // it was under 106, where an object is not mandatory, but sets marker and status F under
        // 148.
        int plz;
        S schluessel;
        M modus;
        // wert is what now stands in the cell, eingang what stood there on entering it, auswahl
        // the selection's answer. Equal wert and eingang skip the order lookup (A1, A1), yet a
        // tour number is looked up all the same (T-5, T-5). For a vehicle the answer holds kind
        // and number together: M12 becomes fmart2 M and fm2 12.
        const char *wert, *eingang, *auswahl;
        // The line before the lookup matters as much as the key. Order A1 fills only empty keys:
        // T2, K1 and O2 already in the line stay. A directory position goes first, so P1 brings O2
        // instead of the order's O1; P9, which A1 does not have, is cleared and the object falls
        // back to O1.
        RowValues zeile;
        // The vehicle slot, 1 to 3 in these cases; 0 for keys that have no slots. With kind F in
        // the slot, 12 is found at once, but with an empty kind the number is ambiguous and the
        // selection is opened.
        int slot;
        // nachgeschlagen tells whether a lookup took place at all, gefunden whether it ended with
        // a valid key. An activity on a tour line gives false for both, an unknown key true and
        // false.
        bool nachgeschlagen, gefunden;
        // Not each failure asks the user: V9, sold on 31 March, is refused on a line of 1 April
        // with no selection opened, and its kind is cleared. On a line of 31 March itself it is
        // still accepted.
        int auswahlen;
        // Fields not listed here are not compared, so a case pins only what it names. An emptied
        // vehicle cell, for one, clears name and status even though the order text still holds a
        // marker.
        std::vector<std::pair<const char *, const char *>> erwartet;
    } faelle[] = {
        {"unchanged order does nothing", 106, S::Auftrag, M::Eingabe, "A1", "A1", "", zeile({{"auft_text", "alt"}}), 0,
         false, false, 0, {{"auft_text", "alt"}}},
        {"order fills empty keys from the order", 106, S::Auftrag, M::Eingabe, "A1", "", "", zeile({}), 0, true, true, 0,
         {{"auft_nr", "A1"}, {"auft_text", "Hecke"}, {"aart_nr", "T1"}, {"kost_nr", "K2"}, {"obje_nr", "O1"},
          {"status", ""}}},
        {"order keeps the line's own keys", 106, S::Auftrag, M::Eingabe, "A1", "", "",
         zeile({{"aart_nr", "T2"}, {"kost_nr", "K1"}, {"obje_nr", "O2"}}), 0, true, true, 0,
         {{"aart_nr", "T2"}, {"kost_nr", "K1"}, {"obje_nr", "O2"}}},
        {"order with the line's directory position", 106, S::Auftrag, M::Eingabe, "A1", "", "",
         zeile({{"auftobje", "P1"}}), 0, true, true, 0, {{"obje_nr", "O2"}, {"obje_bez", "Schulhof"}, {"auftobje", "P1"}}},
        {"order with a position it has not", 106, S::Auftrag, M::Eingabe, "A1", "", "",
         zeile({{"auftobje", "P9"}, {"obje_nr", "O2"}}), 0, true, true, 0, {{"obje_nr", "O1"}, {"auftobje", ""}}},
        {"closed order, selection closed without choice", 106, S::Auftrag, M::Eingabe, "A3", "", "", zeile({}), 0, true,
         false, 1, {{"auft_text", ">>>>> Auftrag erledigt <<<<<"}, {"status", "F"}}},
        {"unknown order, the selection's choice", 106, S::Auftrag, M::Eingabe, "ZZ", "", "A1", zeile({}), 0, true, true, 1,
         {{"auft_nr", "A1"}, {"auft_text", "Hecke"}}},
        {"unknown order, no choice", 106, S::Auftrag, M::Eingabe, "ZZ", "", "", zeile({}), 0, true, false, 1,
         {{"auft_text", ">>>>> Auftrag fehlt <<<<<"}, {"status", "F"}}},
        {"unchanged tour number is looked up again", 106, S::Tour, M::Eingabe, "T-5", "T-5", "", zeile({}), 0, true, true,
         0, {{"auft_nr", "T-5"}, {"tour_nr", "5"}}},
        {"unknown tour", 106, S::Tour, M::Eingabe, "T-9", "", "", zeile({}), 0, true, false, 1, {{"status", "F"}}},
        {"activity booking on the vehicle", 106, S::Taetigkeit, M::Eingabe, "T2", "", "", zeile({}), 0, true, true, 0,
         {{"aart_bez", "Schlepper"}, {"fumabuch", "true"}}},
        {"activity clears the flag", 106, S::Taetigkeit, M::Eingabe, "T1", "", "", zeile({{"fumabuch", true}}), 0, true,
         true, 0, {{"aart_bez", "Mähen"}, {"fumabuch", "false"}}},
        {"unknown activity", 106, S::Taetigkeit, M::Auswahl, "T", "", "", zeile({}), 0, true, false, 1,
         {{"aart_bez", ">>>>> Tätigkeit fehlt <<<<<"}, {"status", "F"}}},
        {"activity on a tour line does nothing", 106, S::Taetigkeit, M::Eingabe, "T2", "", "",
         zeile({{"tour_nr", "5"}, {"aart_bez", ""}}), 0, false, false, 0, {{"aart_bez", ""}}},
        {"unknown object, not mandatory: unchanged", 106, S::Objekt, M::Eingabe, "OX", "", "",
         zeile({{"obje_bez", "alt"}}), 0, true, false, 1, {{"obje_bez", "alt"}, {"status", ""}}},
        {"unknown object, mandatory", 148, S::Objekt, M::Eingabe, "OX", "", "", zeile({}), 0, true, false, 1,
         {{"obje_bez", ">>>>> Objekt fehlt <<<<<"}, {"status", "F"}}},
        {"directory position typed", 148, S::Auftragsobjekt, M::Eingabe, "P1", "", "", zeile({{"auft_nr", "A1"}}), 0,
         true, true, 0, {{"auftobje", "P1"}, {"obje_nr", "O2"}, {"obje_bez", "Schulhof"}}},
        {"directory position chosen", 148, S::Auftragsobjekt, M::Auswahl, "", "", "A1-P1", zeile({{"auft_nr", "A1"}}), 0,
         true, true, 1, {{"auftobje", "P1"}, {"obje_nr", "O2"}}},
        {"unknown directory position", 148, S::Auftragsobjekt, M::Eingabe, "P7", "", "", zeile({{"auft_nr", "A1"}}), 0,
         true, false, 1, {{"obje_bez", ">>>>> Auftrag/Objekt Kombi fehlt <<<<<"}, {"status", "F"}}},
        {"cost centre", 106, S::Kostenstelle, M::Eingabe, "K1", "", "", zeile({}), 0, true, true, 0,
         {{"kost_nr", "K1"}, {"kost_bez", "Grünpflege"}}},
        {"unknown cost centre", 106, S::Kostenstelle, M::Eingabe, "KX", "", "", zeile({}), 0, true, false, 1,
         {{"kost_bez", ">>>>> Kostenstelle fehlt <<<<<"}, {"status", "F"}}},
        {"vehicle of the slot's kind found at once", 106, S::Fahrzeug, M::Eingabe, "12", "", "",
         zeile({{"fmart1", "F"}, {"dispdat", kMaerz31}}), 1, true, true, 0,
         {{"fmart1", "F"}, {"fm1", "12"}, {"fmbez1", "Pritsche"}}},
        {"vehicle of an empty slot through the selection", 106, S::Fahrzeug, M::Eingabe, "12", "", "M12",
         zeile({{"dispdat", kMaerz31}}), 2, true, true, 1, {{"fmart2", "M"}, {"fm2", "12"}, {"fmbez2", "Rüttler"}}},
        {"a vehicle typed by hand, sold before the line's date", 106, S::Fahrzeug, M::Eingabe, "V9", "", "",
         zeile({{"fmart1", "F"}, {"dispdat", kApril1}}), 1, true, false, 0,
         {{"fmart1", ""}, {"fmbez1", ">>>>> F/M nicht mehr buchbar! <<<<<"}, {"status", "F"}}},
        {"a vehicle sold that very day", 106, S::Fahrzeug, M::Eingabe, "V9", "", "",
         zeile({{"fmart1", "F"}, {"dispdat", kMaerz31}}), 1, true, true, 0, {{"fmart1", "F"}, {"fmbez1", "Alt"}}},
        {"unknown vehicle", 106, S::Fahrzeug, M::Eingabe, "77", "", "", zeile({{"fmart3", "F"}}), 3, true, false, 1,
         {{"fmbez3", ">>>>> Fahrzeug 3 fehlt <<<<<"}, {"status", "F"}}},
        {"emptied vehicle cell clears name and status", 106, S::Fahrzeug, M::Eingabe, "", "12", "",
         zeile({{"fmbez1", "Pritsche"}, {"status", "F"}, {"auft_text", ">>>>> Auftrag fehlt <<<<<"}}), 1, true, false, 1,
         {{"fmbez1", ""}, {"status", ""}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // The lookup writes into the line it is given, so it gets a copy and the table stays
        // unchanged.
        RowValues z = f.zeile;
        Auswahl a{QString::fromLatin1(f.auswahl), {}};
        auto r = scanNachschlagen(*sitzung, regeln(f.plz), f.schluessel, f.modus, QString::fromLatin1(f.wert),
                                  QString::fromLatin1(f.eingang), z, f.slot, a.funktion());
        VZ_ASSERT_OK(r.status());
        EXPECT_EQ(r->nachgeschlagen, f.nachgeschlagen);
        EXPECT_EQ(r->gefunden, f.gefunden);
        EXPECT_EQ(a.gefragt.size(), f.auswahlen);
        for (const auto &[feld, wert] : f.erwartet)
            EXPECT_EQ(t(z, feld), wert) << feld;
    }
}

// Covers what a lookup hands back beside the changed line: message, entry value, tour mode and
// vehicle key. It also covers two rules that differ for installation 160.
TEST_P(Scanpruefung, LookupEffectsForTheForm)
{
    RowValues z;
    Auswahl keine;
    auto r = scanNachschlagen(*sitzung, regeln(106), Scanschluessel::Taetigkeit, Nachschlagmodus::Eingabe,
                              QStringLiteral("T2"), QString(), z, 0, keine.funktion());
    VZ_ASSERT_OK(r.status());
    // T2 is found and still brings a message, because it books on the vehicle; a message therefore
    // does not mean the lookup failed.
    EXPECT_EQ(r->meldung, scanFahrzeugkostenTaetigkeitMeldung());
    EXPECT_EQ(r->eingangswert, QStringLiteral("T2"));

    r = scanNachschlagen(*sitzung, regeln(106), Scanschluessel::Tour, Nachschlagmodus::Eingabe, QStringLiteral("T-5"),
                         QString(), z, 0, keine.funktion());
    VZ_ASSERT_OK(r.status());
    EXPECT_TRUE(r->tourmodus);

    z = zeile({{"fmart1", "F"}});
    r = scanNachschlagen(*sitzung, regeln(106), Scanschluessel::Fahrzeug, Nachschlagmodus::Eingabe, QStringLiteral("12"),
                         QString(), z, 1, keine.funktion());
    VZ_ASSERT_OK(r.status());
    // The key is the kind followed by the number filled with blanks to 20 characters: F, then 12
    // and 18 blanks, 21 characters in all. A shorter or trimmed key would not be equal.
    EXPECT_EQ(r->awKey, QStringLiteral("F12") + QString(18, u' '));

    // the Opticon vehicle takes the line's hours; its order lookup the order's cost centre
    z = zeile({{"dispanzstd", 6.5}, {"kost_nr", "K1"}});
    // Slot 4 is empty, so its kind and number come from the answer F12, and the line's 6.5 hours
    // go into fmstd4.
    r = scanNachschlagen(*sitzung, regeln(160), Scanschluessel::Fahrzeug, Nachschlagmodus::Auswahl, QString(), QString(),
                         z, 4, [](Stammschluessel, Nachschlagmodus, const QString &) { return QStringLiteral("F12"); });
    VZ_ASSERT_OK(r.status());
    EXPECT_DOUBLE_EQ(z.value(QStringLiteral("fmstd4")).toDouble(), 6.5);
    // The same line goes on into the order lookup and still holds cost centre K1. Under 160 the
    // order's K2 replaces it, whereas the table above shows 106 keeping a cost centre the line
    // already has.
    r = scanNachschlagen(*sitzung, regeln(160), Scanschluessel::Auftrag, Nachschlagmodus::Eingabe, QStringLiteral("A1"),
                         QString(), z, 0, keine.funktion());
    VZ_ASSERT_OK(r.status());
    EXPECT_EQ(t(z, "kost_nr"), "K2");
    EXPECT_EQ(t(z, "kost_bez"), "Auftrags-KST");
    EXPECT_EQ(t(z, "obje_bez"), "Rathaus");
}

// An order line shows its number and text on two lines. A tour line shows tour number and name run
// together, 5Winterdienst, if the tour exists; tour 6 does not, so number and marker text are
// shown as for an order.
TEST_P(Scanpruefung, OrderDisplayOfTheFirstLine)
{
    const struct Fall {
        RowValues zeile;
        const char *text;
        // Three states: on for the order that exists, off for the unknown one, and no value for
        // both tour lines, whether or not the tour is found.
        std::optional<bool> infoAn;
    } faelle[] = {
        {zeile({{"auft_nr", "A1 "}, {"auft_text", " Hecke "}}), "A1\nHecke", true},
        {zeile({{"auft_nr", "ZZ"}, {"auft_text", ">>>>> Auftrag fehlt <<<<<"}}), "ZZ\n>>>>> Auftrag fehlt <<<<<", false},
        {zeile({{"auft_nr", "T-5"}, {"tour_nr", "5"}, {"auft_text", ">>>>> Auftrag fehlt <<<<<"}}), "5Winterdienst",
         std::nullopt},
        {zeile({{"auft_nr", "T-6"}, {"tour_nr", "6"}, {"auft_text", ">>>>> Auftrag fehlt <<<<<"}}),
         "T-6\n>>>>> Auftrag fehlt <<<<<", std::nullopt},
    };
    for (const Fall &f : faelle) {
        auto a = auftragsanzeige(*sitzung, f.zeile);
        VZ_ASSERT_OK(a.status());
        EXPECT_EQ(a->text.toStdString(), f.text);
        EXPECT_EQ(a->infoAn, f.infoAn) << f.text;
    }
}

// A time cell left: the line takes the time and, when the span gives hours,
// the line and every slot with a vehicle take them (h.mm figures when hours
// are typed so); the pause by the row's rule, the Opticon one naming a person
// it cannot read; an empty time computes nothing. The date cell: the booking
// period's test empties a date outside it.
TEST_P(Scanpruefung, TimeAndDateCellsOfTheGrid)
{
    const QDate donnerstag(2026, 3, 19), samstag(2026, 3, 21);
    Dauerquellen quellen;
    // P9 gets a pause model just like P1. In the case of the unreadable person the missing pause
    // can therefore only come from the staff table, not from a missing model.
    quellen.tagesmodellpausen = [](const QString &pers, const QDate &, const QString &) -> std::optional<Pausenregeln> {
        if (pers == u"P1" || pers == u"P9")
            return Pausenregeln{QStringLiteral("0001"), QString()};
        return std::nullopt;
    };
    // Model 0001 gives 30 minutes: 07:00 to 09:30 is 2.5 hours, less the pause 2.0. The case under
    // 106 stays at 2.5 although these sources offer the same pause.
    quellen.pause = [](const Pausenregeln &r, const QString &, const QString &) { return r.first == u"0001" ? 30.0 : 0.0; };
    const struct Fall {
        const char *was;
        int plz;
        // In h.mm the digits behind the point are minutes: 07:00 to 09:45 gives 2.45, where
        // decimal hours would give 2.75.
        bool hmm;
        const char *person;
        QDate datum;
        // True if the end time was left, false for the start time. The other time comes from the
        // line: a new start of 08:00 against the stored end 09:30 gives 1.5 hours.
        bool bis;
        const char *zeit;
        double stunden;      // the line's hours afterwards
        const char *meldung;
    } faelle[] = {
        {"fixed models, none given", 106, false, "P1", donnerstag, true, "09:30", 2.5, ""},
        {"the day model's pause", 167, false, "P1", donnerstag, true, "09:30", 2.0, ""},
        {"Opticon on a weekday", 160, false, "P1", donnerstag, true, "09:30", 2.0, ""},
        {"Opticon on a Saturday: no pause", 160, false, "P1", samstag, true, "09:30", 2.5, ""},
        {"Opticon, a person not in the staff table", 160, false, "P9", donnerstag, true, "09:30", 2.5,
         "P9 kann nicht gelesen werden!"},
        {"h.mm figures", 106, true, "P1", donnerstag, true, "09:45", 2.45, ""},
        {"a new from time", 106, false, "P1", donnerstag, false, "08:00", 1.5, ""},
        {"an empty time computes nothing", 106, false, "P1", donnerstag, true, "", 8.0, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // The old 8.0 differs from each computed result, so a value that was not rewritten shows
        // up. Slot 1 has a vehicle and must follow the line's hours; slot 3 has none and must stay
        // at 0.
        RowValues z = zeile({{"dispdat", f.datum}, {"dispvonuhr", "07:00"}, {"dispbisuhr", "09:30"},
                             {"dispanzstd", 8.0}, {"fm1", "12"}, {"fmstd1", 8.0}, {"fmstd3", 0.0}});
        auto e = scanzeitSetzen(*sitzung, regeln(f.plz), f.hmm, quellen, QString::fromLatin1(f.person), f.bis,
                                QString::fromLatin1(f.zeit), z);
        VZ_ASSERT_OK(e.status());
        EXPECT_EQ(t(z, f.bis ? "dispbisuhr" : "dispvonuhr"), f.zeit);
        EXPECT_DOUBLE_EQ(z.value(QStringLiteral("dispanzstd")).toDouble(), f.stunden);
        EXPECT_DOUBLE_EQ(z.value(QStringLiteral("fmstd1")).toDouble(), f.stunden);
        EXPECT_DOUBLE_EQ(z.value(QStringLiteral("fmstd3")).toDouble(), 0.0);
        // The message for P9 comes with a successful status and with computed hours; it informs
        // and does not stop the calculation.
        EXPECT_EQ(e->meldung.toStdString(), f.meldung);
    }

    // Both ends of the range belong to it: 1 March and 30 April pass, 28 February and 1 May do
    // not. An empty date passes without a message.
    const struct Datumsfall {
        QDate datum;
        bool ok;
    } daten[] = {{QDate(2026, 3, 1), true}, {QDate(2026, 2, 28), false}, {QDate(2026, 4, 30), true},
                 {QDate(2026, 5, 1), false}, {QDate(), true}};
    for (const Datumsfall &f : daten) {
        SCOPED_TRACE(f.datum.toString(Qt::ISODate).toStdString());
        RowValues z = zeile({{"dispdat", donnerstag}});
        auto p = scandatumSetzen(*sitzung, f.datum, z);
        VZ_ASSERT_OK(p.status());
        EXPECT_EQ(p->ok, f.ok);
        EXPECT_EQ(p->meldung.isEmpty(), f.ok);
        // A refused date leaves the field empty; the Thursday that stood there before is not put
        // back.
        EXPECT_EQ(z.value(QStringLiteral("dispdat")).toDate(), f.ok ? f.datum : QDate());
    }
}

// One batch line in short form. The trailing members have defaults, so a case writes only as far
// as the value it is about.
struct Linie {
    const char *auft, *text;
    QDate datum;
    double std;
    const char *fm1 = "";
    double fmstd1 = 0;
    const char *tour = "";
    const char *obje = "";
};

class Scanstapel : public Scanpruefung {
protected:
    void linien(const QList<Linie> &l)
    {
        // Creating the cursors anew drops the lines of an earlier call, so a test may call
        // linien() several times and each time sees only its last list.
        VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
        // Each line starts with status F. A line that passes must be reset to an empty status by
        // the check, so a line the check never reached can be told from one it accepted. The
        // vehicle kind is set only together with a vehicle number.
        for (const Linie &x : l)
            VZ_ASSERT_OK(stapel().append(zeile({{"stapel", 7},
                                                {"auft_nr", x.auft},
                                                {"auft_text", x.text},
                                                {"aart_bez", "Mähen"},
                                                {"dispdat", x.datum},
                                                {"dispanzstd", x.std},
                                                {"fm1", x.fm1},
                                                {"fmart1", *x.fm1 ? "F" : ""},
                                                {"fmstd1", x.fmstd1},
                                                {"tour_nr", x.tour},
                                                {"obje_nr", x.obje},
                                                {"status", "F"}})));
    }
};

// Each line's fault on its own; the statuses are written into the cursor.
TEST_P(Scanstapel, LineChecks)
{
    const QDate mai5(2026, 5, 5), feb2(2026, 2, 2);
    // The first line is right. The next ones bring a marker in the order text, no hours, 12.5
    // hours against the maximum of 12, 3 vehicle hours on a line of 2, a day after and a day
    // before the booking period, and no date. The last one is a tour line, whose marker and zero
    // hours are not order faults.
    linien({{"A1", "Hecke", kMaerz31, 7.5},
            {"A1", ">>>>> Auftrag fehlt <<<<<", kMaerz31, 1},
            {"A1", "Hecke", kApril1, 0},
            {"A1", "Hecke", kApril1, 12.5},
            {"A1", "Hecke", kApril1, 2, "12", 3},
            {"A1", "Hecke", mai5, 1},
            {"A1", "Hecke", feb2, 1},
            {"A1", "Hecke", QDate(), 1},
            {"T-5", ">>>>> Auftrag fehlt <<<<<", kMaerz31, 0, "", 0, "5"}});
    Scanpruefangaben a;
    a.personen = {QStringLiteral("P1"), QStringLiteral("P2")};
    a.maxStunden = 12;
    auto p = stapeltesten(*sitzung, regeln(106), a);
    VZ_ASSERT_OK(p.status());
    EXPECT_FALSE(p->ok);
    // the tour line keeps its status: the tour check resets it
    EXPECT_EQ(status(), (QStringList{"", "F", "F", "F", "F", "F", "F", "F", "F"}));
    EXPECT_TRUE(p->meldungen.isEmpty()); // without the message flag nothing is shown

    // the tour line passes the order tests; its surcharge check still counts
    linien({{"A1", "Hecke", kMaerz31, 7.5}, {"T-5", ">>>>> Auftrag fehlt <<<<<", kMaerz31, 0, "", 0, "5"}});
    // The surcharge check refuses just the tour line, which shows that it is also called for lines
    // exempt from the order tests.
    a.zuschlagPruefung = [](RowValues &z) -> Result<bool> { return !istTourzeile(z); };
    p = stapeltesten(*sitzung, regeln(106), a);
    VZ_ASSERT_OK(p.status());
    EXPECT_EQ(status(), (QStringList{"", "F"}));
    a.zuschlagPruefung = {};
    // status() left the cursor behind the last line, so it must go back before a field can be
    // replaced.
    VZ_ASSERT_OK(stapel().first());
    VZ_ASSERT_OK(stapel().replace(QStringLiteral("status"), QString()));
    p = stapeltesten(*sitzung, regeln(106), a);
    VZ_ASSERT_OK(p.status());
    // With the surcharge check gone the batch passes, although the tour line came in with status
    // F: the check judges the lines afresh and does not count old marks.
    EXPECT_TRUE(p->ok);
}

// h.mm entry: 7.60 fails, 7.59 passes; a mandatory object not in the
// objects gets its marker.
TEST_P(Scanstapel, HoursAndMinutesAndMandatoryObject)
{
    // 59 is the highest minute figure, so 7.60 is no valid entry while 7.59 is. The first two
    // lines name an object that exists, and the third has valid hours, so its only fault is the
    // object OX.
    linien({{"A1", "Hecke", kMaerz31, 7.60, "", 0, "", "O1"},
            {"A1", "Hecke", kApril1, 7.59, "", 0, "", "O1"},
            {"A1", "Hecke", QDate(2026, 4, 2), 4.00, "", 0, "", "OX"}});
    Scanpruefangaben a;
    a.stundenMinuten = true;
    auto p = stapeltesten(*sitzung, regeln(148), a);
    VZ_ASSERT_OK(p.status());
    EXPECT_EQ(status(), (QStringList{"F", "", "F"}));
    VZ_ASSERT_OK(stapel().last());
    EXPECT_EQ(stapel().trimmedText(u"obje_bez"), QStringLiteral(">>>>> Objekt Pflicht <<<<<"));
}

// Two persons alike: the error, no line tested.
TEST_P(Scanstapel, DuplicatePersonsStopTheCheck)
{
    linien({{"A1", "Hecke", kMaerz31, 7.5}});
    Scanpruefangaben a;
    // P1 and p1 count as the same person, so case is ignored, and the empty entry between them
    // does not hide the match.
    a.personen = {QStringLiteral("P1"), QString(), QStringLiteral("p1")};
    a.meldung = true;
    auto p = stapeltesten(*sitzung, regeln(106), a);
    VZ_ASSERT_OK(p.status());
    EXPECT_FALSE(p->ok);
    EXPECT_TRUE(p->personenDoppelt);
    EXPECT_EQ(p->fehler, personDoppeltMeldung());
    // The line is a valid one, and a tested valid line would have an empty status. The F set by
    // linien() is still there, so the lines were not reached.
    EXPECT_EQ(status(), QStringList{"F"});
}

// Day totals in minutes per date over all lines whatever their order; the
// last day is tested too; h.mm figures add as minutes.
TEST_P(Scanstapel, DayTotalsOverUnsortedLines)
{
    const QDate april2(2026, 4, 2);
    const struct Fall {
        const char *was;
        // Read as decimals, 6.40 and 5.30 would add to 11.70 and pass. As minutes they are 400 and
        // 330, together 730, ten more than the 720 allowed; 6.30 and 5.30 give exactly 720 and
        // pass. The text names whole hours only, hence 12 for 12:10.
        bool stdMin;
        QList<Linie> l;
        QStringList tage;
    } faelle[] = {
        {"8 and 5 on one day, apart", false,
         {{"A1", "Hecke", kMaerz31, 8}, {"A1", "Hecke", kApril1, 3}, {"A1", "Hecke", kMaerz31, 5}},
         {QStringLiteral("31.03.2026 (13 Std.)")}},
        {"8 and 5 on different days", false, {{"A1", "Hecke", kMaerz31, 8}, {"A1", "Hecke", kApril1, 5}}, {}},
        {"the last day too", false,
         {{"A1", "Hecke", kMaerz31, 11}, {"A1", "Hecke", kMaerz31, 2}, {"A1", "Hecke", april2, 7}, {"A1", "Hecke", april2, 6}},
         {QStringLiteral("31.03.2026 (13 Std.)"), QStringLiteral("02.04.2026 (13 Std.)")}},
        {"h.mm as minutes: 6.30 + 5.30 is 12 hours", true,
         {{"A1", "Hecke", kMaerz31, 6.30}, {"A1", "Hecke", kMaerz31, 5.30}}, {}},
        {"h.mm as minutes: 6.40 + 5.30 is past 12", true,
         {{"A1", "Hecke", kMaerz31, 6.40}, {"A1", "Hecke", kMaerz31, 5.30}}, {QStringLiteral("31.03.2026 (12 Std.)")}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        linien(f.l);
        Scanpruefangaben a;
        a.stundenMinuten = f.stdMin;
        // Messages are on, but no question function is set. The case with lines in March and April
        // still passes, so an unset question does not fail the check.
        a.meldung = true;
        auto p = stapeltesten(*sitzung, regeln(106), a);
        VZ_ASSERT_OK(p.status());
        EXPECT_EQ(p->zuvieleTage, f.tage);
        EXPECT_EQ(p->ok, f.tage.isEmpty());
        if (!f.tage.isEmpty()) {
            // The list of days comes first and the general message about the faulty batch last.
            // The count is asserted because first() and last() must not be called on an empty
            // list.
            ASSERT_EQ(p->meldungen.size(), 2);
            EXPECT_TRUE(p->meldungen.first().startsWith(u"An folgenden Tagen wurden zuviele Stunden festgestellt:\n\n"));
            EXPECT_EQ(p->meldungen.last(), stapelFehlerhaftMeldung());
        }
    }
}

// Lines of March and April: the question names the last April line; "Nein"
// fails the check, "Ja" passes it.
TEST_P(Scanstapel, MonthQuestion)
{
    for (const bool ja : {true, false}) {
        // The lines are unsorted on purpose: the question must name 9 April although a March line
        // follows it. Two hours on each day keep the day totals out of play.
        linien({{"A1", "Hecke", kMaerz31, 2}, {"A1", "Hecke", kApril1, 2}, {"A1", "Hecke", QDate(2026, 4, 9), 2},
                {"A1", "Hecke", QDate(2026, 3, 30), 2}});
        QStringList gefragt;
        Scanpruefangaben a;
        a.meldung = true;
        a.frageJN = [&](const QString &frage) {
            gefragt << frage;
            return ja;
        };
        auto p = stapeltesten(*sitzung, regeln(106), a);
        VZ_ASSERT_OK(p.status());
        // One question for the whole batch, although two lines lie in April.
        EXPECT_EQ(gefragt, QStringList{QStringLiteral("Es befinden sich abweichende Monate in den Buchungen. (09.04.2026)\n"
                                                      "Möchten Sie trotzdem fortfahren?")});
        EXPECT_EQ(p->ok, ja);
    }
}

// The day sheet's note of hours already booked shows also without the
// message flag; the Opticon form lists too many hours in its own message.
TEST_P(Scanstapel, DaySheetNoteAndOpticonList)
{
    linien({{"A1", "Hecke", kMaerz31, 5}});
    Scanpruefangaben a;
    a.personen = {QStringLiteral("P1")};
    a.tag = kMaerz31;
    QString gefragtFuer;
    // Stands for hours booked earlier: 90 minutes for the person and day asked about. Together
    // with the line's 5 hours this stays below the daily limit, so the check passes and only the
    // note remains.
    a.gebuchteMinuten = [&](const QString &pers, const QDate &) -> Result<double> {
        gefragtFuer = pers;
        return 90.0;
    };
    auto p = stapeltesten(*sitzung, regeln(167), a);
    VZ_ASSERT_OK(p.status());
    EXPECT_TRUE(p->ok);
    EXPECT_EQ(gefragtFuer, QStringLiteral("P1"));
    // The message flag was never set in these entries, so this one message is the note itself.
    // Only its beginning and end are compared.
    ASSERT_EQ(p->meldungen.size(), 1);
    EXPECT_TRUE(p->meldungen.first().startsWith(u"Am 31.03.2026 wurden bereits Zeiten gebucht:\n\n"));
    EXPECT_TRUE(p->meldungen.first().endsWith(u" Stunden"));
    // no day sheet: no note
    p = stapeltesten(*sitzung, regeln(106), a);
    VZ_ASSERT_OK(p.status());
    EXPECT_TRUE(p->meldungen.isEmpty());

    // linien() always creates the cursors of the Belegleser variant, so the Opticon lines are
    // appended directly here.
    VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Opticon));
    for (double h : {8.0, 5.0})
        VZ_ASSERT_OK(stapel().append(zeile({{"stapel", 7}, {"auft_nr", "A1"}, {"auft_text", "Hecke"}, {"aart_bez", "Mähen"},
                                            {"dispdat", kMaerz31}, {"dispanzstd", h}})));
    // Unlike the note above, the list of days with too many hours needs the flag. The two lines
    // add to 13 hours on 31 March.
    a.meldung = true;
    p = stapeltesten(*sitzung, regeln(160), a);
    VZ_ASSERT_OK(p.status());
    EXPECT_FALSE(p->ok);
    ASSERT_EQ(p->meldungen.size(), 2);
    // The wording ends in "gebucht" where the other form says "festgestellt", and the list closes
    // with a line break.
    EXPECT_EQ(p->meldungen.first(), QStringLiteral("An folgenden Tagen wurden zuviele Stunden gebucht:\n\n31.03.2026 (13 Std.)\n"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Scanpruefung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
// GoogleTest binds parameters to the fixture class, so the tests of the derived Scanstapel need
// their own instantiation; the one for Scanpruefung does not run them.
INSTANTIATE_TEST_SUITE_P(Engines, Scanstapel, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
