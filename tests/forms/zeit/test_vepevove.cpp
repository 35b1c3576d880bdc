// The preprocessing entered in the table of forms: the start-up housekeeping
// opens it with the automatic flag and it catches up without a window (behind
// the program right of vepevove); without the flag the window opens for a run
// the user starts: its preset choice and dates, the checks of the start
// button, the run over the panel's persons that leaves `info.vvdat`, and
// "Vorverarbeitung beendet!".

#include "tests/forms/zeitformtest.h"
#include "tests/support/environment.h"

#include "forms/zeit/vepevove.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/glutil/glfenster.h"

#include <QApplication>

using namespace vz::db;
using vz::test::R;

namespace {

// Fixture with two persons and a last preprocessed day two days before the fixed today. Tests
// reach the window in two ways: through the table of forms, as at start-up, or through fenster(),
// which keeps the window in the test's hands. The results are read from the database with vvdat()
// and koepfe().
class Vepevove : public vz::test::ZeitformTest {
protected:
    void SetUp() override
    {
        ZeitformTest::SetUp();
        // The rows below need the session of the base fixture, which is not there after a skip or
        // a fatal failure.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::Clock::setFixed(QDateTime(heute, QTime(7, 30)));
        vepevoveAnmelden();
        // The start-up housekeeping reaches the window through this table, which holds the opener
        // and the query for a registered name. TearDown() empties it again.
        glSetFormtabelle({&vz::kl::oeffneForm, &vz::kl::formAngemeldet});
        env.set(QStringLiteral("aktujahr"), QDate(gestern.year(), 12, 31));
        // Environment and info row start with the same day, 17 March. A catch-up on 19 March
        // therefore has two days to do, the 18th and the 19th.
        env.set(QStringLiteral("vvdat"), gestern.addDays(-1));
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Eins"}, {"eindat", QDate(2020, 1, 1)}}),
                        R({{"pers_nr", "P2"}, {"name1", "Zwei"}, {"eindat", QDate(2020, 1, 1)}})});
        zeilen("info", {R({{"name1", "Bauhof"}, {"vvdat", gestern.addDays(-1)}})});
        zeilen("glprog", {R({{"typ", "PROG"}, {"name", "VEPEVOVE"}, {"byte", 40}})});
    }
    void TearDown() override
    {
        glSetFormtabelle({});
        vz::test::restoreTestClock();
        vz::kl::formAnmelden(QStringLiteral("vepevove"), {});
        ZeitformTest::TearDown();
    }

    // Gives an invalid date when the query fails, the table is empty or the column is NULL.
    QDate vvdat()
    {
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"vvdat\" FROM {info}")));
        return r && !r->rows.isEmpty() ? r->rows[0][0].toDate() : QDate();
    }
    // "person:days" of the stored day headers
    QStringList koepfe()
    {
        // Counts the rows of zeit per person, so two days for P1 become "P1:2". The number is
        // trimmed because it may come padded with blanks. A person without rows has no entry, and
        // a failed query gives an empty list as well.
        QStringList out;
        auto r = sitzung->query(
            Query(QStringLiteral("SELECT \"pers_nr\", count(*) FROM {zeit} GROUP BY \"pers_nr\" ORDER BY \"pers_nr\"")));
        if (r)
            for (const auto &z : r->rows)
                out.append(z[0].toString().trimmed() + u':' + QString::number(z[1].toInt()));
        return out;
    }

    // The window as the entry opens it, shown; nullptr when it did not open.
    std::unique_ptr<vepevove> fenster(const QString &wahl = {}, const QString &key = {})
    {
        // Does by hand what opening the form involves: prepare() decides whether the window may
        // open, and only then is it shown, told of its first showing and given its pending events.
        // Callers have to check for nullptr.
        auto f = std::make_unique<vepevove>(wahl, key);
        if (!f->prepare())
            return nullptr;
        f->show();
        f->firstShown();
        QApplication::processEvents();
        return f;
    }

    // Members are initialised in the order of their declaration, so heute must stay ahead of
    // gestern, which is computed from it.
    const QDate heute = QDate(2026, 3, 19);
    const QDate gestern = heute.addDays(-1);
};

} // namespace

TEST_P(Vepevove, StartUpHousekeepingCatchesUpWithoutAWindow)
{
    EXPECT_TRUE(bhStartenVorverarbeitung(QStringLiteral("VR_PLANUNG")));
    EXPECT_EQ(vvdat(), heute) << logbook().join(u'\n').toStdString();
    EXPECT_EQ(koepfe(), (QStringList{QStringLiteral("P1:2"), QStringLiteral("P2:2")})); // yesterday and today
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(folder().folder() + QStringLiteral("/vvdat.dmy")));
}

TEST_P(Vepevove, VorverarbeitungReorgRefreshesTheStatisticsBeforeACatchUp)
{
    env.set(QStringLiteral("VorverarbeitungReorg"), QStringLiteral("1"));
    // The two empty strings are the choice and the key that fenster() also takes; the third
    // argument is the automatic flag.
    EXPECT_TRUE(vz::kl::oeffneForm(QStringLiteral("vepevove"), {QString(), QString(), true}));
    EXPECT_EQ(vvdat(), heute);
    // The notice is a transient message and not a box, so it is searched for among the transient
    // entries while boxes() has to stay empty.
    bool gezeigt = false;
    for (const auto &e : transient.entries())
        gezeigt = gezeigt || e.text == u"Datenbank wird reorganisiert";
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
    EXPECT_TRUE(logbook().isEmpty()) << logbook().join(u'\n').toStdString();
}

TEST_P(Vepevove, TheHeadlessEntryNeedsTheProgramRight)
{
    recht(40, u'0');
    // The call returns true although the run is refused, so the untouched date, the missing day
    // headers and the message have to prove the refusal.
    EXPECT_TRUE(vz::kl::oeffneForm(QStringLiteral("vepevove"), {QString(), QString(), true}));
    EXPECT_EQ(vvdat(), gestern.addDays(-1));
    EXPECT_TRUE(koepfe().isEmpty());
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Sie haben keine Berechtigung für diesen Programmteil !")});
}

TEST_P(Vepevove, TheWindowOpensWithTheDatesAndThePresetChoice)
{
    auto f = fenster();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vorverarbeitung"));
    EXPECT_EQ(f->Suchenorgform1->wahl(), QStringLiteral("Standard"));
    // The numbers come back filled up with blanks to ten characters, and the comparison includes
    // them.
    EXPECT_EQ(f->personen(), (QStringList{QStringLiteral("P1        "), QStringLiteral("P2        ")}));
    // The start is the day after info.vvdat: 17 March gives 18 March, which is yesterday.
    EXPECT_EQ(f->getVonDatum->getDatum->datum(), gestern);
    EXPECT_EQ(f->getBisDatum->getDatum->datum(), heute);
    f->done(0);

    // info.vvdat today: "von" is not after "bis"
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"vvdat\" = ?"), {heute})));
    auto g = fenster(QStringLiteral("Einzeln"), QStringLiteral("P2"));
    ASSERT_TRUE(g);
    // The day after info.vvdat would now be 20 March and lie behind the end, so the start is held
    // at today.
    EXPECT_EQ(g->getVonDatum->getDatum->datum(), heute);
    EXPECT_EQ(g->Suchenorgform1->wahl(), QStringLiteral("Einzeln"));
    EXPECT_EQ(g->personen(), QStringList{QStringLiteral("P2        ")});
    g->done(0);
}

TEST_P(Vepevove, TheStartButtonsChecksInTheirOrder)
{
    auto f = fenster();
    ASSERT_TRUE(f);
    struct Fall {
        QDate von, bis;
        const char *meldung;
    };
    // The first start lies one day before the financial year that ends on 31 December 2026. In the
    // last case both dates are allowed by themselves and only their order is wrong.
    const Fall faelle[] = {
        {QDate(2025, 12, 31), heute, "Das Von-Datum darf nicht vor dem Beginn des Wirtschaftsjahres liegen!"},
        {gestern, heute.addDays(1), "Das Bis-Datum darf nicht in der Zukunft liegen!"},
        {heute, gestern, "Das Bis-Datum darf nicht kleiner als das VonDatum sein!"},
    };
    for (const Fall &fall : faelle) {
        // boxes() is compared as a whole list, so messages of the previous case have to go first.
        interaction().clear();
        f->getVonDatum->getDatum->setDatum(fall.von);
        f->getBisDatum->getDatum->setDatum(fall.bis);
        EXPECT_FALSE(f->starten());
        EXPECT_EQ(boxes(), QStringList{QString::fromUtf8(fall.meldung)});
    }
    // With valid dates again, only the missing key of the choice can stop the start.
    f->getVonDatum->getDatum->setDatum(gestern);
    f->getBisDatum->getDatum->setDatum(heute);
    for (const auto &[wahl, meldung] : {std::pair{"Einzeln", "Bitte geben Sie eine Personalnummer ein!"},
                                        std::pair{"Team", "Bitte geben Sie ein Team ein!"},
                                        std::pair{"Betrieb", "Bitte geben Sie einen Betrieb ein!"},
                                        std::pair{"Personengruppe", "Bitte geben Sie eine Personengruppe ein!"},
                                        std::pair{"Lohngruppe", "Bitte geben Sie eine Lohngruppe ein!"}}) {
        interaction().clear();
        f->Suchenorgform1->setWahl(QString::fromUtf8(wahl));
        EXPECT_FALSE(f->starten()) << wahl;
        EXPECT_EQ(boxes(), QStringList{QString::fromUtf8(meldung)}) << wahl;
    }
    // None of the refused starts may have written a day header.
    EXPECT_TRUE(koepfe().isEmpty());
    f->done(0);
}

TEST_P(Vepevove, ARunOfTheUserLeavesInfoVvdatAndSaysSo)
{
    auto f = fenster(QStringLiteral("Einzeln"), QStringLiteral("P1"));
    ASSERT_TRUE(f);
    f->getVonDatum->getDatum->setDatum(QDate(2026, 3, 10));
    EXPECT_TRUE(f->starten());
    // Both ends count: 10 to 19 March are ten days. P2 is not part of the choice and gets no
    // header.
    EXPECT_EQ(koepfe(), QStringList{QStringLiteral("P1:10")});
    // The run reached 19 March, yet the date stays at 17 March; only the automatic catch-up tests
    // see it move.
    EXPECT_EQ(vvdat(), gestern.addDays(-1));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Vorverarbeitung beendet!")});
    EXPECT_TRUE(f->butStarten->isEnabled());

    // the form stays open for the next run: all persons
    interaction().clear();
    f->Suchenorgform1->setWahl(QStringLiteral("Alle"));
    // Fills the person list for the new choice before the next start.
    f->Suchenorgform1->cursorfuellen();
    f->getVonDatum->getDatum->setDatum(heute);
    EXPECT_TRUE(f->starten());
    // Today is processed again for P1 without a second header, so its count stays at ten, while P2
    // gets its first.
    EXPECT_EQ(koepfe(), (QStringList{QStringLiteral("P1:10"), QStringLiteral("P2:1")}));
    f->done(0);
}

TEST_P(Vepevove, InstallationTissotReportsAMissingImportToTheUser)
{
    // Has to be set before the window is built and started; the other tests leave this column
    // alone.
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"plz\" = 118"))));
    auto f = fenster(QStringLiteral("Einzeln"), QStringLiteral("P1"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->starten());
    // The missing import does not stop the run: its message comes first, the closing message
    // follows and starten() still returns true.
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("ZeTisotUlmor ist nicht vorhanden!"),
                                    QStringLiteral("Vorverarbeitung beendet!")}));
    f->done(0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Vepevove, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
