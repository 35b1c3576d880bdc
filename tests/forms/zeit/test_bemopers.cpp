// The person month overview bemopers and its split dialog bemospli on both
// engines, opened by name as the month overview's shortcut opens them: the
// caption, the accounts with value and status, the balance and the rest of
// leave; the refusal of an account that may not be split; a split typed row
// by row (a value before its account lowers nothing, a value above 24 is
// refused) that moves minutes and refreshes the overview; an addition; and
// "Abbrechen", which writes nothing.

#include "tests/forms/zeitformtest.h"

#include "forms/zeit/bemopers.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"

#include <QLineEdit>
#include <QTableWidget>

using namespace vz::db;
using vz::test::R;
using vz::ui::Answer;

namespace {

// Drives the person month overview and its split dialog through the form runner, with stored
// minutes as the starting point and the grid's text as the result. SetUp enters the form and
// stores accounts, leave and period values; each test queues steps for the forms it expects and
// then calls oeffnen(), which runs them. The step for the overview calls Umbuchen() or
// Hinzufuegen(), and the dialog's own step runs inside that call. What the dialog saved is
// therefore already in the grid when the call returns. TearDown takes the form out of the shared
// table again.
class Bemopers : public vz::test::ZeitformTest {
protected:
    void SetUp() override
    {
        ZeitformTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        bemopersAnmelden();
        env.set(QStringLiteral("keinpasswort"), QStringLiteral("1"));
        // The last argument decides what the tests can do with an account: ANW, entered with 1, is
        // refused for a split, while UEBST, entered with 2, can be split.
        zeilen("zkto", {konto("UEBST", "Überstunden", 2), konto("BEZ", "Bezahlt", 2), konto("ANW", "Anwesenheit", 1),
                        konto("INFO", "Info", 5)});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Eins"}, {"eindat", QDate(2020, 1, 1)}})});
        zeilen("info", {R({{"name1", "Bauhof"}, {"pvondat", QDate(2026, 1, 1)}})});
        // Two days of leave are granted and the plan below uses three, so the rest is 2 - 3 = -1.
        zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2026}, {"ansp_u1", 2}})});
        zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 4, 1)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}}),
                        R({{"pers_nr", "P1"}, {"datum", QDate(2026, 4, 2)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}}),
                        R({{"pers_nr", "P1"}, {"datum", QDate(2026, 4, 3)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}})});
        // Values are stored in minutes and shown in hours: 480 / 60 = 8,00 and 9000 / 60 = 150,00.
        // The row without a status shows as "automatisch", the one with status 1 as "manuell".
        zeilen("zeitperi", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 2, 1)}, {"zkto_nr", "UEBST"}, {"wert", 480}}),
                            R({{"pers_nr", "P1"}, {"datum", QDate(2026, 2, 1)}, {"zkto_nr", "ANW"}, {"wert", 9000},
                               {"status", 1}})});
    }
    void TearDown() override
    {
        vz::kl::formAnmelden(QStringLiteral("bemopers"), {});
        ZeitformTest::TearDown();
    }

    // "name value status" of the overview's grid
    static QStringList raster(const bemopers &f)
    {
        QStringList out;
        // Each row needs an item in columns 0 to 2, since item() returns null for a cell that was
        // never filled.
        for (int r = 0; r < f.grdKonten->rowCount(); ++r)
            out.append(f.grdKonten->item(r, 0)->text() + u' ' + f.grdKonten->item(r, 1)->text() + u' '
                       + f.grdKonten->item(r, 2)->text());
        return out;
    }
    static void zeileWaehlen(bemopers &f, const QString &name)
    {
        // An unknown name leaves the current row as it was, so a misspelt account shows up only in
        // the checks that follow.
        for (int r = 0; r < f.grdKonten->rowCount(); ++r)
            if (f.grdKonten->item(r, 0)->text() == name)
                f.grdKonten->setCurrentCell(r, 0);
    }
    bool oeffnen()
    {
        // The date must be the first of the month, as the period values are stored under that day.
        // The person travels as a row built from name and number, the form in which the overview
        // takes it.
        return vz::kl::oeffneForm(QStringLiteral("bemopers"),
                                  {QDate(2026, 2, 1), true, 0, bemopersPersonenzeile(QStringLiteral("Eins, Erna"), QStringLiteral("P1"))});
    }

};

} // namespace

TEST_P(Bemopers, ShowsThePeriodValuesAndRefusesAnAccountThatMayNotBeSplit)
{
    runner.onForm(QStringLiteral("bemopers"), [&](vz::ui::Form &form) {
        // The cast to a reference throws if another form was opened under this name, so the step
        // cannot go on with the wrong one.
        auto &f = dynamic_cast<bemopers &>(form);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Personen Monatsübersicht Februar 2026"));
        EXPECT_EQ(f.labName->caption(), QStringLiteral("Eins, Erna"));
        // BEZ and INFO have no value in this period and get no row. The rows follow the account's
        // name and not its number.
        EXPECT_EQ(raster(f), (QStringList{QStringLiteral("Anwesenheit 150,00 manuell"),
                                          QStringLiteral("Überstunden 8,00 automatisch")}));
        EXPECT_EQ(f.labSaldo->caption(), QStringLiteral("Saldo + Vortrag"));
        EXPECT_EQ(f.txtResturlaub->text(), QStringLiteral("-1,00"));
        EXPECT_EQ(f.txtResturlaub->palette().color(QPalette::Text), QColor(Qt::red));
        zeileWaehlen(f, QStringLiteral("Anwesenheit"));
        EXPECT_FALSE(f.Umbuchen());
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Dieses Zeitkonto darf nicht manuell verändert werden!")});
        f.Verlassen();
    });
    EXPECT_TRUE(oeffnen());
    // A step left over would mean that a form never opened and its checks never ran.
    EXPECT_EQ(runner.pendingSteps(), 0);
}

TEST_P(Bemopers, ASplitTypedRowByRowMovesMinutesAndRefreshesTheOverview)
{
    runner.onForm(QStringLiteral("bemopers"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<bemopers &>(form);
        zeileWaehlen(f, QStringLiteral("Überstunden"));
        // The call returns only after the dialog's step below has run, so the grid can be compared
        // at once: 8,00 - 3,00 leaves 5,00, and the source changes to "geändert".
        EXPECT_TRUE(f.Umbuchen());
        EXPECT_EQ(raster(f), (QStringList{QStringLiteral("Anwesenheit 150,00 manuell"),
                                          QStringLiteral("Bezahlt 3,00 manuell"),
                                          QStringLiteral("Überstunden 5,00 geändert")}));
        f.Verlassen();
    });
    runner.onForm(QStringLiteral("bemospli"), [&](vz::ui::Form &form) {
        auto &s = dynamic_cast<bemospli &>(form);
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Zeitkonten Buchen"));
        EXPECT_EQ(s.txtQuelle->text(), QStringLiteral("Überstunden"));
        EXPECT_EQ(s.txtQuellwert->text(), QStringLiteral("8,00"));
        EXPECT_TRUE(s.setWert(0, 3.0));
        EXPECT_EQ(s.quellwert(), 8.0) << "a value before its account lowers nothing";
        // The account number is padded with blanks to ten characters. Only now does the 3,00 typed
        // before count, and the source falls from 8,00 to 5,00.
        EXPECT_TRUE(s.setKonto(0, QStringLiteral("BEZ       ")));
        EXPECT_EQ(s.txtQuellwert->text(), QStringLiteral("5,00"));
        // The refused 24,5 must not replace the 3,0 in the row, or the source value would change
        // with it.
        EXPECT_FALSE(s.setWert(0, 24.5));
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Der Wert darf 24,00 nicht übersteigen!")});
        EXPECT_EQ(s.quellwert(), 5.0) << "the previous value stays";
        s.Weiter();
        EXPECT_TRUE(s.gespeichert());
    });
    EXPECT_TRUE(oeffnen());
    EXPECT_EQ(runner.pendingSteps(), 0);
}

TEST_P(Bemopers, AddingAndAbbrechen)
{
    runner.onForm(QStringLiteral("bemopers"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<bemopers &>(form);
        // The two calls use up the two dialog steps below in the order they were queued: the first
        // saves and gives true, the second is cancelled and gives false.
        EXPECT_TRUE(f.Hinzufuegen());
        EXPECT_FALSE(f.Hinzufuegen());
        EXPECT_EQ(raster(f), (QStringList{QStringLiteral("Anwesenheit 150,00 manuell"), QStringLiteral("Info 0,50 manuell"),
                                          QStringLiteral("Überstunden 8,00 automatisch")}));
        f.Verlassen();
    });
    runner.onForm(QStringLiteral("bemospli"), [&](vz::ui::Form &form) {
        auto &s = dynamic_cast<bemospli &>(form);
        // An addition has no source account. isVisibleTo() asks whether the field itself is
        // hidden, apart from whether the window is on the screen.
        EXPECT_FALSE(s.txtQuelle->isVisibleTo(&s));
        // The second row is filled while the first stays empty, and the entry is still saved: the
        // overview shows it as "Info 0,50".
        EXPECT_TRUE(s.setKonto(1, QStringLiteral("INFO      ")));
        EXPECT_TRUE(s.setWert(1, 0.5));
        s.Weiter();
    });
    runner.onForm(QStringLiteral("bemospli"), [&](vz::ui::Form &form) {
        auto &s = dynamic_cast<bemospli &>(form);
        EXPECT_TRUE(s.setKonto(0, QStringLiteral("BEZ       ")));
        EXPECT_TRUE(s.setWert(0, 2.0));
        // The row is complete with 2,00 for BEZ, so its absence from the grid comes from leaving
        // without saving.
        s.Verlassen();
    });
    EXPECT_TRUE(oeffnen());
    EXPECT_EQ(runner.pendingSteps(), 0);
}

// Every test above runs once for each engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Bemopers, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
