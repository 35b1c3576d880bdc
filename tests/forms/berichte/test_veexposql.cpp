// The export forms veexposql1 and veexposql on both engines: the refused mode,
// the list of the boxes, the flags-only and the full editing grid (a typed
// condition named at once and kept as typed), the export without a connection
// and, against the test MariaDB, a whole export from the form.

#include "forms/berichte/veexposql.h"
#include "forms/berichte/veexposql1.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "tests/support/formdatentest.h"
#include "tests/support/mariadbserver.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Fixture for both export forms. Its settings name a data source that does not exist, so a test
// works without a connection unless it sets `odbcweb` itself before building the form.
class Exportformen : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // The lambda runs once per process, on first use, and the static keeps the text alive
        // behind the returned pointer.
        static const QByteArray text = [] {
            QByteArray t;
            for (const char *name : {"glprog", "info", "aart", "fuma", "pers", "auftdisp", "auftpers", "ortsteil", "strasse",
                                     "obje", "kost", "firm", "karb", "rechkonr", "rechanla", "arti", "artieinh", "zkto", "hhst", "auftkopf"}) {
                QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
                // ADD_FAILURE records the error and carries on, since a fatal assertion cannot be
                // used in a lambda that returns a value. As the text is built once, a missing file
                // is reported just in the first test that asks for it.
                if (!f.open(QIODevice::ReadOnly))
                    ADD_FAILURE() << "dictionary file missing: " << name;
                // The added newline keeps the last line of one dictionary file from running into
                // the first line of the next.
                t += f.readAll() + '\n';
            }
            return t;
        }();
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The year-end date 31.12.2025 yields the period 01.01.2025 to 31.12.2025 that the older
        // form shows. Of the two `aart` rows, INTERN carries `noweb`, so only MAEH is expected in
        // the web table.
        return {{u"info"_s, {{{u"jaabdatum"_s, QDate(2025, 12, 31)}}}},
                {u"aart"_s, {{{u"aart_nr"_s, u"MAEH"_s}, {u"bez"_s, u"Mähen"_s}}, {{u"aart_nr"_s, u"INTERN"_s}, {u"noweb"_s, true}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The folder is created before the setting points to it; the tests look for the scripts
        // there afterwards.
        QDir().mkpath(folder().dir().file(u"fxp"_s));
        env.set(u"fxppfad"_s, folder().dir().file(u"fxp"_s) + u'/');
        env.set(u"odbcweb"_s, u"KeineSolcheQuelle"_s);
        exportformenAnmelden();
    }
    void TearDown() override
    {
        vz::kl::formAnmelden(u"veexposql1"_s, {});
        vz::kl::formAnmelden(u"veexposql"_s, {});
        FormDatenTest::TearDown();
    }
    // Texts of the boxes shown so far, in order. They add up until interaction().clear(), which is
    // why the grid test expects first one and then two.
    QStringList boxen()
    {
        QStringList t;
        for (const auto &s : interaction().shown())
            t << s.box.text;
        return t;
    }
};

} // namespace

TEST_P(Exportformen, AnUnknownModeOpensNoForm)
{
    // The mode is refused while opening by name, so the test checks both the message and that no
    // form was left open.
    vz::kl::oeffneForm(u"veexposql1"_s, {u"WEB"_s});
    EXPECT_EQ(boxen(), QStringList{u"Ungültiger Parameter - Export wird beendet."_s});
    EXPECT_TRUE(vz::ui::openForms().isEmpty());
}

TEST_P(Exportformen, TheGridShowsTheListAndKeepsWhatIsTyped)
{
    veexposql1 form(vz::austausch::Exportmodus::Auft);
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(form.labOdbc->text(), u"KeineSolcheQuelle NICHT VERBUNDEN!"_s);
    EXPECT_EQ(form.grdFiles->rowCount(), 17);
    // The counter stands at 1 after opening and at 2 after the bookings are picked, so it shows
    // that the list was built again and not merely filtered on screen.
    EXPECT_EQ(form.durchgaenge(), 1);

    // only the bookings: one data set in pass 2
    klicken(form.getctrlStamm);
    klicken(form.getctrlBuch);
    // Fatal, because the following lines read entry 0 of the list.
    ASSERT_EQ(form.liste().size(), 1);
    EXPECT_EQ(form.liste().at(0).filename, u"auftdisp"_s);
    EXPECT_EQ(form.durchgaenge(), 2);
    klicken(form.getctrlAuft);
    EXPECT_TRUE(form.labHinweis->isVisible());
    EXPECT_EQ(form.liste().size(), 2);

    // "Export Einzeln": the flags cleared, only they can change
    klicken(form.butFiles);
    EXPECT_FALSE(form.liste().at(0).logExport);
    EXPECT_FALSE(form.grdFiles->item(0, veexposql1::SWhere)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(form.grdFiles->item(0, veexposql1::SExport)->flags() & Qt::ItemIsUserCheckable);
    // Changing the item itself takes the same path as a click in the cell; the next check shows
    // that the flag reaches the list behind the grid.
    form.grdFiles->item(0, veexposql1::SExport)->setCheckState(Qt::Checked);
    EXPECT_TRUE(form.liste().at(0).logExport);

    // "Bearbeiten Export": a condition that is no condition is named and kept as typed
    klicken(form.Command1);
    ASSERT_TRUE(form.grdFiles->item(0, veexposql1::SWhere)->flags() & Qt::ItemIsEditable);
    // The refused text raises a box at once, yet it stays in `cwhere`, so the user can correct
    // what was typed.
    form.grdFiles->item(0, veexposql1::SWhere)->setText(u"1=1; DELETE FROM auftdisp"_s);
    ASSERT_EQ(boxen().size(), 1);
    EXPECT_TRUE(boxen().at(0).startsWith(u"Datensatz \"Buchungen\" (auftdisp): Die Bedingung ist ungültig"_s))
        << boxen().at(0).toStdString();
    EXPECT_EQ(form.liste().at(0).cwhere, u"1=1; DELETE FROM auftdisp"_s);
    // A second refused condition brings the count of boxes to 2. The valid one after it has to
    // leave the count there.
    form.grdFiles->item(0, veexposql1::SWhere)->setText(u"dispdat >= CTOD(\"01.01.2025\")"_s);
    EXPECT_EQ(boxen().size(), 2);
    form.grdFiles->item(0, veexposql1::SWhere)->setText(u"auftstatus > 1"_s);
    EXPECT_EQ(boxen().size(), 2) << "a sound condition is taken silently";

    // Start without a connection and "Nein": nothing written, the button stays off
    interaction().clear();
    // Answers the question that follows the failed connection. With No the export stops before
    // `export_web2.sql` is written.
    interaction().answer(Answer::No);
    klicken(form.butExpo);
    EXPECT_TRUE(boxen().at(0).startsWith(u"Es konnte keine ODBC-Verbindung zur Datenbank hergestellt werden: KeineSolcheQuelle"_s));
    EXPECT_FALSE(form.butExpo->isEnabled());
    EXPECT_FALSE(form.getctrlStamm->isEnabled());
    EXPECT_FALSE(QFile::exists(folder().dir().file(u"fxp/export_web2.sql"_s)));
    form.Verlassen();
}

TEST_P(Exportformen, TheMobileExportRunsWholeFromTheForm)
{
    // Has to come first, because the next line already dereferences the server.
    VAZIDO_REQUIRE_MARIADB();
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->dsn);
    // The old table has no `bez` column and holds the row 'alt'. Reading `bez` later and finding
    // only MAEH therefore proves that the export replaced both structure and content.
    ASSERT_EQ(vz::test::mariaDbSql(u"CREATE TABLE aart (aart_nr char(10)); INSERT INTO aart VALUES ('alt');"_s).exitCode, 0);
    veexposql1 form(vz::austausch::Exportmodus::Mob);
    ASSERT_TRUE(oeffnen(form));
    EXPECT_TRUE(form.labOdbc->text().endsWith(u" VERBUNDEN!"_s));
    // " VERBUNDEN!" is also the end of "NICHT VERBUNDEN!", so the check above would pass without a
    // connection too.
    EXPECT_FALSE(form.labOdbc->text().endsWith(u"NICHT VERBUNDEN!"_s));
    EXPECT_FALSE(form.getctrlStamm->isEnabled());
    EXPECT_EQ(form.grdFiles->rowCount(), 13);
    klicken(form.butExpo);
    EXPECT_EQ(vz::test::mariaDbColumn(u"SELECT CONCAT(aart_nr, '|', bez) FROM aart"_s), QStringList{u"MAEH|Mähen"_s});
    ASSERT_EQ(boxen().size(), 1);
    // `fuma` and `pers` have no seeded rows, so the closing message names them as left unchanged
    // in the web.
    EXPECT_TRUE(boxen().at(0).startsWith(u"Export abgeschlossen\nOhne Zeilen, im Web unverändert: fuma, pers"_s))
        << boxen().at(0).toStdString();
    EXPECT_EQ(form.labNDauer->text(), u"Export abgeschlossen"_s);
    EXPECT_TRUE(form.butExpo->isEnabled());
    EXPECT_FALSE(form.getctrlStamm->isEnabled());
    EXPECT_TRUE(form.txtSqlInfo->toPlainText().contains(u"AART wird erstellt"_s));
    // One row counted out of two seeded, since INTERN is held back by `noweb`.
    EXPECT_EQ(form.liste().at(4).anzsatz, 1);
    form.Verlassen();
}

TEST_P(Exportformen, TheOlderExportShowsItsPeriodAndNeedsAStep)
{
    veexposql form;
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(boxen(), QStringList{u"Achung: Es kann keine ODBC-Verbindung zur Datenbank hergestellt werden."_s});
    EXPECT_EQ(form.LabDatVonBis->text(), u"Zeitraum: 01.01.2025 - 31.12.2025"_s);
    EXPECT_TRUE(form.butExpo->isEnabled());
    // The three boxes start ticked, so one click on each clears them. With no step chosen the
    // export button goes off, and ticking a single one brings it back.
    for (getkontroll *b : {form.getWebStamm, form.getWebDisp, form.GetWebRech})
        klicken(b);
    EXPECT_FALSE(form.butExpo->isEnabled());
    klicken(form.getWebDisp);
    EXPECT_TRUE(form.butExpo->isEnabled());

    // without a connection the script is written and the message says so
    interaction().clear();
    klicken(form.butExpo);
    // Both boxes are expected in this order: first the failed connection, then the note that only
    // the scripts were made.
    EXPECT_EQ(boxen(), (QStringList{u"Es konnte keine ODBC-Verbindung zur Datenbank hergestellt werden."_s,
                                    u"Skripte wurden erstellt - Kein Export, da zur Zeit keine ODBC Verbindung besteht!"_s}));
    QFile skript(folder().dir().file(u"fxp/webdisp.sql"_s));
    ASSERT_TRUE(skript.open(QIODevice::ReadOnly));
    EXPECT_TRUE(skript.readAll().contains("CREATE TABLE IF NOT EXISTS vz_neu_auftdisp (AUFT_NR char(20 ),"));
    form.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, Exportformen, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
