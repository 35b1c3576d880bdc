// The main program's application object with its start mask: the start shows
// the installation and the user on the mask; the business-year switch of the
// mask between the data folder "dat" and its sibling "dat" + year, on both
// engines: the login again in the chosen year, the version check that ends
// the program, the preprocessing of a past year, and the cases in which
// nothing may change (a missing folder, a folder without a database).
#include "forms/berichte/torech.h"
#include "forms/shell/glpswd.h"
#include "tests/anwendung/programmetest.h"
#include "forms/shell/startmaske.h"
#include "anwendung/projektapplikationstart.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gltoolba/tbbasis.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "platform/core/cp1252.h"
#include "platform/core/password.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "tests/support/dbengine.h"
#include "tests/support/pgserver.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the main program's application object against a temporary installation and checks what a
// year chosen on the start mask does to session, environment, caption and toolbar. SetUp builds
// the current year in "dat", tests add sibling folders through jahrAnlegen, starten brings the
// program up with a logged-in user, and waehlen makes the switch. Results are read back from the
// global ProjektUmgebung, the current session, the recorded message boxes and a counter that
// stands in for the preprocessing form. Because that state is global, TearDown has to undo what
// SetUp registered. Sibling folders must exist before the year is chosen.
class Wirtschaftsjahr : public ::testing::TestWithParam<vz::db::Engine>, protected vz::test::ProgrammTest {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        inst = std::make_unique<vz::test::Installation>(GetParam());
        einrichten(*inst);
        cExe = u"VR_START"_s;
        setDatenbankUpdateFunktion([](const std::shared_ptr<vz::db::Database> &) { return true; });
        inst->anlegen({u"screencaption=KORVA Vazido"_s});
        // Registering the existing database first makes jahrAnlegen find "dat" in the map, so it
        // fills that folder instead of creating another.
        m_dbs.insert(u"dat"_s, inst->dat());
        // Rights '2' mark the current year; the tests give past years '1', so the rights string
        // shows which user table was read.
        jahrAnlegen(u"dat"_s, QDate(2026, 12, 31), QDate(2026, 3, 15), {u"MUELLER"_s, u"MEIER"_s}, u'2');
        // These rows put 2025 and 2024 into the year list although no folder exists for them yet;
        // a test that needs one creates it itself.
        sql(u"dat"_s, u"INSERT INTO {jaab} (\"jahr\", \"funktion\") VALUES (2025, '001'), (2024, '001')"_s);
        vz::kl::formAnmelden(u"vepevove"_s, [this](const QVariantList &) { ++vorverarbeitung; });
    }

    void TearDown() override
    {
        // An empty function takes the counter out of the table of forms, which outlives this
        // fixture.
        vz::kl::formAnmelden(u"vepevove"_s, {});
        aufraeumen();
        cExe.clear();
        // The fixture's own database handles are released before the installation they belong to
        // is destroyed.
        m_dbs.clear();
        inst.reset();
    }

    // The data folder of a business year with its installation record, its
    // users (password "GEHEIM", program rights all `recht`) and, unless
    // `ohneFeld` names one, every column of this release.
    void jahrAnlegen(const QString &ordner, const QDate &jaabdatum, const QDate &vvdat, const QStringList &benutzer,
                     QChar recht, const QString &ohneFeld = {})
    {
        // The folder is created on the first call for its name. `ohneFeld` therefore has an effect
        // only then, and is ignored for a folder already in the map.
        if (!m_dbs.contains(ordner))
            m_dbs.insert(ordner, inst->datenordner(ordner, ohneFeld));
        // This is an UPDATE, so it relies on the info record already being there. The booking
        // start is derived from the year end: 2025-12-31 gives 2025-01-01. The folder name goes
        // into name1, so captions reveal which data are open.
        sql(ordner,
            u"UPDATE {info} SET \"name1\" = ?, \"name2\" = ?, \"version\" = ?, \"jaabdatum\" = ?, \"vvdat\" = ?, "
            "\"bvondatum\" = ?"_s,
            {u"Bauhof "_s + ordner, u"Musterstadt"_s, u"5.9.601"_s, jaabdatum, vvdat, QDate(jaabdatum.year(), 1, 1)});
        // Each user's name1 also carries the folder, as in "MUELLER dat", and the rights are one
        // character repeated 254 times.
        for (const QString &b : benutzer)
            sql(ordner, u"INSERT INTO {gluser} (\"user_nr\", \"passwort\", \"rechteprog\", \"name1\") VALUES (?, ?, ?, ?)"_s,
                {b, vz::hashPassword(u"GEHEIM"_s), QString(254, recht), b + u" "_s + ordner});
    }

    void sql(const QString &ordner, const QString &statement, const QVariantList &werte = {})
    {
        // An unknown folder yields a null database pointer here, so the folder must have been
        // entered by SetUp or jahrAnlegen first.
        vz::test::Installation::sql(m_dbs.value(ordner), statement, werte);
    }

    // The program started and the user logged in.
    std::unique_ptr<projektapplikationstart> starten(const QString &kennwort = u"MUELLER"_s)
    {
        // The application keeps to the fixture's window, which outlives it: the test's local
        // pointer is destroyed before TearDown runs.
        auto app = std::make_unique<projektapplikationstart>(&fenster);
        if (!app->Init(u"HAUPT"_s)) {
            // ASSERT macros cannot be used in a function that returns a value, so the failure is
            // recorded by hand and the unstarted object is returned.
            ADD_FAILURE() << "Init";
            return app;
        }
        // The login is supplied before Starten. The password matches the hash that jahrAnlegen
        // stores for its users.
        anmelden(kennwort, u"GEHEIM"_s);
        EXPECT_TRUE(app->Starten());
        EXPECT_NE(app->StartMaske(), nullptr);
        // Boxes recorded during the start are dropped, so gezeigt() reports just what the test
        // itself causes.
        ui.clear();
        return app;
    }

    // Chooses `jahr` in the year list as the user does.
    vz::kl::JahreswechselErgebnis waehlen(projektapplikationstart &app, const QString &jahr)
    {
        cbobuchungsjahr *cbo = app.StartMaske()->cboBuchungsJahr;
        // findText answers -1 for a year that is not listed, which the check below reports
        // together with the year's text.
        const int i = cbo->findText(jahr);
        EXPECT_GE(i, 0) << jahr.toStdString();
        return cbo->waehlen(i);
    }

    QStringList gezeigt() const { return boxen(); }
    const vz::test::TempDir &dir() const { return inst->dir(); }

    std::unique_ptr<vz::test::Installation> inst;
    hauptfenster fenster;
    // Openings of the preprocessing form in this test; googletest builds a new fixture for each
    // test, so it starts at 0.
    int vorverarbeitung = 0;

private:
    // Databases by folder name, used to write test data directly and not through the program under
    // test.
    QMap<QString, std::shared_ptr<vz::db::Database>> m_dbs;
};

// The header label joins name1 and name2 of the info record, and the user label shows name1 of the
// user's row. SetUp inserts no jaab row for 2026, yet the year in use is expected at index 0,
// ahead of the years from the table.
TEST_P(Wirtschaftsjahr, TheStartShowsTheInstallationAndTheUserOnTheMask)
{
    auto app = starten();
    startmaske *m = app->StartMaske();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(fenster.centralWidget(), m);
    EXPECT_EQ(m->labKopf->caption(), u"Bauhof dat Musterstadt"_s);
    EXPECT_EQ(m->labUser->caption(), u"MUELLER dat"_s);
    EXPECT_TRUE(ProjektUmgebung().flag(u"eingeloggt"_s));
    EXPECT_EQ(app->nInstanz(u"tbStandardVazido"_s), 1);
    QStringList jahre;
    for (int i = 0; i < m->cboBuchungsJahr->count(); ++i)
        jahre << m->cboBuchungsJahr->itemText(i);
    EXPECT_EQ(jahre, (QStringList{u"2026"_s, u"2025"_s, u"2024"_s}));
}

// Goes to 2025 and back, so that each value is seen changing and returning. Rights change from '2'
// to '1' and back, which shows that the login is repeated against the user table of the chosen
// year.
TEST_P(Wirtschaftsjahr, APastYearOpensItsOwnDataAndTheFirstItemReturnsToDat)
{
    jahrAnlegen(u"dat2025"_s, QDate(2025, 12, 31), QDate(2025, 12, 31), {u"MUELLER"_s}, u'1');
    // a folder of the current year's number is never taken for the current year
    jahrAnlegen(u"dat2026"_s, QDate(2026, 12, 31), QDate(2026, 1, 1), {u"MUELLER"_s}, u'1');
    auto app = starten();
    EXPECT_EQ(ProjektUmgebung().text(u"rechteprog"_s), QString(254, u'2'));

    ASSERT_EQ(waehlen(*app, u"2025"_s), vz::kl::JahreswechselErgebnis::Gewechselt);
    EXPECT_EQ(ordnerName(), u"dat2025"_s);
    EXPECT_EQ(ProjektUmgebung().date(u"aktujahr"_s), QDate(2025, 12, 31));
    EXPECT_EQ(ProjektUmgebung().date(u"vorjahr"_s), QDate(2024, 12, 31));
    // Comes from bvondatum, which jahrAnlegen set to the first day of the year.
    EXPECT_EQ(ProjektUmgebung().date(u"buchungsperiode"_s), QDate(2025, 1, 1));
    EXPECT_FALSE(ProjektUmgebung().flag(u"lfdjahr"_s));
    EXPECT_FALSE(ProjektUmgebung().flag(u"keindat"_s));
    EXPECT_EQ(ProjektUmgebung().text(u"rechteprog"_s), QString(254, u'1')) << "the user of that year";
    // The caption names the year only for past data: 17 blanks, "2025", five blanks, then the
    // version. In the current year the year text is empty, so the check further down expects the
    // 17 and five blanks to meet.
    EXPECT_EQ(fenster.Ueberschrift(), u"KORVA Vazido 5.9.601 Bauhof dat2025 Musterstadt"_s + QString(17, u' ')
                                          + u"2025     (Version 5.9.601)"_s);
    // vvdat equals the year end 2025-12-31, which still counts as not preprocessed beyond it, so
    // the form opens once.
    EXPECT_EQ(vorverarbeitung, 1) << "vvdat on the business-year end";
    EXPECT_EQ(app->StartMaske()->cboBuchungsJahr->currentText(), u"2025"_s);

    ASSERT_EQ(waehlen(*app, u"2026"_s), vz::kl::JahreswechselErgebnis::Gewechselt);
    // "dat2026" exists as well, so this proves that the current year is resolved to "dat" and not
    // by its number.
    EXPECT_EQ(ordnerName(), u"dat"_s);
    EXPECT_TRUE(ProjektUmgebung().flag(u"lfdjahr"_s));
    EXPECT_EQ(ProjektUmgebung().text(u"setpath"_s), u"dat\\"_s) << "read afresh from the ini file";
    EXPECT_EQ(ProjektUmgebung().date(u"aktujahr"_s), QDate(2026, 12, 31));
    EXPECT_EQ(ProjektUmgebung().text(u"rechteprog"_s), QString(254, u'2'));
    EXPECT_TRUE(fenster.Ueberschrift().contains(u"Bauhof dat Musterstadt"_s + QString(17, u' ') + u"     (Version"_s));
    // The count stays at 1 although vvdat 2026-03-15 lies before the year end 2026-12-31.
    EXPECT_EQ(vorverarbeitung, 1) << "the current year opens no preprocessing";
    EXPECT_TRUE(gezeigt().isEmpty()) << gezeigt().join(u" | "_s).toStdString();
}

// The other side of the boundary: vvdat 2026-01-02 lies past the year end 2025-12-31, so the
// counter stays at 0.
TEST_P(Wirtschaftsjahr, APastYearPreprocessedBeyondItsEndOpensNoPreprocessing)
{
    jahrAnlegen(u"dat2025"_s, QDate(2025, 12, 31), QDate(2026, 1, 2), {u"MUELLER"_s}, u'1');
    auto app = starten();
    ASSERT_EQ(waehlen(*app, u"2025"_s), vz::kl::JahreswechselErgebnis::Gewechselt);
    EXPECT_EQ(vorverarbeitung, 0);
}

// "dat2025" holds only MEIER, so the repeated login of MUELLER finds no row. The program reports
// it, keeps name and rights '2' from the start, and still completes the switch.
TEST_P(Wirtschaftsjahr, AUserUnknownInThePastYearKeepsHisRights)
{
    jahrAnlegen(u"dat2025"_s, QDate(2025, 12, 31), QDate(2026, 1, 2), {u"MEIER"_s}, u'1');
    auto app = starten();
    ASSERT_EQ(waehlen(*app, u"2025"_s), vz::kl::JahreswechselErgebnis::Gewechselt);
    ASSERT_FALSE(gezeigt().isEmpty());
    EXPECT_EQ(gezeigt().last(), u"Der Benutzer 'MUELLER' existiert im Jahr 2025 nicht!\r Bitte erst anlegen."_s);
    EXPECT_EQ(ProjektUmgebung().text(u"rechteprog"_s), QString(254, u'2'));
    EXPECT_EQ(ProjektUmgebung().text(u"kennwort"_s), u"MUELLER"_s);
    EXPECT_EQ(ordnerName(), u"dat2025"_s) << "the switch goes on";
}

// No user row is created in "dat2025", the situation that brings the message for an ordinary user.
// ADMIN has rights '9', a value this fixture writes nowhere.
TEST_P(Wirtschaftsjahr, TheBuiltInAdministratorSwitchesWithoutTheMessage)
{
    jahrAnlegen(u"dat2025"_s, QDate(2025, 12, 31), QDate(2026, 1, 2), {}, u'1');
    auto app = starten(u"ADMIN"_s);
    ASSERT_EQ(waehlen(*app, u"2025"_s), vz::kl::JahreswechselErgebnis::Gewechselt);
    EXPECT_TRUE(gezeigt().isEmpty()) << gezeigt().join(u" | "_s).toStdString();
    EXPECT_EQ(ProjektUmgebung().text(u"rechteprog"_s), QString(254, u'9'));
}

TEST_P(Wirtschaftsjahr, AYearWhoseFolderWentAwayFallsBackToTheCurrentYearAndNamesNoYear)
{
    // MEIER logged in; the current year's table then loses him
    auto app = starten(u"MEIER"_s);
    // Deleted after the start, so the first login succeeds and the one repeated on "dat" fails.
    // The resulting message is what makes the year text visible.
    sql(u"dat"_s, u"DELETE FROM {gluser} WHERE \"user_nr\" = 'MEIER'"_s);
    ASSERT_EQ(waehlen(*app, u"2024"_s), vz::kl::JahreswechselErgebnis::Gewechselt);
    EXPECT_EQ(ordnerName(), u"dat"_s);
    EXPECT_TRUE(ProjektUmgebung().flag(u"lfdjahr"_s));
    ASSERT_FALSE(gezeigt().isEmpty());
    // The two blanks after "Jahr" are intended: the fallback to "dat" leaves the year text empty.
    EXPECT_EQ(gezeigt().last(), u"Der Benutzer 'MEIER' existiert im Jahr  nicht!\r Bitte erst anlegen."_s);
}

// Takes session, caption and path before the switches and compares them afterwards. The two
// failures differ in their result: NichtGeoeffnet for a folder that cannot be opened, OrdnerFehlt
// when there is no folder to use.
TEST_P(Wirtschaftsjahr, MissingFoldersOrDatabasesChangeNothing)
{
    auto app = starten();
    const auto session = vz::db::currentSession();
    const QString caption = fenster.Ueberschrift();
    const QString setpath = ProjektUmgebung().text(u"setpath"_s);

    // a folder without a database: named, and the program stays on its data
    ASSERT_TRUE(QDir().mkpath(dir().file(u"dat2025"_s)));
    EXPECT_EQ(waehlen(*app, u"2025"_s), vz::kl::JahreswechselErgebnis::NichtGeoeffnet);
    // Has to stop the test on failure, since first() on an empty list is not allowed.
    ASSERT_EQ(gezeigt().size(), 1);
    EXPECT_TRUE(gezeigt().first().startsWith(u"Die Datenbank im Ordner "_s)) << gezeigt().first().toStdString();
    EXPECT_EQ(vz::db::currentSession(), session);
    EXPECT_EQ(ProjektUmgebung().text(u"setpath"_s), setpath);
    EXPECT_EQ(app->StartMaske()->cboBuchungsJahr->currentIndex(), 0) << "the list keeps the year in use";

    // neither the year's folder nor dat: the message, nothing else
    ui.clear();
    // Without "dat" the fallback used for a year lacking its folder has no target either.
    ASSERT_TRUE(QDir(dir().path()).rename(u"dat"_s, u"dat_weg"_s));
    EXPECT_EQ(waehlen(*app, u"2024"_s), vz::kl::JahreswechselErgebnis::OrdnerFehlt);
    EXPECT_EQ(gezeigt(), QStringList{u"Das gewählte Datenverzeichnis ist nicht vorhanden"_s});
    EXPECT_EQ(vz::db::currentSession(), session);
    EXPECT_EQ(fenster.Ueberschrift(), caption);
    EXPECT_EQ(ProjektUmgebung().text(u"setpath"_s), setpath);
    EXPECT_TRUE(ProjektUmgebung().flag(u"lfdjahr"_s));
    EXPECT_EQ(vorverarbeitung, 0);
    // The folder gets its name back before the installation is taken down.
    ASSERT_TRUE(QDir(dir().path()).rename(u"dat_weg"_s, u"dat"_s));
}

// "dat2025" is created without the column wart.perswart, which makes its data older than the
// program. Choosing it ends the program: the toolbar instance, 1 after a start, is gone.
TEST_P(Wirtschaftsjahr, DataOlderThanTheProgramEndIt)
{
    jahrAnlegen(u"dat2025"_s, QDate(2025, 12, 31), QDate(2026, 1, 2), {u"MUELLER"_s}, u'1', u"wart.perswart"_s);
    auto app = starten();
    EXPECT_EQ(waehlen(*app, u"2025"_s), vz::kl::JahreswechselErgebnis::ProgrammEnde);
    EXPECT_TRUE(app->beendetDurchJahreswechsel());
    ASSERT_FALSE(gezeigt().isEmpty());
    EXPECT_TRUE(gezeigt().last().startsWith(u"Diese Programmversion ist mit dem Datenstand nicht kompatibel."_s));
    EXPECT_FALSE(glShutdownInstalliert());
    EXPECT_EQ(app->nInstanz(u"tbStandardVazido"_s), 0) << "the program has ended";
}

TEST_P(Wirtschaftsjahr, TheStandardToolbarOpensItsFormsByNameAndLeavesTheProgramWhenNoFormIsOpen)
{
    auto app = starten();
    tbbasis *tb = app->toolbar(u"tbStandardVazido"_s);
    ASSERT_NE(tb, nullptr);
    QVariantList kennzahl;
    // Replaces the form by a recorder of its arguments. It refers to a local variable, so it is
    // unregistered before the test ends.
    vz::kl::formAnmelden(u"vekennzahl"_s, [&](const QVariantList &a) { kennzahl = a; });
    tb->knopf(u"CmdKennzahl"_s)->click();
    EXPECT_EQ(kennzahl, QVariantList{u"K"_s}) << "the key figures of the current business year";
    vz::kl::formAnmelden(u"vekennzahl"_s, {});
    QString recherche;
    torechAnmelden(); // as the desktop programs enter it
    // The runner's handler receives the real form that torechAnmelden entered, and notes its
    // caption as proof that it opened.
    runner.onForm(u"torech"_s, [&](vz::ui::Form &f) { recherche = f.caption(); });
    tb->knopf(u"cmdRecherche"_s)->click();
    EXPECT_EQ(recherche, u"Recherche"_s) << "the order research opens";
    vz::kl::formAnmelden(u"torech"_s, {});
    vz::kl::formAnmelden(u"torechgr"_s, {});
    tb->knopf(u"Cmdbutton1"_s)->click();
    // "vetodo" is not entered in the table of forms, so the button answers with the message.
    // Comparing the whole list also shows that the two earlier clicks raised no box.
    EXPECT_EQ(gezeigt(), (QStringList{u"Die Maske „vetodo“ ist in dieser Version noch nicht enthalten."_s}));
    EXPECT_FALSE(tb->knopf(u"CmdDMS"_s)->isEnabled()) << "not installation 106";
    ui.clear();
    // The answer must be set before the click that asks the question; No leaves the toolbar
    // instance in place.
    ui.answer(vz::ui::Answer::No);
    tb->knopf(u"Cmdverlassen1"_s)->click();
    EXPECT_EQ(gezeigt(), QStringList{u"Wollen Sie das Programm verlassen ?"_s});
    EXPECT_EQ(app->nInstanz(u"tbStandardVazido"_s), 1);
}

// Each test above runs once per engine, with the engine's name as suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Wirtschaftsjahr, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
