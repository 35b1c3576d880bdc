// The booking period and weekly close dialog vepebu on both engines: the
// booking period's proposal (December proposes January), the closed period
// shown and switched by "Weiter", a missing booking period that keeps the
// dialog from opening; the weekly close's periods, the flag grid, the new
// period entered and the protocol printed over the layout of the lists
// folder with its head; a weekly end that cannot be found disables "Weiter".

#include "tests/forms/zeitformtest.h"

#include "forms/zeit/vepebu.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/report/document.h"
#include "platform/ui/formrunner.h"
#include "tests/support/tools.h"
#include "tests/support/environment.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTableWidget>

using namespace vz::db;
using vz::test::R;
using vz::ui::Answer;

namespace {

// Fixture for the dialog in both of its modes. A test registers handlers by form name on the
// runner and then opens the form; the handlers drive the dialog while the opening call is still
// running, so they have to be registered first. What the dialog stored is read back afterwards
// through infoDatum() and the session.
class Vepebu : public vz::test::ZeitformTest {
protected:
    void SetUp() override
    {
        ZeitformTest::SetUp();
        // A skip or fatal failure in the base SetUp() leaves only that function, so it is asked
        // for again here before the session and the environment are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 19), QTime(7, 30)));
        vepebuAnmelden();
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        QDir(folder().folder()).mkpath(QStringLiteral("listen"));
        // The path needs its closing slash, and the folder has to exist already because
        // QFile::copy() in the protocol test creates no directories.
        env.set(QStringLiteral("listenpfad"), folder().folder() + QStringLiteral("/listen/"));
        // The right tests address this program by the same number: recht(41, ...) goes with byte
        // 41.
        zeilen("glprog", {R({{"typ", "PROG"}, {"name", "VEPEBU"}, {"byte", 41}})});
        // The flag starts as "B" so that the "A" entered in the grid shows up as a change.
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Eins"}, {"name2", "Erna"}, {"ogr5", "B"}})});
        // The booking period starts on 1 December 2025, which brings in the change of year. The
        // last weekly period runs from Monday, 2 February to Sunday, 1 March 2026.
        zeilen("info", {R({{"name1", "Bauhof"}, {"jaabdatum", QDate(2026, 12, 31)}, {"bvondatum", QDate(2025, 12, 1)},
                           {"wvondat", QDate(2026, 2, 2)}, {"wbisdat", QDate(2026, 3, 1)}})});
    }
    void TearDown() override
    {
        // The preview callback writes to a local list of the test that has ended by now, so it
        // must not outlive that test.
        vz::kl::setBerichtsvorschau({});
        vz::test::restoreTestClock();
        vz::kl::formAnmelden(QStringLiteral("vepebu"), {});
        ZeitformTest::TearDown();
    }

    // The column name is set into the statement as a quoted identifier, since a bound parameter
    // cannot stand for a column; callers pass literal names. A failed query, an empty table and a
    // NULL all give an invalid date, which equals none of the expected ones.
    QDate infoDatum(const char *feld)
    {
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"%1\" FROM {info}").arg(QLatin1String(feld))));
        return r && !r->rows.isEmpty() ? r->rows[0][0].toDate() : QDate();
    }

};

} // namespace

TEST_P(Vepebu, BookingPeriodProposesTheNextMonthAndSwitchesOnWeiter)
{
    // Expectations inside a handler that is not called would pass unnoticed; this flag proves that
    // it ran.
    bool gesehen = false;
    runner.onForm(QStringLiteral("vepebu"), [&](vz::ui::Form &f) {
        auto &v = dynamic_cast<vepebu &>(f);
        gesehen = true;
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Buchungszeitraum"));
        EXPECT_EQ(v.fraPeriode->title(), QStringLiteral("Abgeschlossene Periode:"));
        EXPECT_EQ(v.labVon->caption(), QStringLiteral("01.12.2025"));
        EXPECT_EQ(v.labBis->caption(), QStringLiteral("31.12.2025")) << "December proposes January of the next year";
        EXPECT_EQ(v.cboMonat->monat(), 1);
        EXPECT_EQ(v.cboJahr->wert().toInt(), 2026);
        // isVisibleTo() asks whether the frame would show together with the dialog, so the answer
        // does not depend on the dialog being on the screen.
        EXPECT_FALSE(v.fraNeu->isVisibleTo(&v));
        v.cboMonat->setMonat(3);
        // The closed period ends the day before the chosen month begins: March 2026 gives 28
        // February.
        EXPECT_EQ(v.labBis->caption(), QStringLiteral("28.02.2026"));
        EXPECT_TRUE(v.butWeiterAbbrechen->Command1->isEnabled());
        v.Weiter();
        EXPECT_TRUE(v.isClosed());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(QStringLiteral("vepebu")));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(infoDatum("bvondatum"), QDate(2026, 3, 1));
    // The new start has to arrive in two places, the database column and the setting held in the
    // environment.
    EXPECT_EQ(env.date(QStringLiteral("buchungsperiode")), QDate(2026, 3, 1));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
}

TEST_P(Vepebu, WithoutABookingPeriodTheDialogDoesNotOpen)
{
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"bvondatum\" = NULL"))));
    // The return value is true even though the dialog refuses to open; only the runner's record of
    // the run tells the difference.
    EXPECT_TRUE(vz::kl::oeffneForm(QStringLiteral("vepebu")));
    ASSERT_EQ(runner.runs().size(), 1);
    EXPECT_FALSE(runner.runs()[0].opened);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Es ist keine Buchungsperiode in den Einstellungen hinterlegt.\r\rDas "
                                                  "Programm wird beendet!")});
}

TEST_P(Vepebu, WeeklyCloseSetsFlagsEntersThePeriodAndPrintsTheProtocol)
{
    // 2760 minutes are 46 hours, the "46,00" looked for in the protocol. The day is the first of
    // the new period.
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 2)}, {"zkto_nr", "ANWZE"}, {"wert", 2760}})});
    QFile::copy(vz::test::sourceRoot() + QStringLiteral("/listen/std_wopeab.frx"),
                folder().folder() + QStringLiteral("/listen/std_wopeab.frx"));
    QStringList gedruckt;
    // Takes the place of the preview window and collects the printed text. The items of a line are
    // joined with blanks, so a search text may span several items of one line. Outcome::done()
    // reports the output as successful.
    vz::kl::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) {
        for (const auto &seite : d.pages)
            for (const auto &zeile : vz::report::textLines(seite)) {
                QStringList t;
                for (const auto *item : zeile)
                    t.append(item->text);
                gedruckt.append(t.join(u' '));
            }
        return vz::report::Outcome::done();
    });
    runner.onForm(QStringLiteral("vepebu"), [&](vz::ui::Form &f) {
        auto &v = dynamic_cast<vepebu &>(f);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Abschluß Wochen / Zeiterfassung"));
        EXPECT_EQ(v.fraPeriode->title(), QStringLiteral("Letzte Periode:"));
        EXPECT_EQ(v.labVon->caption(), QStringLiteral("02.02.2026"));
        EXPECT_EQ(v.labBis->caption(), QStringLiteral("01.03.2026"));
        // The new period starts the day after the old end, 1 March, and runs for five full weeks
        // up to Sunday, 5 April.
        EXPECT_EQ(v.labNeuVon->caption(), QStringLiteral("02.03.2026"));
        EXPECT_EQ(v.labNeuBis->caption(), QStringLiteral("05.04.2026"));
        EXPECT_FALSE(v.cboMonat->isVisibleTo(&v));
        v.Weiter();
    });
    // Weiter() in the handler above leads to this second form, so its handler also has to stand
    // ready before the dialog is opened.
    runner.onForm(QStringLiteral("vepebukz"), [&](vz::ui::Form &f) {
        auto &g = dynamic_cast<vepebukz &>(f);
        ASSERT_EQ(g.grdZeilen->rowCount(), 1);
        EXPECT_EQ(g.grdZeilen->item(0, 2)->text(), QStringLiteral("Eins, Erna"));
        EXPECT_EQ(g.grdZeilen->item(0, 3)->text(), QStringLiteral("1.00"));
        EXPECT_FALSE(g.grdZeilen->item(0, 3)->flags() & Qt::ItemIsEditable);
        // The flag is typed in lower case and expected as "A" in the table later. Leaving the grid
        // with escape() must still keep the entry.
        g.grdZeilen->item(0, 0)->setText(QStringLiteral("a"));
        g.escape();
    });
    // The answer is queued in advance because the question comes up while oeffneForm() is running.
    interaction().answer(Answer::Yes);
    // The argument "WZ" selects the weekly close; without it the dialog handles the booking
    // period.
    EXPECT_TRUE(vz::kl::oeffneForm(QStringLiteral("vepebu"), {QStringLiteral("WZ")}));
    // No step may be left over, which shows that both handlers had their turn.
    EXPECT_EQ(runner.pendingSteps(), 0);
    EXPECT_EQ(infoDatum("wvondat"), QDate(2026, 3, 2));
    EXPECT_EQ(infoDatum("wbisdat"), QDate(2026, 4, 5));
    auto r = sitzung->query(Query(QStringLiteral("SELECT \"ogr5\" FROM {pers}")));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->rows[0][0].toString(), QStringLiteral("A"));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Soll die neue Periode eingetragen werden?")});
    const QString text = gedruckt.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Protokoll Buchugen Periodenabschluß: 02.03.2026 - 05.04.2026")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Eins, Erna"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("46,00"))) << text.toStdString();
}

TEST_P(Vepebu, AWeeklyEndThatCannotBeFoundDisablesWeiter)
{
    // The new weekly period is derived from this end date. Unlike a missing booking period, its
    // absence lets the dialog open, but with the button disabled.
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"wbisdat\" = NULL"))));
    runner.onForm(QStringLiteral("vepebu"), [&](vz::ui::Form &f) {
        auto &v = dynamic_cast<vepebu &>(f);
        EXPECT_FALSE(v.butWeiterAbbrechen->Command1->isEnabled());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(QStringLiteral("vepebu"), {QStringLiteral("WZ")}));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Das Bis-Datum für das Periodenende wurden nicht korrekt ermittelt!\r\rDer "
                                                  "Periodenabschluss kann nicht durchgeführt werden.")});
    EXPECT_EQ(infoDatum("wvondat"), QDate(2026, 2, 2));
}

TEST_P(Vepebu, AReadOnlyRightLeavesWeiterDisabled)
{
    recht(41, u'1');
    runner.onForm(QStringLiteral("vepebu"), [&](vz::ui::Form &f) {
        auto &v = dynamic_cast<vepebu &>(f);
        EXPECT_EQ(v.nStatus, 1);
        // The direct call bypasses the button, so the unchanged date below shows that a read-only
        // right holds for the method too.
        v.Weiter();
    });
    EXPECT_TRUE(vz::kl::oeffneForm(QStringLiteral("vepebu")));
    EXPECT_EQ(infoDatum("bvondatum"), QDate(2025, 12, 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, Vepebu, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
