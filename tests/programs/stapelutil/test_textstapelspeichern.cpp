// Saving a text batch on both engines: new and again (lines replaced and
// numbered from 1), a batch booked meanwhile, a failure inside the level, two
// processes saving one batch, the file's ".int" name and the rest file after
// the commit; the person-list memo and the batch's generation as tables.

#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "programs/stapelutil/personenliste.h"
#include "programs/stapelutil/textstapelspeichern.h"
#include "tests/programs/gldatentest.h"
#include "tests/support/gleichzeitig.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

using namespace vz::db;
using namespace vz::stap;
using namespace Qt::StringLiterals;

namespace {

// ---- the person-list memo ----------------------------------------------

TEST(Personenliste, RoundTripKeepsTheLayout)
{
    const QList<Personenlistentag> tage{{u"4711"_s, QDate(2026, 3, 2), u"06:30"_s, u"15:45"_s},
                                  {u"0815"_s, QDate(), u"  :  "_s, u"  :  "_s},
                                  {u"ABCDEFGHIJ"_s, QDate(2026, 12, 31), u"00:00"_s, u"23:59"_s}};
    const Personenlistentext t = personenlisteSchreiben(tage);
    ASSERT_TRUE(t.fehler.isEmpty());
    // A line has 30 characters: person 10, date 10, start 5, end 5. An empty date keeps its dots
    // so that the columns after it stay in place. CR stands between lines, not after the last.
    EXPECT_EQ(t.text, u"4711      02.03.202606:3015:45\r"
                      u"0815        .  .      :    :  \r"
                      u"ABCDEFGHIJ31.12.202600:0023:59"_s);
    const Personenliste l = personenlisteLesen(t.text);
    EXPECT_TRUE(l.fehler.isEmpty());
    EXPECT_EQ(l.tage, tage);
    EXPECT_TRUE(personenlisteSchreiben({}).text.isEmpty()) << "no person: an empty memo";
}

// Lines that cannot be read are kept as raw text beside the days, so reading and writing a memo
// loses none of them.
TEST(Personenliste, OddStoredTextIsReadOrNamedAndKept)
{
    // CR LF and LF between lines, cut trailing blanks, a blank line, a bad
    // date, a bad time, a line without person, one too long
    const QString memo = u"4711      02.03.202606:3015:45\r\n"
                         u"0815      03.03.2026\n"
                         u"\r"
                         u"0816      31.02.202606:0007:00\r"
                         u"0817      03.03.202625:0007:00\r"
                         u"          03.03.202606:0007:00\r"
                         u"0818      03.03.202606:0007:00xx"_s;
    const Personenliste l = personenlisteLesen(memo);
    ASSERT_EQ(l.tage.size(), 2);
    // The stored line stops after 20 characters; its absent times are read as blank times, not as
    // an error.
    EXPECT_EQ(l.tage.at(1), (Personenlistentag{u"0815"_s, QDate(2026, 3, 3), u"  :  "_s, u"  :  "_s}));
    ASSERT_EQ(l.fehler.size(), 4);
    QList<int> zeilen;
    for (const auto &f : l.fehler)
        zeilen.append(f.zeile);
    EXPECT_EQ(zeilen, (QList<int>{4, 5, 6, 7}));
    EXPECT_EQ(l.fehler.at(0).text, u"0816      31.02.202606:0007:00"_s);
    EXPECT_TRUE(personenlistenMeldung(l).startsWith(u"Personenliste Zeile 4: „31.02.2026“ ist kein Datum."_s))
        << personenlistenMeldung(l).toStdString();

    // written again, the lines not read stay as they were
    const Personenlistentext t = personenlisteSchreiben(l.tage, l.fehler);
    ASSERT_TRUE(t.fehler.isEmpty());
    // Two days read plus four kept lines make six. The days come first, so index 2 is the first
    // unread line and 5 the last; the blank line is gone.
    const QStringList aus = t.text.split(u'\r');
    ASSERT_EQ(aus.size(), 6);
    EXPECT_EQ(aus.at(2), u"0816      31.02.202606:0007:00"_s);
    EXPECT_EQ(aus.at(5), u"0818      03.03.202606:0007:00xx"_s);
}

// Eleven characters would push the date one column to the right and spoil the line for the reader,
// so no text is returned and the message names the number.
TEST(Personenliste, APersonNumberTooWideIsRefused)
{
    const Personenlistentext t = personenlisteSchreiben({{u"12345678901"_s, QDate(2026, 1, 5), {}, {}}});
    EXPECT_TRUE(t.text.isEmpty());
    EXPECT_TRUE(t.fehler.contains(u"12345678901"_s));
}

// ---- the generation --------------------------------------------------------

TEST(Stapelgeneration, MarksOfTheLines)
{
    // Kind 9, or kind 3 with a key, marks the later generation; kind 3 with an empty or blank key
    // marks the older. Kinds 1, 2, 4 and 6 mark neither, and both marks together leave the batch
    // read-only in both forms.
    const struct {
        QList<Stappoart> zeilen;
        Stapelgeneration erwartet;
        // Asked for Generation::Neuer and then for Generation::Aelter: a batch of one generation
        // can just be viewed in the other.
        bool nurLesenSpaeter, nurLesenAelter;
    } faelle[] = {
        {{}, Stapelgeneration::Beide, false, false},
        {{{u"1"_s, {}}, {u"2"_s, u"0001"_s}, {u"4"_s, {}}, {u"6"_s, {}}}, Stapelgeneration::Beide, false, false},
        {{{u"2"_s, u"F12"_s}}, Stapelgeneration::Beide, false, false}, // an older vehicle use: no mark
        {{{u"9"_s, {}}}, Stapelgeneration::Spaeter, false, true},
        {{{u"3"_s, u"F12                  "_s}}, Stapelgeneration::Spaeter, false, true},
        {{{u"3"_s, u"   "_s}}, Stapelgeneration::Aelter, true, false},
        {{{u"3"_s, {}}, {u"3"_s, u"M5"_s}}, Stapelgeneration::NurLesenInBeiden, true, true},
        {{{u"9"_s, {}}, {u"3"_s, {}}}, Stapelgeneration::NurLesenInBeiden, true, true},
    };
    int i = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(stapelgeneration(f.zeilen), f.erwartet);
        EXPECT_EQ(nurAnsehen(f.erwartet, Generation::Neuer), f.nurLesenSpaeter);
        EXPECT_EQ(nurAnsehen(f.erwartet, Generation::Aelter), f.nurLesenAelter);
    }
}

// ---- the save --------------------------------------------------------------

Textzeile zeile(const QString &pers, const QString &sa, const QString &von, const QString &aafu = {})
{
    Textzeile z;
    z.persNr = pers;
    z.datum = QDate(2026, 3, 2);
    z.sa = sa;
    z.vonuhr = von;
    z.bisuhr = von;
    z.dauer = 30;
    z.auftNr = u"A1"_s;
    z.aartfumaNr = aafu;
    z.kostNr = u"K1"_s;
    z.kostBez = u"Kostenstelle"_s;
    return z;
}

// Seven lines once stored: four from stapel, then one vehicle line, one of leistungen as kind 4
// and one of artikel as kind 6. Tests below count on the seven and on both persons, so changing
// this data changes their expectations.
Textstapelsicherung stapel(qint64 nr, const QString &datei, const QString &ordner)
{
    Textstapelsicherung s;
    s.nummer = nr;
    s.neu = true;
    s.ascstapel = datei;
    s.datordner = ordner;
    s.personen = {{u"P2"_s, QDate(2026, 3, 2), u"07:00"_s, u"16:00"_s}, {u"P1"_s, QDate(2026, 3, 2), u"06:00"_s, u"15:00"_s}};
    // out of order on purpose: the save writes person, date, kind, start
    s.stapel = {zeile(u"P2"_s, u"2"_s, u"08:00"_s, u"0100"_s), zeile(u"P1"_s, u"9"_s, u"15:00"_s),
                zeile(u"P1"_s, u"2"_s, u"06:00"_s, u"0100"_s), zeile(u"P1"_s, u"1"_s, u"06:00"_s)};
    s.fuma = {zeile(u"P1"_s, u"3"_s, u"07:00"_s, u"F12"_s)};
    // This entry has neither person nor cost centre, which is why its stored line reads 6|4||0100|
    // with empty columns.
    s.leistungen = {{u"A1"_s, {}, QDate(2026, 3, 2), u"0100"_s, u"LV1"_s, {}}};
    s.artikel = {{u"A1"_s, {}, QDate(2026, 3, 2), u"0100"_s, u"ART1"_s, {}, 2.5, u"K1"_s, u"O1"_s}};
    return s;
}

class Textstapelspeichern : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables({"stapko", "stappo"});
        return text.constData();
    }
    void SetUp() override
    {
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
    }
    void TearDown() override
    {
        setTestHook({});
        GlDatenTest::TearDown();
    }
    // stappo_nr|sa|pers_nr|aafu_nr|kost_nr of a batch in line order
    QStringList zeilen(qint64 nr)
    {
        QStringList out;
        auto r = sitzung->query(Query(u"SELECT \"stappo_nr\", \"sa\", \"pers_nr\", \"aafu_nr\", \"kost_nr\" FROM {stappo} "
                                      u"WHERE \"stapko_nr\" = ? ORDER BY \"stappo_nr\""_s,
                                      {nr}));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows) {
                QStringList f;
                for (int i = 0; i < 5; ++i)
                    f.append(z.value(i).toString().trimmed());
                out.append(f.join(u'|'));
            }
        return out;
    }
    // ascstapel|status|pers of a head, "" when not stored
    QString kopf(qint64 nr)
    {
        auto r = sitzung->query(
            Query(u"SELECT \"ascstapel\", \"status\", \"pers\" FROM {stapko} WHERE \"stapko_nr\" = ?"_s, {nr}));
        EXPECT_TRUE(r.ok());
        if (!r || r->rows.isEmpty())
            return {};
        const auto &z = r->rows.first();
        // The person list is left untrimmed, because blank times at its end are part of the
        // layout; the two-process test compares them.
        return z.value(0).toString().trimmed() + u'|' + z.value(1).toString() + u'|' + z.value(2).toString();
    }
    Session *sitzung = nullptr;
};

// One batch object goes through four saves, and the steps build on the state left by those before
// them, so they cannot be reordered.
TEST_P(Textstapelspeichern, SaveNewAndAgainReplacesTheLinesNumberedFromOne)
{
    vz::test::TempDir ordner;
    ordner.write(u"Maier_Hans.txt"_s, "x\r\n");
    Textstapelsicherung s = stapel(7, u"Maier_Hans.txt"_s, ordner.path());
    s.status = kTextstapelGebucht; // a new batch is never stored booked
    auto erg = textstapelSpeichern(*sitzung, s);
    ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
    EXPECT_EQ(erg->status, kTextstapelAngelegt);
    // The person list keeps the order given, P2 before P1, although the lines are sorted.
    EXPECT_EQ(kopf(7), u"Maier_Hans.txt|1|P2        02.03.202607:0016:00\rP1        02.03.202606:0015:00"_s);
    // P1's kinds 1, 2 and 9 come before P2's kind 2, as the person sorts first. Vehicle,
    // leistungen and artikel lines follow as groups of their own, so P1's kind 3 is fifth and not
    // third.
    EXPECT_EQ(zeilen(7), (QStringList{u"1|1|P1||K1"_s, u"2|2|P1|0100|K1"_s, u"3|9|P1||K1"_s, u"4|2|P2|0100|K1"_s,
                                      u"5|3|P1|F12|K1"_s, u"6|4||0100|"_s, u"7|6||0100|K1"_s}));

    // again, as a stored batch with fewer lines: the old ones are gone
    s.neu = false;
    s.status = s.gelesenerStatus = kTextstapelFreigegeben;
    s.personen.removeFirst();
    s.stapel = {zeile(u"P1"_s, u"2"_s, u"09:00"_s, u"0200"_s)};
    // The artikel entry stays set, so its line moves from number 7 to number 2 in the second save.
    s.fuma.clear();
    s.leistungen.clear();
    erg = textstapelSpeichern(*sitzung, s);
    ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
    EXPECT_EQ(kopf(7), u"Maier_Hans.txt|2|P1        02.03.202606:0015:00"_s);
    EXPECT_EQ(zeilen(7), (QStringList{u"1|2|P1|0200|K1"_s, u"2|6||0100|K1"_s}));

    // a booked batch that stays booked: head written, person list and lines as stored
    s.status = s.gelesenerStatus = kTextstapelGebucht;
    // P9 is a probe: it would show up in the head if the person list of a booked batch were
    // written.
    s.personen = {{u"P9"_s, QDate(2026, 3, 2), {}, {}}};
    erg = textstapelSpeichern(*sitzung, s);
    ASSERT_TRUE(erg.ok());
    EXPECT_FALSE(erg->zeilenGeschrieben);
    EXPECT_EQ(kopf(7), u"Maier_Hans.txt|3|P1        02.03.202606:0015:00"_s);
    EXPECT_EQ(zeilen(7), (QStringList{u"1|2|P1|0200|K1"_s, u"2|6||0100|K1"_s}));

    // the older form keeps cost centre and object too (it used to drop them)
    s.generation = Generation::Aelter;
    // gelesenerStatus stays booked and matches the stored 3, so going back to Angelegt is
    // accepted. In the next test the stored 3 was not there when the batch was read, and the save
    // is refused.
    s.status = kTextstapelAngelegt;
    ASSERT_TRUE(textstapelSpeichern(*sitzung, s).ok());
    EXPECT_EQ(zeilen(7), (QStringList{u"1|2|P1|0200|K1"_s, u"2|6||0100|K1"_s}));
}

TEST_P(Textstapelspeichern, ChecksAndABatchBookedMeanwhileWriteNothing)
{
    vz::test::TempDir ordner;
    ASSERT_TRUE(textstapelSpeichern(*sitzung, stapel(3, u"a.txt"_s, ordner.path())).ok());
    const QString kopfVorher = kopf(3);
    const QStringList zeilenVorher = zeilen(3);

    // another workstation booked it after this one read it
    ASSERT_TRUE(sitzung->execute(Query(u"UPDATE {stapko} SET \"status\" = 3 WHERE \"stapko_nr\" = 3"_s)).ok());
    Textstapelsicherung s = stapel(3, u"a.txt"_s, ordner.path());
    s.neu = false;
    s.stapel = {zeile(u"P1"_s, u"2"_s, u"10:00"_s)};
    // Batch 3 is booked throughout, yet an empty file name, person list or line list is what gets
    // reported, so those checks win over the booked state. Number 4 has no head, and neu = true
    // claims the number 3 that is taken.
    const struct {
        std::function<void(Textstapelsicherung &)> aendern;
        const char16_t *meldung;
    } faelle[] = {
        {[](Textstapelsicherung &) {}, kStapelInzwischenGebucht},
        {[](Textstapelsicherung &x) { x.ascstapel = u"  "_s; }, kStapelOhneDatei},
        {[](Textstapelsicherung &x) { x.personen.clear(); }, kStapelOhnePerson},
        {[](Textstapelsicherung &x) { x.stapel.clear(); }, kStapelOhneZeilen},
        {[](Textstapelsicherung &x) { x.nummer = 4; }, kStapelInzwischenGeloescht},
        {[](Textstapelsicherung &x) { x.neu = true; }, kStapelNummerVergeben},
    };
    for (const auto &f : faelle) {
        Textstapelsicherung x = s;
        f.aendern(x);
        auto erg = textstapelSpeichern(*sitzung, x);
        ASSERT_FALSE(erg.ok());
        EXPECT_EQ(erg.error().text, QString::fromUtf16(f.meldung));
    }
    Textstapelsicherung x = s;
    x.ascstapel = u"../a.txt"_s;
    EXPECT_FALSE(textstapelSpeichern(*sitzung, x).ok()) << "a typed name with a folder part";
    // The UPDATE above changed the status to 3; putting 1 back makes the rest of the head
    // comparable with the copy taken before it.
    EXPECT_EQ(kopf(3).replace(u"|3|"_s, u"|1|"_s), kopfVorher);
    EXPECT_EQ(zeilen(3), zeilenVorher);
    EXPECT_TRUE(kopf(4).isEmpty());
}

TEST_P(Textstapelspeichern, AFailureInsideTheLevelLeavesEverythingAndRenamesNothing)
{
    vz::test::TempDir ordner;
    ordner.write(u"b.txt"_s, "x\r\n");
    ASSERT_TRUE(textstapelSpeichern(*sitzung, stapel(5, u"a.txt"_s, ordner.path())).ok());
    const QString kopfVorher = kopf(5);
    const QStringList zeilenVorher = zeilen(5);

    // One point lies after the head is written, the other after the old lines are deleted, so the
    // rollback is tried with half-done work of both kinds.
    for (const char *punkt : {"textstapel.kopfGeschrieben", "textstapel.zeilenGeloescht"}) {
        SCOPED_TRACE(punkt);
        // the lines' table goes away inside the level: the next statement on it fails
        setTestHook([this, punkt](const char *p) {
            // The rename is itself undone with the level; otherwise stappo would be gone for the
            // second save, the reads below and the next round.
            if (qstrcmp(p, punkt) == 0) {
                EXPECT_TRUE(sitzung->execute(Query(u"ALTER TABLE {stappo} RENAME TO weg_stappo"_s)).ok());
            }
        });
        Textstapelsicherung s = stapel(5, u"a.txt"_s, ordner.path());
        s.neu = false;
        // One person fewer makes the new head differ from the stored one, so a head that survived
        // the failure would be noticed.
        s.personen.removeFirst();
        auto erg = textstapelSpeichern(*sitzung, s);
        EXPECT_FALSE(erg.ok());

        // a new batch failing likewise: no head, and its file keeps its name
        s = stapel(6, u"b.txt"_s, ordner.path());
        erg = textstapelSpeichern(*sitzung, s);
        EXPECT_FALSE(erg.ok());
        setTestHook({});
        EXPECT_EQ(kopf(5), kopfVorher);
        EXPECT_EQ(zeilen(5), zeilenVorher);
        EXPECT_TRUE(kopf(6).isEmpty());
        // No .int name and no rest file: the folder is touched after a commit, and none took
        // place.
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{u"b.txt"_s});
    }
}

TEST_P(Textstapelspeichern, AfterTheCommitTheFileIsRenamedAndTheRestWritten)
{
    vz::test::TempDir ordner;
    ordner.write(u"Maier_Hans.txt"_s, "x\r\n");
    Textstapelsicherung s = stapel(8, u"Maier_Hans.txt"_s, ordner.path());
    s.restzeilen = {terminalzeileLesen(4, "kaputt")};
    {
        // inside a caller's level nothing happens before its commit
        Transaction aussen(*sitzung);
        auto erg = textstapelSpeichern(*sitzung, s);
        ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
        // The save has returned ok, yet its rename waits for the outer commit: until then a
        // rollback could still withdraw the batch that the renamed file belongs to.
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{u"Maier_Hans.txt"_s});
        ASSERT_TRUE(aussen.commit().ok());
        // The commit fills nachlauf after erg was returned, so its names and messages cannot be
        // relied on before this point.
        EXPECT_TRUE(erg->nachlauf->meldungen.isEmpty()) << erg->nachlauf->meldungen.join(u'\n').toStdString();
        ASSERT_TRUE(erg->nachlauf->intDatei.startsWith(u"Maier_Hans"_s));
        EXPECT_TRUE(erg->nachlauf->intDatei.endsWith(u".int"_s));
        // Eight characters stand between the base name and .int: the 14 characters of
        // Maier_Hans.int become 22.
        EXPECT_EQ(erg->nachlauf->intDatei.size(), QString(u"Maier_Hans.int"_s).size() + 8);
        EXPECT_TRUE(erg->nachlauf->restDatei.startsWith(u"Maier_Hans_rest"_s));
        QStringList erwartet{erg->nachlauf->intDatei, erg->nachlauf->restDatei};
        erwartet.sort();
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files, QDir::Name).join(u' ').toStdString(), erwartet.join(u' ').toStdString());
        QFile rest(QDir(ordner.path()).filePath(erg->nachlauf->restDatei));
        ASSERT_TRUE(rest.open(QIODevice::ReadOnly));
        EXPECT_EQ(rest.readAll(), QByteArray("kaputt\r\n"));
    }
    EXPECT_EQ(kopf(8).section(u'|', 0, 0), u"Maier_Hans.txt"_s) << "the head keeps the name the file was read under";

    // the file is gone meanwhile: the batch is saved, the failed rename reported
    auto erg = textstapelSpeichern(*sitzung, stapel(9, u"Weg.txt"_s, ordner.path()));
    // The rename runs after the commit and can no longer fail the save; its failure arrives as a
    // message beside an empty intDatei.
    ASSERT_TRUE(erg.ok());
    EXPECT_FALSE(kopf(9).isEmpty());
    EXPECT_TRUE(erg->nachlauf->intDatei.isEmpty());
    ASSERT_EQ(erg->nachlauf->meldungen.size(), 1);
    EXPECT_TRUE(erg->nachlauf->meldungen.first().contains(u"Weg.txt"_s));
}

TEST_P(Textstapelspeichern, ADeletedHeadTakesItsLinesAndTheFileNameWarns)
{
    vz::test::TempDir ordner;
    ASSERT_TRUE(textstapelSpeichern(*sitzung, stapel(1, u"a.txt"_s, ordner.path())).ok());
    ASSERT_TRUE(textstapelSpeichern(*sitzung, stapel(2, u"b.txt"_s, ordner.path())).ok());
    // The last argument is the batch being edited, which is left out of the search: 3 finds batch
    // 1, while 1 finds none.
    auto w = stapeldateiWarnung(*sitzung, u"a.txt"_s, 3);
    ASSERT_TRUE(w.ok());
    EXPECT_TRUE(w->contains(u"Stapel 1"_s)) << w->toStdString();
    w = stapeldateiWarnung(*sitzung, u"a.txt"_s, 1);
    ASSERT_TRUE(w.ok());
    EXPECT_TRUE(w->isEmpty()) << "its own batch does not warn";

    auto g = stapelgenerationLesen(*sitzung, 1);
    ASSERT_TRUE(g.ok());
    // Batch 1 has a kind 9 line and a kind 3 line with key F12, both later marks, and no kind 3
    // line without a key.
    EXPECT_EQ(*g, Stapelgeneration::Spaeter);

    // the older form never saves a later batch
    Textstapelsicherung aelter = stapel(1, u"a.txt"_s, ordner.path());
    aelter.neu = false;
    aelter.generation = Generation::Aelter;
    // The lines now offered are ones the older form may write (kind 3 without a key), so the
    // refusal has to come from the generation of the stored lines.
    aelter.fuma.clear();
    aelter.stapel = {zeile(u"P1"_s, u"3"_s, u"15:00"_s)};
    auto abgelehnt = textstapelSpeichern(*sitzung, aelter);
    ASSERT_FALSE(abgelehnt.ok());
    EXPECT_EQ(abgelehnt.error().text, QString::fromUtf16(kAndereProgrammversion));
    EXPECT_EQ(zeilen(1).size(), 7);

    ASSERT_TRUE(textstapelLoeschen(*sitzung, 1).ok());
    EXPECT_TRUE(kopf(1).isEmpty());
    EXPECT_TRUE(zeilen(1).isEmpty());
    EXPECT_EQ(zeilen(2).size(), 7);
}

const QString kPraefix = u"VZ_TEXTSTAPELSPEICHERN"_s;
constexpr int kMal = 8;

// A child: saves batch 1 again and again, process 1 with one person's lines,
// process 2 with another's and more of them.
int kindSpeichert(QTextStream &out)
{
    auto s = vz::test::kindSitzung(kPraefix, 5 * 60 * 1000);
    if (!s)
        return 2;
    const bool erster = qEnvironmentVariable(qPrintable(kPraefix + u"_PROZESS"_s)) == u"1"_s;
    Textstapelsicherung x = stapel(1, u"a.txt"_s, QDir::tempPath());
    x.neu = false;
    // Without vehicle, leistungen and artikel lines the stored count is that of the person's
    // lines, 3 or 5, and so tells which process saved last.
    x.fuma.clear();
    x.leistungen.clear();
    x.artikel.clear();
    const QString pers = erster ? u"P1"_s : u"P2"_s;
    x.personen = {{pers, QDate(2026, 3, 2), {}, {}}};
    x.stapel.clear();
    for (int i = 0; i < (erster ? 3 : 5); ++i)
        x.stapel.append(zeile(pers, u"2"_s, u"%1:00"_s.arg(10 + i)));
    // The data is prepared first and the start awaited here, so that the saves of both processes
    // overlap; the repeated rounds give them more chances to meet.
    vz::test::kindBereitUndWarten(kPraefix);
    for (int i = 0; i < kMal; ++i) {
        auto erg = textstapelSpeichern(*s, x);
        if (!erg) {
            out << erg.error().text << '\n';
            return 1;
        }
    }
    out << "ok\n";
    return 0;
}

// Registered during static initialisation, before the tests run; kPraefix has to stand above it
// because globals of one file are initialised in order. GoogleTest owns the environment and
// deletes it.
[[maybe_unused]] ::testing::Environment *const kKind =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindSpeichert));

TEST_P(Textstapelspeichern, TwoProcessesSavingOneBatchTakeTurns)
{
    vz::test::TempDir ordner;
    // The parent stores the batch first, since both children save with neu = false and would
    // otherwise be told it was deleted.
    ASSERT_TRUE(textstapelSpeichern(*sitzung, stapel(1, u"a.txt"_s, ordner.path())).ok());
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    const QStringList aus =
        vz::test::gleichzeitigLaufen(kPraefix, 2, u"Engines/Textstapelspeichern.*"_s, e);
    ASSERT_EQ(aus, (QStringList{u"ok\n"_s, u"ok\n"_s})) << "one waited for the other, neither failed";
    // the lines are one save's: one person's, numbered 1..n once each
    const QStringList z = zeilen(1);
    ASSERT_TRUE(z.size() == 3 || z.size() == 5) << z.join(u' ').toStdString();
    const QString pers = z.size() == 3 ? u"P1"_s : u"P2"_s;
    for (int i = 0; i < z.size(); ++i)
        EXPECT_EQ(z.at(i).section(u'|', 0, 2), u"%1|2|%2"_s.arg(i + 1).arg(pers));
    // The head must come from the same save as the lines: pers follows from their count and is
    // looked for in the person list, with blank times because the children gave none.
    EXPECT_TRUE(kopf(1).endsWith(pers.leftJustified(10, u' ') + u"02.03.2026  :    :  "_s)) << kopf(1).toStdString();
}

const QString kPraefixBuchung = u"VZ_TEXTSTAPELBUCHUNG"_s;

// Process 1 books batch 1 as the booking does (its lock, status 3, a while
// before the commit); process 2, having read the batch unbooked, saves it
// meanwhile.
int kindBuchtOderSpeichert(QTextStream &out)
{
    auto s = vz::test::kindSitzung(kPraefixBuchung, 5 * 60 * 1000);
    if (!s)
        return 2;
    const QString signal = qEnvironmentVariable(qPrintable(kPraefixBuchung + u"_SIGNAL"_s));
    const bool bucht = qEnvironmentVariable(qPrintable(kPraefixBuchung + u"_PROZESS"_s)) == u"1"_s;
    vz::test::kindBereitUndWarten(kPraefixBuchung);
    if (bucht) {
        // Lock and status change share one level, so the lock is held until the commit and the
        // other process cannot see the 3 before then.
        Transaction ebene(*s);
        if (!textstapelSperren(*s, 1) ||
            !s->execute(Query(u"UPDATE {stapko} SET \"status\" = 3 WHERE \"stapko_nr\" = 1"_s)).ok())
            return 1;
        // Created once the lock is held, this file tells process 2 that its save will now meet the
        // lock. The temporary QFile closes at the end of the statement.
        QFile(signal + u"/gesperrt"_s).open(QIODevice::WriteOnly);
        QThread::msleep(400);
        if (!ebene.commit().ok())
            return 1;
        out << "gebucht\n";
        return 0;
    }
    QElapsedTimer uhr;
    uhr.start();
    // Without this wait the save could come first and succeed, and the test would show nothing
    // about waiting. After a minute it goes on regardless.
    while (!QFile::exists(signal + u"/gesperrt"_s) && uhr.elapsed() < 60000)
        QThread::msleep(1);
    Textstapelsicherung x = stapel(1, u"a.txt"_s, QDir::tempPath());
    x.neu = false;
    x.stapel = {zeile(u"P1"_s, u"2"_s, u"11:00"_s)};
    auto erg = textstapelSpeichern(*s, x);
    out << (erg ? u"gespeichert"_s : erg.error().text) << '\n';
    return 0;
}

[[maybe_unused]] ::testing::Environment *const kKindBuchung =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefixBuchung, kindBuchtOderSpeichert));

TEST_P(Textstapelspeichern, ASaveWaitsForTheBookingAndFindsTheBatchBooked)
{
    vz::test::TempDir ordner;
    ASSERT_TRUE(textstapelSpeichern(*sitzung, stapel(1, u"a.txt"_s, ordner.path())).ok());
    const QStringList vorher = zeilen(1);
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefixBuchung, engine(), folder().folder());
    const QStringList aus = vz::test::gleichzeitigLaufen(kPraefixBuchung, 2, u"Engines/Textstapelspeichern.*"_s, e);
    ASSERT_EQ(aus.size(), 2);
    // Outputs come in process order: index 0 booked the batch, index 1 waited for that commit and
    // was then refused, although it had read the batch as unbooked.
    EXPECT_EQ(aus.at(0), u"gebucht\n"_s);
    EXPECT_EQ(aus.at(1), QString::fromUtf16(kStapelInzwischenGebucht) + u'\n');
    EXPECT_EQ(zeilen(1), vorher) << "the booked batch's lines stay";
    EXPECT_EQ(kopf(1).section(u'|', 1, 1), u"3"_s);
}

// The name Engines is part of the filters passed to the child processes above, so renaming it
// means changing them too.
INSTANTIATE_TEST_SUITE_P(Engines, Textstapelspeichern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
