// What the scanner batch correction form asks of the library around its
// batch: the fixed texts (label, edit note, the new line's maximum, the
// check's order of refusals), open heads by status, a person written into
// every line (also into lines a filter hides), the current line removed, and
// the discard's loading again as stored (copy first, else the read lines).

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/scanoeffnung.h"
#include "tests/programs/gldatentest.h"

using namespace vz::db;
using namespace vz::stap;

namespace {

TEST(Scanoeffnung, TextsOfTheForm)
{
    // The number is padded on the left, so 42 stands nine blanks behind the dash, and these blanks
    // are part of the expected text.
    EXPECT_EQ(scanstapelLabel(42), QStringLiteral("Stapel  -         42"));
    const QDateTime t(QDate(2026, 3, 17), QTime(8, 0));
    EXPECT_EQ(letzteAenderungText(QStringLiteral(" U3 "), t), QStringLiteral("(Letzte Änderung: U3 am 17.03.2026)"));
    EXPECT_EQ(letzteAenderungText(QStringLiteral("  "), t), QString()) << "no editor, no note";

    // the check refuses in this order: no batch, no line, no person
    struct Vorbedingung {
        qint64 stapel;
        int zeilen;
        const char *pers;
        QStringView meldung;
    };
    // Each row meets the conditions that come before the one it fails, which pins the order: the
    // first row lacks batch, line and person and gets the batch message alone. A person of one
    // blank counts as none, and the empty text of the last row means nothing was refused.
    const Vorbedingung faelle[] = {
        {0, 0, "", kScanKeinStapel},
        {5, 0, "", kScanKeineZeilen},
        {5, 2, " ", kScanOhnePerson},
        {5, 2, "P1", u""},
    };
    for (const Vorbedingung &f : faelle)
        EXPECT_EQ(pruefungVorbedingung(f.stapel, f.zeilen, QString::fromLatin1(f.pers)), f.meldung.toString())
            << f.stapel << "/" << f.zeilen << "/" << f.pers;
    EXPECT_TRUE(pruefungOkFrage(kScanModusKorrektur).endsWith(u"als korrigiert gekennzeichnet werden?"));
    EXPECT_TRUE(pruefungOkFrage(kScanModusBuchen).endsWith(u"Sollen die Buchungen durchgeführt werden?"));
}

// Tests that work on batch lines reach them through cursors of the session, which
// scancursorAnlegen must create first. Heads and saved copies are rows in database tables and go
// in through zeilen().
class Scanoeffnung : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // The text is static because the caller gets a bare pointer into it; a local QByteArray
        // would be gone by the time the pointer is used.
        static const QByteArray text =
            vz::test::dictionaryTables({"auftkopf", "aart", "kost", "obje", "fuma", "karb", "tourkopf", "pers",
                                        "mob_scan", "mob_korr", "mob_opti"});
        return text.constData();
    }
    void SetUp() override
    {
        GlDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be asked
        // for here before the session is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        zeilen("mob_scan", {{{"stapel", 1}, {"status", "B"}, {"pers_nr", "P1"}, {"editor", "U3"}},
                            {{"stapel", 2}, {"status", "B"}}});
    }
    void zeilen(const char *tabelle, const QList<RowValues> &rows)
    {
        const auto def = sitzung->tableDef(QString::fromLatin1(tabelle));
        ASSERT_TRUE(def) << tabelle;
        VZ_ASSERT_OK(insertRows(database(), *def, rows));
    }
    Cursor &cursor(QLatin1StringView alias) { return *sitzung->cursor(QString(alias)); }
    // Returns one column over all lines in cursor order. It clears the filter first, so hidden
    // lines are included, and it leaves the filter cleared and the cursor behind the last line; a
    // caller that needs a current line must position again.
    QStringList feld(const char *name)
    {
        Cursor &c = cursor(kCurScanStapel);
        QStringList out;
        EXPECT_TRUE(c.setFilter({}).ok());
        EXPECT_TRUE(c.first().ok());
        while (c.onRow()) {
            out.append(c.trimmedText(QString::fromLatin1(name)));
            // A failed skip would leave the cursor on the same line and the loop without an end.
            if (!c.skip().ok())
                break;
        }
        return out;
    }

    Session *sitzung = nullptr;
};

TEST_P(Scanoeffnung, OpenHeadsAndTheHeadRead)
{
    auto offen = offeneScanstapelVorhanden(*sitzung);
    VZ_ASSERT_OK(offen);
    EXPECT_FALSE(*offen) << "booked heads only";
    // Both heads start with status B, so changing batch 2 to C is the one thing that can turn the
    // answer from false to true.
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {mob_scan} SET \"status\" = 'C' WHERE \"stapel\" = 2"))));
    offen = offeneScanstapelVorhanden(*sitzung);
    VZ_ASSERT_OK(offen);
    EXPECT_TRUE(*offen) << "a corrected head is open";

    auto k = scanstapelkopfLesen(*sitzung, 1);
    VZ_ASSERT_OK(k);
    ASSERT_TRUE(k->has_value());
    EXPECT_EQ((*k)->pers_nr, QStringLiteral("P1"));
    EXPECT_EQ((*k)->editor, QStringLiteral("U3"));
    // A batch that does not exist is not an error: the call succeeds and the optional inside is
    // empty.
    auto weg = scanstapelkopfLesen(*sitzung, 9);
    VZ_ASSERT_OK(weg);
    EXPECT_FALSE(weg->has_value());
}

TEST_P(Scanoeffnung, APersonGoesIntoEveryLineAndALineIsRemoved)
{
    VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
    Cursor &c = cursor(kCurScanStapel);
    for (const char *auft : {"A1", "A2", "A3"})
        VZ_ASSERT_OK(c.append({{QStringLiteral("stapel"), 7}, {QStringLiteral("auft_nr"), QString::fromLatin1(auft)},
                               {QStringLiteral("pers_nr3"), QStringLiteral("ALT")}}));
    // a filter hides A2: the person still goes into it, the filter stays
    VZ_ASSERT_OK(c.setFilter(Condition::ne(QStringLiteral("auft_nr"), QStringLiteral("A2"))));
    VZ_ASSERT_OK(scanpersonSetzen(*sitzung, 3, QStringLiteral(" P3 ")));
    // The visible lines are counted before feld() runs, because feld() clears the very filter this
    // count is about.
    int sichtbar = 0;
    VZ_ASSERT_OK(c.first());
    while (c.onRow()) {
        ++sichtbar;
        VZ_ASSERT_OK(c.skip());
    }
    EXPECT_EQ(sichtbar, 2) << "the filter is put back";
    EXPECT_EQ(feld("pers_nr3"), (QStringList{"P3", "P3", "P3"}));
    // Person 1 goes into pers_nr, the column without a digit, while person 3 went into pers_nr3.
    VZ_ASSERT_OK(scanpersonSetzen(*sitzung, 1, QStringLiteral("P1")));
    EXPECT_EQ(feld("pers_nr"), (QStringList{"P1", "P1", "P1"}));
    VZ_ASSERT_OK(scanpersonSetzen(*sitzung, 3, QString()));
    EXPECT_EQ(feld("pers_nr3"), (QStringList{"", "", ""})) << "an emptied lookup empties the field";

    // feld() left the cursor behind the last line, so first() and one skip() put it on A2, the
    // line to be removed. The call returns how many lines are left, here 2 of 3.
    VZ_ASSERT_OK(c.first());
    VZ_ASSERT_OK(c.skip());
    auto rest = scanzeileLoeschen(*sitzung);
    VZ_ASSERT_OK(rest);
    EXPECT_EQ(*rest, 2);
    EXPECT_EQ(feld("auft_nr"), (QStringList{"A1", "A3"}));
}

TEST_P(Scanoeffnung, DiscardLoadsTheCopyElseTheReadLinesAgain)
{
    const Scanregeln r = *scanregeln(static_cast<vz::Installation>(106));
    VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
    // the read lines of batch 7 in curScan, a correction in curStapel
    VZ_ASSERT_OK(cursor(kCurScan).append({{QStringLiteral("stapel"), 7}, {QStringLiteral("auft_nr"), QStringLiteral("A1")},
                                          {QStringLiteral("std"), 2.0}, {QStringLiteral("pers_nr2"), QStringLiteral("P2")}}));
    VZ_ASSERT_OK(cursor(kCurScanStapel).append({{QStringLiteral("stapel"), 7}, {QStringLiteral("auft_nr"), QStringLiteral("KORR")}}));
    Scanstapelkopf kopf;
    kopf.stapel = 7;
    kopf.pers_nr = QStringLiteral("P1");
    auto l = scanstapelNeuLaden(*sitzung, r, kopf, {});
    VZ_ASSERT_OK(l);
    EXPECT_FALSE(l->ausKopie);
    EXPECT_EQ(feld("auft_nr"), QStringList{"A1"}) << "the read lines, the correction gone";
    // Index 0 is the second person, taken from pers_nr2 of the read line; the first one is in the
    // head. value(0) gives an empty text if the list is empty, so a miss fails the comparison
    // instead of asserting.
    EXPECT_EQ(l->weiterePersonen.value(0), QStringLiteral("P2"));

    // a copy saved meanwhile stands over the read lines
    zeilen("mob_korr", {{{"stapel", 7}, {"auft_nr", "KOPIE"}}, {{"stapel", 8}, {"auft_nr", "ANDERE"}}});
    l = scanstapelNeuLaden(*sitzung, r, kopf, {});
    VZ_ASSERT_OK(l);
    EXPECT_TRUE(l->ausKopie);
    // One single line proves two things: the copy replaces the lines loaded before, and the row of
    // batch 8 in the same table stays out.
    EXPECT_EQ(feld("auft_nr"), QStringList{"KOPIE"});
}

INSTANTIATE_TEST_SUITE_P(Engines, Scanoeffnung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
