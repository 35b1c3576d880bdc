// The system program's application object on a local installation, on both
// engines: the start shows the system start mask with the installation and
// the user, the forms of the system program are in the table of forms, and the
// business-year switch of the mask keeps the logged-in user and his rights,
// whatever the chosen year's user table holds, and never opens the time
// preprocessing.
#include "forms/shell/glpswd.h"
#include "tests/anwendung/programmetest.h"
#include "forms/shell/systemmaske.h"
#include "anwendung/projektapplikationsystem.h"
#include "klassen/glgetlab/labels.h"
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
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the system program's application object on a temporary installation and checks that its
// business-year switch changes the data while the login stays as it was. SetUp fills "dat",
// jahrAnlegen adds a past year with rights that differ from the current ones, starten logs MUELLER
// in, and waehlen picks the year on the system mask. Outcomes are read from the global
// ProjektUmgebung, the window caption and the recorded boxes. The form table and the program name
// are global too, so TearDown resets them before the installation goes.
class Systemprogramm : public ::testing::TestWithParam<vz::db::Engine>, protected vz::test::ProgrammTest {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        inst = std::make_unique<vz::test::Installation>(GetParam());
        einrichten(*inst);
        cExe = u"VR_SYSTEM"_s;
        setDatenbankUpdateFunktion([](const std::shared_ptr<vz::db::Database> &) { return true; });
        inst->anlegen({u"screencaptionsystem=KORVA System"_s});
        // Entered before jahrAnlegen runs, which would otherwise create a folder for "dat".
        m_dbs.insert(u"dat"_s, inst->dat());
        jahrAnlegen(u"dat"_s, QDate(2026, 12, 31), QDate(2026, 3, 15), u"MUELLER"_s, u'2');
        sql(u"dat"_s, u"INSERT INTO {jaab} (\"jahr\", \"funktion\") VALUES (2025, '001'), (2024, '001')"_s);
        // Here the counter serves to prove an absence: the tests expect it to stay at 0 after a
        // switch.
        vz::kl::formAnmelden(u"vepevove"_s, [this](const QVariantList &) { ++vorverarbeitung; });
    }

    void TearDown() override
    {
        // Removes the function that captured this fixture from the table of forms.
        vz::kl::formAnmelden(u"vepevove"_s, {});
        aufraeumen();
        cExe.clear();
        m_dbs.clear();
        inst.reset();
    }

    // The data folder of a business year with its installation record and
    // one user (password "GEHEIM", program rights all `recht`).
    void jahrAnlegen(const QString &ordner, const QDate &jaabdatum, const QDate &vvdat, const QString &benutzer,
                     QChar recht)
    {
        // Creates the folder on first use; later calls for the same name only write to it.
        if (!m_dbs.contains(ordner))
            m_dbs.insert(ordner, inst->datenordner(ordner));
        sql(ordner,
            u"UPDATE {info} SET \"name1\" = ?, \"name2\" = ?, \"version\" = ?, \"jaabdatum\" = ?, \"vvdat\" = ?"_s,
            {u"Bauhof "_s + ordner, u"Musterstadt"_s, u"5.9.601"_s, jaabdatum, vvdat});
        // The folder name goes into name2, so the user label tells which table it was read from.
        // The rights are `recht` repeated 254 times.
        sql(ordner,
            u"INSERT INTO {gluser} (\"user_nr\", \"passwort\", \"rechteprog\", \"anrede\", \"name1\", \"name2\") "
            "VALUES (?, ?, ?, ?, ?, ?)"_s,
            {benutzer, vz::hashPassword(u"GEHEIM"_s), QString(254, recht), u"Herr"_s, u"Müller"_s, ordner});
    }

    void sql(const QString &ordner, const QString &statement, const QVariantList &werte = {})
    {
        // The folder must already be in the map, because value() gives a null pointer for an
        // unknown name.
        vz::test::Installation::sql(m_dbs.value(ordner), statement, werte);
    }

    // The program started and MUELLER logged in through the login form.
    std::unique_ptr<projektapplikationsystem> starten()
    {
        auto app = std::make_unique<projektapplikationsystem>(&fenster);
        if (!app->Init(u"SYS"_s)) {
            // A function with a return value cannot use ASSERT, so the failure is recorded and the
            // object is returned without a start.
            ADD_FAILURE() << "Init";
            return app;
        }
        anmelden(u"MUELLER"_s, u"GEHEIM"_s);
        EXPECT_TRUE(app->Starten());
        EXPECT_NE(app->SystemMaske(), nullptr);
        // Clears the boxes of the start, so that an empty gezeigt() later speaks for the switch
        // alone.
        ui.clear();
        return app;
    }

    vz::kl::JahreswechselErgebnis waehlen(projektapplikationsystem &app, const QString &jahr)
    {
        cbobuchungsjahr *cbo = app.SystemMaske()->cboBuchungsJahr;
        // A year that is not in the list gives -1 and is reported by the check that follows.
        const int i = cbo->findText(jahr);
        EXPECT_GE(i, 0) << jahr.toStdString();
        return cbo->waehlen(i);
    }

    QStringList gezeigt() const { return boxen(); }

    std::unique_ptr<vz::test::Installation> inst;
    hauptfenster fenster;
    int vorverarbeitung = 0;

private:
    QMap<QString, std::shared_ptr<vz::db::Database>> m_dbs;
};

} // namespace

// Besides the labels this checks that the main program's mask is absent and that the forms of the
// system program can be found in the table without the test entering them.
TEST_P(Systemprogramm, TheStartShowsTheSystemMaskWithTheInstallationAndTheUser)
{
    auto app = starten();
    systemmaske *m = app->SystemMaske();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(app->StartMaske(), nullptr) << "not the main start mask";
    EXPECT_EQ(fenster.centralWidget(), m);
    EXPECT_EQ(app->cprogramm, u"SYS"_s);
    EXPECT_EQ(app->menu, u"STARTSYS"_s);
    EXPECT_EQ(m->labKopf->caption(), u"Bauhof dat Musterstadt"_s);
    // The label is built as salutation, name2, name1, which gives "Herr dat Müller" for the row of
    // SetUp.
    EXPECT_EQ(m->labUser->caption(), u"Herr dat Müller"_s);
    // Compares the first nine characters, the length of "vr_system", and leaves the rest of the
    // help path open.
    EXPECT_EQ(ProjektUmgebung().text(u"sethelp"_s).left(9), u"vr_system"_s);
    EXPECT_TRUE(vz::kl::formAngemeldet(u"stuserue"_s));
    EXPECT_TRUE(vz::kl::formAngemeldet(u"syoption"_s));
    QStringList jahre;
    for (int i = 0; i < m->cboBuchungsJahr->count(); ++i)
        jahre << m->cboBuchungsJahr->itemText(i);
    EXPECT_EQ(jahre, (QStringList{u"2026"_s, u"2025"_s, u"2024"_s}));
    EXPECT_TRUE(m->cboBuchungsJahr->isEnabled());
}

// "dat2025" knows only ANDERER. In the main program a user missing there brings a message; here no
// box may appear, and name and rights must stay as they were at the start.
TEST_P(Systemprogramm, APastYearKeepsTheUserAndHisRightsAndNeverPreprocesses)
{
    // in 2025 the logged-in user does not exist; its vvdat is the year's end
    jahrAnlegen(u"dat2025"_s, QDate(2025, 12, 31), QDate(2025, 12, 31), u"ANDERER"_s, u'1');
    auto app = starten();
    const QString rechte = ProjektUmgebung().text(u"rechteprog"_s);
    EXPECT_EQ(rechte, QString(254, u'2'));

    ASSERT_EQ(waehlen(*app, u"2025"_s), vz::kl::JahreswechselErgebnis::Gewechselt);
    EXPECT_EQ(ordnerName(), u"dat2025"_s);
    EXPECT_TRUE(gezeigt().isEmpty()) << gezeigt().join(u'|').toStdString();
    EXPECT_EQ(ProjektUmgebung().text(u"kennwort"_s), u"MUELLER"_s);
    EXPECT_EQ(ProjektUmgebung().text(u"rechteprog"_s), rechte) << "the user keeps his rights";
    EXPECT_EQ(ProjektUmgebung().date(u"aktujahr"_s), QDate(2025, 12, 31));
    EXPECT_EQ(vorverarbeitung, 0) << "the system program never preprocesses";
    // vvdat equals the year end 2025-12-31, so the year counts as fully preprocessed and the flag
    // is off.
    EXPECT_FALSE(ProjektUmgebung().flag(u"lfdjahr"_s)) << "preprocessed up to the year's end";
    EXPECT_EQ(app->SystemMaske()->cboBuchungsJahr->currentText(), u"2025"_s);
    EXPECT_TRUE(fenster.Ueberschrift().contains(u"2025"_s));

    // back to the current year
    ASSERT_EQ(waehlen(*app, u"2026"_s), vz::kl::JahreswechselErgebnis::Gewechselt);
    EXPECT_EQ(ordnerName(), u"dat"_s);
    // The flag stays off on the way back, although vvdat of "dat", 2026-03-15, lies before its
    // year end; the main program's test expects it on at this point.
    EXPECT_FALSE(ProjektUmgebung().flag(u"lfdjahr"_s));
    EXPECT_EQ(ProjektUmgebung().date(u"aktujahr"_s), QDate(2026, 12, 31));
    EXPECT_EQ(ProjektUmgebung().text(u"rechteprog"_s), rechte);
}

// With vvdat 2025-06-30 before the year end 2025-12-31 the flag is set even for a past year, and
// the preprocessing form still does not open.
TEST_P(Systemprogramm, APastYearPreprocessedOnlyBeforeItsEndSetsTheCurrentYearFlag)
{
    jahrAnlegen(u"dat2025"_s, QDate(2025, 12, 31), QDate(2025, 6, 30), u"MUELLER"_s, u'1');
    auto app = starten();
    ASSERT_EQ(waehlen(*app, u"2025"_s), vz::kl::JahreswechselErgebnis::Gewechselt);
    EXPECT_TRUE(ProjektUmgebung().flag(u"lfdjahr"_s));
    EXPECT_EQ(vorverarbeitung, 0);
    // MUELLER exists in "dat2025" with rights '1', so keeping '2' shows that the chosen year's
    // user row is not taken over.
    EXPECT_EQ(ProjektUmgebung().text(u"rechteprog"_s), QString(254, u'2')) << "no second login";
}

// 2024 is listed through its jaab row but has no folder. The result is still Gewechselt, so the
// open folder has to be checked separately.
TEST_P(Systemprogramm, AYearWithoutItsFolderStaysOnTheCurrentData)
{
    auto app = starten();
    EXPECT_EQ(waehlen(*app, u"2024"_s), vz::kl::JahreswechselErgebnis::Gewechselt)
        << "without dat2024 the year's choice takes dat";
    EXPECT_EQ(ordnerName(), u"dat"_s);
}

// Runs each test of the fixture on both engines and names it after the engine.
INSTANTIATE_TEST_SUITE_P(Engines, Systemprogramm, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
