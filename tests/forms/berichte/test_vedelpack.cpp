// The form that clears the capture tables, vedelpack: opened by name with its
// mode (any other shows its message and no form), the scanner file and the
// warning shown, the period's end as the limit, the question that leaves the
// form open on No, the log line and the close on Yes, the delete button of a
// user with read-only right.

#include "forms/berichte/vedelpack.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/getzeitraum.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/cp1252.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Fixture that gives the tests the form's name, settings and seeded tables. `runner` belongs to
// the fixture while the form runner is set globally, so SetUp and TearDown have to stay paired.
class Vedelpack : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because a bare pointer is returned: a local byte array would be gone before the
        // caller reads it.
        static const QByteArray text = dictionaryTables({"glprog", "mob_korr", "mob_tour", "mob_zeit", "mob_arti",
                                                         "mob_fuma", "mob_pers", "mob_disp", "mob_scan"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The two `mob_zeit` rows lie on either side of a month's end, so a limit of 31.03.2026
        // has to remove exactly one. The `byte` value 60 is the position in the rights string that
        // the read-only test changes.
        return {{u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEDELPACK"_s}, {u"byte"_s, 60}}}},
                {u"mob_zeit"_s, {{{u"datum"_s, QDate(2026, 3, 31)}}, {{u"datum"_s, QDate(2026, 4, 1)}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so it has to be
        // checked here before the settings are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::ui::setFormRunner(&runner);
        env.set(u"mobilimportpfad"_s, u"C:\\mobil\\import"_s);
        env.set(u"mobilimportstapel"_s, u"scan.dbf"_s);
        env.set(u"laufwerke"_s, u"C:="_s + folder().folder());
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        vedelpackAnmelden();
    }
    void TearDown() override
    {
        // An empty registration takes the form's name back, and the global runner pointer is
        // dropped before the member it points to is destroyed.
        vz::kl::formAnmelden(u"vedelpack"_s, {});
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }
    qint64 zeitzeilen()
    {
        auto r = programm->query(vz::db::Query(u"SELECT COUNT(*) FROM {mob_zeit}"_s));
        // -1 marks a failed query, which no row count can equal.
        return r ? r->rows.front().front().toLongLong() : -1;
    }
    QStringList logbuch() const
    {
        // A log file that cannot be opened gives an empty list; the No case counts on that, as
        // nothing has been logged by then.
        QFile f(folder().folder() + u"/LOGBUCH.BIN"_s);
        QStringList out;
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray all = f.readAll();
            // Records are 252 bytes long, of which the first 250 are taken as text. A 504-byte
            // file gives records at 0 and 252; an incomplete tail is ignored.
            for (qsizetype i = 0; i + 252 <= all.size(); i += 252)
                out.append(vz::fromCp1252(all.mid(i, 250)).trimmed());
        }
        return out;
    }
    vz::ui::ScriptedFormRunner runner;
};

TEST_P(Vedelpack, AnotherModeShowsItsMessageAndNoForm)
{
    int gezeigt = 0;
    runner.onForm(u"vedelpack"_s, [&](vz::ui::Form &) { ++gezeigt; });
    vz::kl::oeffneForm(u"vedelpack"_s, {u"ANDERS"_s});
    EXPECT_EQ(gezeigt, 0);
    EXPECT_EQ(boxen(), QStringList{u"Es ist keine Parameter eingetragen.\r\rDas Programm wird beendet!"_s});
}

TEST_P(Vedelpack, ShowsTheFileAndWarningAsksForTheMonthsEndAndDeletesOnlyOnYes)
{
    LoeschenTabellen form(u"SCAN"_s);
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(form.windowTitle(), u"Löschen Tabellen KORVA Mobil/SCAN "_s);
    EXPECT_EQ(form.SayScanFile->wert().toString(), u"C:\\mobil\\import\\scan.dbf"_s);
    EXPECT_EQ(form.ScanKorrFile, u"C:\\mobil\\import\\MOB_KORR.DBF"_s);
    EXPECT_TRUE(form.sayAchtung->caption().startsWith(u"Zum Löschen und Kompriemieren der Tabellen"_s));
    EXPECT_EQ(form.getVonBis->bis(), QDate(2026, 3, 31)) << "the current month of the business year";
    EXPECT_TRUE(form.Butweiterabbrechen1->Command1->isEnabled());

    // The answer has to be queued before the call, because Loeschen asks its question while it
    // runs.
    interaction().answer(Answer::No);
    form.Loeschen();
    EXPECT_TRUE(form.isVisible()) << "No leaves the form open";
    EXPECT_EQ(boxen(), QStringList{u"Sollen die Daten bis zum \r\r31.03.2026\r\rgelöscht werden?"_s});
    EXPECT_EQ(zeitzeilen(), 2);
    EXPECT_TRUE(logbuch().isEmpty());

    // Drops the boxes and answers of the No round, so the Yes round starts afresh on the same open
    // form.
    interaction().clear();
    interaction().answer(Answer::Yes);
    form.Loeschen();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(zeitzeilen(), 1) << "the row of the limit day goes, the next day's stays";
    ASSERT_EQ(logbuch().size(), 1);
    EXPECT_TRUE(logbuch().front().endsWith(u"Löschen SCAN bis 31.03.2026 Eingabe  JA"_s)) << logbuch().front().toStdString();
    EXPECT_EQ(boxen().last(), u"Tabellen wurden gelöscht und komprimiert!"_s);
    EXPECT_TRUE(form.sayAchtung->caption().contains(u"MOB_SCAN Datei wird gelöscht"_s));
}

TEST_P(Vedelpack, ReadOnlyRightLeavesTheDeleteButtonDisabled)
{
    // Index 59 counts from zero, so this changes the 60th character, the one named by the seeded
    // `byte`. That position becomes 1 while the others stay 2.
    env.set(u"rechteprog"_s, QString(254, u'2').replace(59, 1, u'1'));
    LoeschenTabellen form(u"SCAN"_s);
    ASSERT_TRUE(oeffnen(form));
    EXPECT_FALSE(form.Butweiterabbrechen1->Command1->isEnabled());
    EXPECT_TRUE(form.Butweiterabbrechen1->Command2->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, Vedelpack, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
