// Start-up of the application objects on a local installation: settings,
// database, schema update, installation record, login and leaving.
#include "forms/shell/glpswd.h"
#include "forms/shell/hauptmenue.h"
#include "anwendung/projektapplikation.h"
#include "platform/core/cp1252.h"
#include "platform/core/password.h"
#include "platform/db/alter.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Starts the application objects inside a temporary folder that serves as the installation, with
// scripted message boxes and forms in place of a user. The usual path is to write KORVA.INI and
// the database, construct the application, call Init, then Starten for the login alone or Do for
// the whole run, and compare boxes, forms and settings afterwards. Forms and answers have to be
// queued before the call that needs them, because they are consumed inside it. The program name,
// current folder, update function, session and settings are process-wide, so SetUp and TearDown
// put them in a known state around the tests of this fixture. The plain tests at the end check INI
// rewriting and database configuration without an application object.
class Anwendung : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorher = QDir::currentPath();
        // KORVA.INI, dat and setini are opened by relative names throughout, so this line is what
        // directs them into the temporary folder.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        ui.install();
        runner.install();
        text.install();
        // The planning program is the default. A test for the main program has to set VR_START
        // itself before it constructs its application object.
        cExe = u"VR_PLANUNG"_s;
        setDatenbankUpdateFunktion({});
    }
    void TearDown() override
    {
        // A test may have installed a lambda that captures its local counter by reference. Those
        // locals are already gone here, so the function must be dropped before anything can call
        // it again.
        setDatenbankUpdateFunktion({});
        glSetProgrammEnde({});
        vz::db::setCurrentSession(nullptr);
        setProjektUmgebung(nullptr);
        // The process has to leave the temporary folder before the member `dir` is destroyed,
        // which happens after TearDown.
        QDir::setCurrent(m_vorher);
    }

    // A local installation as the installer makes it: KORVA.INI with the
    // administrator ADMIN / GEHEIM and the database in dat/.
    void installieren(const QStringList &weitereZeilen = {})
    {
        // The five lines up to standardpasswort hold the indexes 0 to 4, so the extra lines start
        // at index 5; the first-install test counts on these positions. The password is stored as
        // a hash, while the tests type the plain GEHEIM.
        QString ini = u"[Vazido]\r\nsetpath=dat\\\r\ndatenpfad=.\\\r\nstandardkennwort=ADMIN\r\nstandardpasswort="_s
            + vz::hashPassword(u"GEHEIM"_s) + u"\r\n"_s;
        for (const QString &z : weitereZeilen)
            ini += z + u"\r\n"_s;
        schreiben(u"KORVA.INI"_s, ini);
        ASSERT_TRUE(QDir().mkpath(u"dat"_s));
        vz::db::DatabaseConfig config;
        config.dataFolder = QDir::current().filePath(u"dat"_s);
        // Create makes the database, and vazidoCreateDatabase then fills it. The handle is kept in
        // m_db so that sql() and the tests can open sessions of their own beside the
        // application's.
        auto db = vz::db::Database::open(config, vz::db::OpenMode::Create);
        ASSERT_TRUE(db.ok()) << db.error().text.toStdString();
        const vz::db::Status s = vazidoCreateDatabase(**db);
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
        m_db = *db;
    }

    // A statement on the installation's database.
    void sql(const QString &statement, const QVariantList &werte = {})
    {
        auto s = vz::db::Session::create(m_db);
        ASSERT_TRUE(s.ok());
        // The values are bound to the question marks in order, so a list passed by a caller must
        // follow the order of its columns.
        auto r = (*s)->execute(vz::db::Query(statement, werte));
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    }

    // Truncates first, so a second call replaces the file instead of leaving the tail of a longer
    // one. The text goes out as Windows-1252, the encoding of the INI file.
    static void schreiben(const QString &name, const QString &text)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(vz::toCp1252(text));
    }

    // The login form answered with a user id and password.
    void anmelden(const QString &kennwort, const QString &passwort)
    {
        // Only registers the answer; the lambda runs later, when Starten or Do opens the form. It
        // captures by value because this function's arguments may be gone by then. One call
        // answers one opening of the form, so three wrong attempts need three calls.
        runner.onForm(u"glpswd"_s, [=](vz::ui::Form &f) {
            auto &form = static_cast<glpswd &>(f);
            form.getKennwort->setText(kennwort);
            form.getPasswort->setText(passwort);
            form.Weiter();
        });
    }

    // Texts of the message boxes in the order they appeared. Comparing the whole list also catches
    // a box that nobody expected.
    QStringList boxen() const
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out.append(s.box.text);
        return out;
    }

    // Members are destroyed in reverse order, so being first here keeps the folder object alive
    // until m_db has let go of the database in it.
    vz::test::TempDir dir;
    vz::ui::ScriptedInteraction ui;
    vz::ui::ScriptedFormRunner runner;
    vz::ui::RecordingTransientText text;
    std::shared_ptr<vz::db::Database> m_db;

private:
    QString m_vorher;
};

TEST_F(Anwendung, AFreshInstallationStartsAndTheAdministratorLogsInThroughTheForm)
{
    installieren();
    // Declared outside the inner block because the application holds a pointer to the window and
    // must go first.
    hauptfenster fenster;
    {
        // The block ends the application's life before the test does, so that the check of the
        // current session below sees the effect of its destructor.
        projektapplikationplanung app(&fenster);
        ASSERT_TRUE(app.Init());
        EXPECT_FALSE(app.inipfad.has_value()) << "no tenant list: no tenant folder";
        EXPECT_EQ(app.cprogramm, u"HAUPT"_s);
        anmelden(u"ADMIN"_s, u"GEHEIM"_s);
        ASSERT_TRUE(app.Starten());
        EXPECT_TRUE(app.angemeldet());
        EXPECT_EQ(ProjektUmgebung().text(u"user_nr"_s), u"*"_s);
        EXPECT_EQ(ProjektUmgebung().text(u"rechteprog"_s), QString(254, u'9'));
        // The five blanks follow the program name directly. With an installation name, a dash and
        // that name would stand between them, as the main program's caption shows in a later test.
        EXPECT_TRUE(fenster.Ueberschrift().startsWith(u"KORVA Vazido Planung     (Version "_s))
            << "no name yet: " << fenster.Ueberschrift().toStdString();
        EXPECT_EQ(ProjektUmgebung().text(u"sethelp"_s), u"vr_planung.chm"_s);
        EXPECT_EQ(app.menu, u"START_PLANUNG"_s);
        EXPECT_EQ(app.nInstanz(u"tbStandard"_s), 1);
        EXPECT_TRUE(app.cdatabase.endsWith(u"/dat/vazido.db"_s)) << app.cdatabase.toStdString();
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    }
    EXPECT_EQ(vz::db::currentSession(), nullptr) << "the application object closes its database";
}

TEST_F(Anwendung, AHandedOverPairRunsTheEventLoopUntilTheQuestionIsAnsweredYes)
{
    installieren();
    hauptfenster fenster;
    projektapplikationplanung app(&fenster);
    ASSERT_TRUE(app.Init());
    bool gefragtImLauf = false;
    // Answers are used up in the order queued: No meets the first close and Yes the second.
    ui.answer(vz::ui::Answer::No);
    ui.answer(vz::ui::Answer::Yes);
    // A zero timer fires only once an event loop runs, so this code executes inside Do. The flag
    // gefragtImLauf starts as false and therefore also proves that the lambda ran at all.
    QTimer::singleShot(0, [&] {
        gefragtImLauf = app.laeuft();
        EXPECT_FALSE(fenster.close()) << "No: the window stays";
        EXPECT_TRUE(app.laeuft());
        fenster.close(); // Yes
    });
    EXPECT_TRUE(app.Do(LoginUebergabe{u"ADMIN"_s, u"GEHEIM"_s}));
    EXPECT_TRUE(gefragtImLauf);
    EXPECT_TRUE(runner.runs().isEmpty()) << "no login form with a handed-over pair";
    // The same question twice, once for each attempt to close the window.
    EXPECT_EQ(boxen(), (QStringList{u"Wollen Sie das Programm verlassen ?"_s, u"Wollen Sie das Programm verlassen ?"_s}));
    EXPECT_FALSE(glShutdownInstalliert());
    EXPECT_EQ(app.nInstanz(u"tbStandard"_s), 0) << "the standard toolbar is released";
}

// Keys typed into a field, one press and release each.
void tippen(QLineEdit *feld, const QString &text)
{
    feld->setFocus();
    for (const QChar c : text) {
        // For letters and digits the Qt key code equals the character code of the upper-case form,
        // so 'a' gives 0x41, which is Qt::Key_A. The text argument keeps the character as typed.
        // Characters without this equality would need a mapping.
        const auto taste = static_cast<Qt::Key>(c.toUpper().unicode());
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, QString(c));
        // sendEvent delivers before it returns, which is why the event may live on the stack;
        // postEvent would need one on the heap.
        QApplication::sendEvent(feld, &druck);
        QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, QString(c));
        QApplication::sendEvent(feld, &los);
    }
}

TEST_F(Anwendung, AFreshInstallationStartsOnScreenTheAdministratorTypesHisPasswordAndLeavesNormally)
{
    // the installation exactly as the installer makes it: a random
    // administrator, a ten-character upper-case password stored as a hash
    const QString id = u"ADM"_s + vz::randomPassword(5).toUpper();
    // Upper-casing happens before hashing, so the hash belongs to exactly the text that is typed
    // into the form later.
    const QString passwort = vz::randomPassword(10).toUpper();
    schreiben(u"KORVA.INI"_s, u"[Vazido]\r\n; lokale Installation mit eingebetteter Datenbank\r\nsetpath=dat\\\r\n"
                              "datenpfad=.\\\r\nstandardkennwort="_s
                                  + id + u"\r\nstandardpasswort="_s + vz::hashPassword(passwort) + u"\r\n"_s);
    ASSERT_TRUE(QFile::setPermissions(u"KORVA.INI"_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QDir().mkpath(u"dat"_s));
    // Kept outside the block because the end of the test opens the same database again to read the
    // recorded version. The handle made inside the block is released before the application
    // starts.
    vz::db::DatabaseConfig config;
    {
        config.engine = vz::db::Engine::Sqlite;
        config.dataFolder = QDir::current().filePath(u"dat"_s);
        auto db = vz::db::Database::open(config, vz::db::OpenMode::Create);
        ASSERT_TRUE(db.ok()) << db.error().text.toStdString();
        const vz::db::Status s = vazidoCreateDatabase(**db);
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    }
    // The later comparison with the field's text is meant to show that ten characters fit, so the
    // length itself is pinned here.
    ASSERT_EQ(passwort.size(), 10);

    // the planning program's start with the widget form runner
    vz::ui::WidgetFormRunner formen;
    // Replaces the scripted runner of SetUp with real widgets. The runner is a local object, so
    // the scripted one has to be put back before this function ends.
    vz::ui::setFormRunner(&formen);
    hauptfenster fenster;
    fenster.show();
    projektapplikationplanung app(&fenster);
    ASSERT_TRUE(app.Init(u"START"_s));

    int schritt = 0; // 0 the login form is awaited, 1 the main loop, 2 left
    QString getippt, ueberschrift;
    vz::ui::MessageBox info;
    QStringList fremdeFormen;
    bool verlassen = false;
    QElapsedTimer uhr;
    uhr.start();
    QTimer takt;
    // Do blocks until the program is left, so the user has to be played from a timer that ticks in
    // the dialog's loop as well as in the main loop. A tick handles at most one dialog or one step
    // and then returns.
    QObject::connect(&takt, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            auto *form = qobject_cast<glpswd *>(dialog);
            // Only the first login form is filled in. Should the password be refused and the form
            // appear again, schritt is already 1, and the form is recorded below as unexpected and
            // rejected.
            if (form && schritt == 0) {
                tippen(form->getKennwort, id);
                tippen(form->getPasswort, passwort);
                // Read back before the click, while the form still exists. A field with a smaller
                // length limit would return fewer than the ten typed characters.
                getippt = form->getPasswort->text();
                // Advanced before the click, so a tick that arrives while the click is being
                // processed cannot type a second time.
                schritt = 1;
                form->butWeiter->click();
                return;
            }
            // An unexpected dialog is noted for the final check and closed, since it would
            // otherwise block the start until the time limit.
            fremdeFormen.append(dialog->objectName() + u'/' + dialog->windowTitle());
            dialog->reject();
            return;
        }
        // schritt alone is not enough: after the click the start still has work to do, and
        // laeuft() turns true only with the main loop.
        if (schritt == 1 && app.laeuft()) {
            ueberschrift = fenster.Ueberschrift();
            QMenu hilfe;
            // The entry is added to a throwaway menu and triggered directly, so no popup has to be
            // opened. Its message box goes to the scripted `ui`, from which the text is read back.
            barInfo(&hilfe)->trigger();
            if (!ui.shown().isEmpty())
                info = ui.shown().last().box;
            // The answer must be queued before glShutdown, which asks the question while it runs.
            ui.answer(vz::ui::Answer::Yes);
            schritt = 2;
            verlassen = glShutdown();
            takt.stop();
            return;
        }
        // After a minute without reaching the end, the failure is recorded and a running main loop
        // is shut down, so that Do returns and the test reports instead of hanging.
        if (uhr.elapsed() > 60000) {
            ADD_FAILURE() << "the start did not get on (step " << schritt << ")";
            takt.stop();
            ui.answer(vz::ui::Answer::Yes);
            if (app.laeuft())
                glShutdown();
        }
    });
    takt.start(10);
    const int rc = app.Do() ? 0 : 1;
    takt.stop();
    // Restored before the checks, while `formen` is still alive.
    vz::ui::setFormRunner(&runner);

    EXPECT_EQ(rc, 0) << "a normal end";
    EXPECT_EQ(schritt, 2);
    EXPECT_EQ(getippt, passwort) << "the whole password fits the form's field";
    EXPECT_TRUE(fremdeFormen.isEmpty()) << fremdeFormen.join(u" | "_s).toStdString();
    EXPECT_TRUE(app.angemeldet());
    EXPECT_EQ(ProjektUmgebung().text(u"kennwort"_s), id);
    EXPECT_EQ(ProjektUmgebung().text(u"user_nr"_s), u"*"_s) << "the built-in administrator";
    // the version the start-up's schema update recorded in the installation record
    QString version;
    {
        // Existing rather than Create, so the check reads the database the program used.
        auto db = vz::db::Database::open(config, vz::db::OpenMode::Existing);
        ASSERT_TRUE(db.ok()) << db.error().text.toStdString();
        auto session = vz::db::Session::create(*db);
        ASSERT_TRUE(session.ok());
        auto r = (*session)->query(vz::db::Query(u"SELECT \"version\" FROM {info}"_s));
        ASSERT_TRUE(r.ok() && r->rows.size() == 1);
        version = r->rows.front().value(0).toString();
    }
    // Without this check an empty version would give a caption with empty brackets on both sides
    // of the comparison, and the test would pass without proving anything.
    EXPECT_FALSE(projektapplikationbasis::programmVersion(version).trimmed().isEmpty());
    // the installation has no name yet: no dash and no blanks for it
    const QString erwartet = u"KORVA Vazido Planung     (Version "_s + projektapplikationbasis::programmVersion(version)
        + u')';
    EXPECT_EQ(ueberschrift.toStdString(), erwartet.toStdString());
    EXPECT_EQ(info.title, u"Info"_s);
    EXPECT_TRUE(info.text.startsWith(erwartet + u'\r')) << info.text.toStdString();
    EXPECT_TRUE(verlassen);
    // Exactly two boxes, the info and the question on leaving; login and schema update therefore
    // raised none.
    EXPECT_EQ(boxen(), (QStringList{info.text, u"Wollen Sie das Programm verlassen ?"_s}));
    EXPECT_FALSE(glShutdownInstalliert());
    EXPECT_FALSE(app.laeuft());
}

TEST_F(Anwendung, AMissingIniFileEndsBeforeAnythingElse)
{
    // installieren() is left out on purpose, so the current folder holds no INI file.
    hauptfenster fenster;
    projektapplikationplanung app(&fenster);
    EXPECT_FALSE(app.Init());
    EXPECT_EQ(app.ProjektUmgebung(), nullptr);
    // Upper-cased first, so the test fixes the name of the file but not its spelling.
    EXPECT_EQ(app.fehlendeIni().toUpper(), u"KORVA.INI"_s);
    EXPECT_FALSE(app.Do());
    EXPECT_TRUE(runner.runs().isEmpty());
}

TEST_F(Anwendung, EveryStartClearsThePdfFilesOfEarlierRuns)
{
    // What the report forms' PDF button left in the user's own folder of an
    // earlier run goes when a program starts, however its start ends.
    const QString tmp = dir.file(u"tmp"_s);
    ASSERT_TRUE(QDir().mkpath(tmp));
    // The folder name carries the user's number, for example vazido-1000-abc123 for user 1000,
    // which marks it as this user's own.
    const QString frueher = tmp + u"/vazido-%1-abc123"_s.arg(::getuid());
    ASSERT_TRUE(QDir().mkpath(frueher));
    // The helper takes a path relative to the temporary folder, hence the conversion from the
    // absolute one.
    dir.write(QDir(dir.path()).relativeFilePath(frueher) + u"/liste_09_00_00_01.pdf"_s, "%PDF");
    // Set before the application object exists, so the clearing finds this folder whether it
    // happens on construction or in Do.
    qputenv("TMP", tmp.toLocal8Bit());
    hauptfenster fenster;
    projektapplikationplanung app(&fenster);
    // There is no INI file and Init is not called, so the start fails; the old folder has to be
    // gone all the same.
    EXPECT_FALSE(app.Do());
    qunsetenv("TMP");
    EXPECT_FALSE(QFileInfo::exists(frueher));
}

TEST_F(Anwendung, WrongPasswordsKeepAskingAndCancellingEndsTheStart)
{
    installieren();
    projektapplikationplanung app;
    ASSERT_TRUE(app.Init());
    for (int i = 0; i < 3; ++i)
        anmelden(u"ADMIN"_s, u"FALSCH"_s);
    // Queued after the three wrong attempts, so it answers the fourth opening of the form. The
    // wrong password alone never ends the loop here.
    runner.onForm(u"glpswd"_s, [](vz::ui::Form &f) { static_cast<glpswd &>(f).Abbrechen(); });
    EXPECT_FALSE(app.Do());
    // Three refused attempts plus the cancelled one. Cancelling adds no box, which is why the next
    // check expects three texts and not four.
    EXPECT_EQ(runner.runs().size(), 4);
    EXPECT_EQ(boxen(), QStringList(3, u"Falsches Kennwort!"_s));
    EXPECT_FALSE(app.angemeldet());
    EXPECT_FALSE(glShutdownInstalliert()) << "nobody logged in: the handler is gone";
    EXPECT_TRUE(app.menu.isEmpty()) << "no menu without a user";
}

TEST_F(Anwendung, AnIncompleteSchemaUpdateEndsTheStartBeforeTheLogin)
{
    installieren();
    projektapplikationplanung app;
    ASSERT_TRUE(app.Init());
    int aufrufe = 0;
    // Stands in for the real schema update and reports failure. The counter tells a start stopped
    // by the update from one that never reached it.
    setDatenbankUpdateFunktion([&](const std::shared_ptr<vz::db::Database> &) {
        ++aufrufe;
        return false;
    });
    EXPECT_FALSE(app.Do());
    EXPECT_EQ(aufrufe, 1);
    EXPECT_TRUE(runner.runs().isEmpty()) << "no login after a failed update";
}

TEST_F(Anwendung, AMissingDatabaseIsReportedAndEndsTheStart)
{
    // Names a folder that does not exist and has no section line; Init still succeeds, so the
    // error can only come from opening the database in Do.
    schreiben(u"KORVA.INI"_s, u"setpath=leer\\\r\n"_s);
    projektapplikationplanung app;
    ASSERT_TRUE(app.Init());
    EXPECT_FALSE(app.Do());
    ASSERT_EQ(boxen().size(), 1) << boxen().join(u" | "_s).toStdString() << ui.notices().join(u" | "_s).toStdString();
    EXPECT_TRUE(boxen().first().startsWith(u"Die Datenbank im Ordner "_s));
    // The INI value ends in a backslash, but the message shows the folder with a forward slash.
    EXPECT_TRUE(boxen().first().contains(u"leer/ kann nicht geöffnet werden.\r"_s))
        << boxen().first().toStdString();
    EXPECT_TRUE(QDir(u"leer"_s).isEmpty() || !QDir(u"leer"_s).exists()) << "nothing is created";
}

TEST_F(Anwendung, InstallationValuesGoIntoTheSettingsInEachProgramsOrder)
{
    installieren();
    // The memo column `mini` holds INI-style lines whose values differ from those in the table's
    // own columns. Each result below therefore tells which of the two sources won: postal code
    // 12345 comes from the column, 99999 from the memo.
    sql(u"UPDATE {info} SET \"plz\" = ?, \"vvdat\" = ?, \"euro\" = ?, \"bvondatum\" = ?, \"jaabdatum\" = ?, "
        "\"name1\" = ?, \"name2\" = ?, \"mini\" = ?"_s,
        {12345, QDate(2026, 3, 1), 1.95583, QDate(2026, 1, 1), QDate(2024, 2, 29), u"Bauhof  "_s, u" Musterstadt"_s,
         u"plz=99999\r\nvvdat=02.02.2026\r\neuro=2\r\nbuchungsperiode=01.02.2026\r\n"_s});

    {
        SCOPED_TRACE("planning: the memo overrides the four");
        projektapplikationplanung app;
        ASSERT_TRUE(app.Init());
        anmelden(u"ADMIN"_s, u"GEHEIM"_s);
        ASSERT_TRUE(app.Starten());
        const projektumgebung &env = ProjektUmgebung();
        EXPECT_EQ(env.text(u"plz"_s), u"99999"_s);
        EXPECT_EQ(env.text(u"vvdat"_s), u"02.02.2026"_s);
        EXPECT_EQ(env.text(u"euro"_s), u"2"_s);
        EXPECT_EQ(env.text(u"buchungsperiode"_s), u"01.02.2026"_s);
        EXPECT_EQ(env.date(u"aktujahr"_s), QDate(2024, 2, 29));
        // One year before 29 February 2024 would be a day that 2023 does not have, so the result
        // falls back to the 28th.
        EXPECT_EQ(env.date(u"vorjahr"_s), QDate(2023, 2, 28));
        // The stored parts are "Bauhof" with trailing blanks and "Musterstadt" with a leading one;
        // they are trimmed and joined by a single blank.
        EXPECT_EQ(app.labKopf, u"Bauhof Musterstadt"_s);
        EXPECT_EQ(app.labUser, QString()) << "the administrator has no name";
    }
    {
        SCOPED_TRACE("main program: only the postal code comes from the memo");
        // Has to change before the object below is constructed. The planning application of the
        // block above has been destroyed by now, so the two never share the settings.
        cExe = u"VR_START"_s;
        projektapplikation app;
        ASSERT_TRUE(app.Init());
        // An optional that holds an empty text, unlike the planning program, whose inipfad holds
        // no value at all.
        EXPECT_EQ(app.inipfad, std::optional<QString>(QString())) << "the main program: empty text";
        anmelden(u"ADMIN"_s, u"GEHEIM"_s);
        ASSERT_TRUE(app.Starten());
        const projektumgebung &env = ProjektUmgebung();
        EXPECT_EQ(env.text(u"plz"_s), u"99999"_s);
        // The column's date, not the memo's 02.02.2026; the euro rate and the booking period below
        // follow the same rule.
        EXPECT_EQ(env.date(u"vvdat"_s), QDate(2026, 3, 1));
        EXPECT_DOUBLE_EQ(env.number(u"euro"_s), 1.95583);
        EXPECT_EQ(env.date(u"buchungsperiode"_s), QDate(2026, 1, 1));
        EXPECT_EQ(env.text(u"mwst"_s), u"0         "_s) << "an empty VAT code is filled";
        EXPECT_EQ(env.value(u"eingeloggt"_s), QVariant(true));
        EXPECT_EQ(app.menu, u"START"_s);
        EXPECT_EQ(app.nInstanz(u"tbStandardVazido"_s), 1);
        EXPECT_TRUE(app.caption().startsWith(u"KORVA Vazido - Bauhof Musterstadt     (Version "_s))
            << app.caption().toStdString();
    }
}

TEST_F(Anwendung, TheVersionCheckNamesEachMissingUpdateAndStopsBeforeTheSchemaUpdate)
{
    installieren();
    {
        // a database of an older release: the two columns under other names
        auto s = vz::db::Session::create(m_db);
        ASSERT_TRUE(s.ok());
        using vz::db::ColumnChange;
        // The database was created with the current schema, so renaming a column makes the
        // expected name disappear, as if the update that brings it had never run.
        ASSERT_TRUE(vz::db::alterTable(**s, u"karb"_s, {ColumnChange::rename(u"karbgrup_nr"_s, u"karbgrup_a"_s)}).ok());
        ASSERT_TRUE(vz::db::alterTable(**s, u"wart"_s, {ColumnChange::rename(u"perswart"_s, u"perswart_a"_s)}).ok());
    }
    cExe = u"VR_START"_s;
    projektapplikation app;
    ASSERT_TRUE(app.Init());
    int aufrufe = 0;
    // Returns true so that it could not stop the start itself. Do has to fail through the version
    // check, and the counter must stay at zero.
    setDatenbankUpdateFunktion([&](const std::shared_ptr<vz::db::Database> &) {
        ++aufrufe;
        return true;
    });
    EXPECT_FALSE(app.Do());
    // Both gaps are collected into one box with a line for each, rather than stopping at the
    // first.
    EXPECT_EQ(boxen(), QStringList{u"Diese Programmversion ist mit dem Datenstand nicht kompatibel.\r\r"
                                   "Folgende Versionen wurden nicht installiert:\rUpdate 5.3\rUpdate 5.6.100\r"_s});
    EXPECT_EQ(aufrufe, 0);
    EXPECT_TRUE(runner.runs().isEmpty());
}

TEST_F(Anwendung, TheToolbarListCountsItsUsersAndReusesFreedSlots)
{
    projektapplikationplanung app;
    app.ShowToolbar(u"tbA"_s);
    // Names are compared without surrounding blanks, so this is a second user of tbA and not a new
    // entry.
    app.ShowToolbar(u" tbA "_s);
    app.ShowToolbar(u"tbB"_s);
    EXPECT_EQ(app.nInstanz(u"tbA"_s), 2);
    app.ReleaseToolbar(u"tbA"_s);
    EXPECT_EQ(app.nInstanz(u"tbA"_s), 1);
    // Unknown and empty names are ignored by both calls; the list compared below is unchanged by
    // these three lines.
    app.ReleaseToolbar(u"tbUnbekannt"_s);
    app.ReleaseToolbar(QString());
    app.ShowToolbar(QString());
    EXPECT_EQ(app.oToolBarName, (QStringList{u"tbA"_s, u"tbB"_s}));
    app.ReleaseToolbar(u"tbA"_s);
    // The last release empties the slot but keeps it, so tbB stays at index 1.
    EXPECT_EQ(app.oToolBarName, (QStringList{QString(), u"tbB"_s}));
    app.ShowToolbar(u"tbC"_s);
    // The new name takes the freed slot 0 instead of being appended.
    EXPECT_EQ(app.oToolBarName, (QStringList{u"tbC"_s, u"tbB"_s}));
}

TEST_F(Anwendung, TheFirstInstallRewritesTheFolderLinesAndStampsTheInstallationDate)
{
    installieren({u"ListenPfad=..\\listen\\"_s, u";DATENPFAD=alt"_s, u"  importpfad = x"_s, u"screencaption=Bauhof"_s});
    // The presence of this file makes the start run as a first installation. It has to be gone
    // afterwards, or the next start would rewrite the lines again.
    schreiben(u"setini"_s, u"x"_s);
    sql(u"UPDATE {info} SET \"upddat\" = ?"_s, {QDate(2020, 1, 1)});
    const QString basis = QDir::currentPath() + u'/';
    cExe = u"VR_START"_s;
    projektapplikation app;
    ASSERT_TRUE(app.Init());
    anmelden(u"ADMIN"_s, u"GEHEIM"_s);
    ASSERT_TRUE(app.Starten());

    QFile f(u"KORVA.INI"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen = vz::fromCp1252(f.readAll()).split(u"\r\n"_s);
    EXPECT_EQ(zeilen.first(), u"[Vazido]"_s);
    // SetPath is written without a trailing separator, unlike the other folder lines. The
    // backslash appears only when the settings are read again, as checked further down.
    EXPECT_EQ(zeilen.at(1), u"SetPath="_s + basis + u"dat"_s);
    EXPECT_EQ(zeilen.at(2), u"DATENPFAD="_s + basis);
    EXPECT_TRUE(zeilen.at(3).startsWith(u"standardkennwort=ADMIN"_s));
    EXPECT_EQ(zeilen.at(5), u"LISTENPFAD="_s + basis + u"Listen/"_s);
    EXPECT_EQ(zeilen.at(6), u";DATENPFAD=alt"_s) << "comments stay";
    EXPECT_EQ(zeilen.at(7), u"IMPORTPFAD="_s + basis + u"Import/"_s);
    EXPECT_EQ(zeilen.at(8), u"screencaption=Bauhof"_s);
    // Nine lines, each ending in CR LF, split into ten parts, the last of them empty.
    EXPECT_EQ(zeilen.size(), 10) << "no line added; every line ends with CR LF";
    EXPECT_FALSE(QFile::exists(u"setini"_s));

    // read again after the forms: the search path gets its backslash
    EXPECT_EQ(ProjektUmgebung().text(u"setpath"_s), basis + u"dat\\"_s);
    // Only the login form was given a step. The two setup forms run without one, and they must
    // come before the login.
    ASSERT_EQ(runner.runs().size(), 3);
    EXPECT_EQ(runner.runs().at(0).formName, u"sypfad"_s);
    EXPECT_EQ(runner.runs().at(1).formName, u"syoption"_s);
    EXPECT_EQ(runner.runs().at(2).formName, u"glpswd"_s);

    auto s = vz::db::Session::create(m_db);
    ASSERT_TRUE(s.ok());
    auto r = (*s)->query(vz::db::Query(u"SELECT \"instdat\" FROM {info}"_s));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->rows.first().value(0).toDate(), QDate(2026, 3, 16));
}

TEST(SetiniZeilen, KeysAreComparedTrimmedInUpperCaseAndMissingOnesAreNotAdded)
{
    // Covers a key with leading blanks, one without an equals sign, one in mixed case and one
    // behind a comment sign. The second still receives a complete line, TKDATPFAD=/inst/export/.
    const IniUmschreibung u = setiniZeilen({u"  setpath=..\\dat"_s, u"TKDATPFAD"_s, u"Bmppfad=x"_s, u"; FXPPFAD=y"_s},
                                           u"/inst/"_s);
    EXPECT_EQ(u.zeilen, (QStringList{u"SetPath=/inst/dat"_s, u"TKDATPFAD=/inst/export/"_s, u"BMPPFAD=/inst/bmp/"_s,
                                     u"; FXPPFAD=y"_s}));
    // Three settings for four lines, since the commented line is kept but yields none. The keys
    // are returned in lower case.
    EXPECT_EQ(u.einstellungen.size(), 3);
    EXPECT_EQ(u.einstellungen.first(), (QPair<QString, QString>{u"setpath"_s, u"/inst/dat"_s}));
}

TEST(IniDatei, AnInstallationFolderOutsideWindows1252IsRefusedAndNothingIsWritten)
{
    // Each row gives the key to look for, the start of the line to write and the subfolder. An
    // empty subfolder stands for the installation folder itself, so DATENPFAD keeps the trailing
    // slash while SetPath ends in dat.
    static const IniSchluessel schluessel[] = {{"DATENPFAD", "DATENPFAD=", ""}, {"SETPATH", "SetPath=", "dat"}};
    vz::test::TempDir dir;
    const QString datei = dir.file(u"KORVA.INI"_s);
    const QByteArray alt = vz::toCp1252(u"[Vazido]\r\nSetPath=alt\r\nDATENPFAD=alt\r\nscreencaption=Bauhof Köln\r\n"_s);
    const auto anlegen = [&] {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(alt);
    };
    // A file that cannot be read gives an empty array, which equals none of the expected contents,
    // so the comparison fails instead of passing unnoticed.
    const auto lesen = [&] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // characters of the code page are written as its bytes
    anlegen();
    const IniDateiErgebnis gut = iniDateiUmschreiben(datei, schluessel, u"/srv/Bauhöfe/"_s);
    EXPECT_TRUE(gut.fehler.isEmpty()) << gut.fehler.toStdString();
    // Compares bytes, so it proves both that the umlauts are written in the code page and that the
    // untouched line with Köln survives.
    EXPECT_EQ(lesen(), vz::toCp1252(u"[Vazido]\r\nSetPath=/srv/Bauhöfe/dat\r\nDATENPFAD=/srv/Bauhöfe/\r\n"
                                    u"screencaption=Bauhof Köln\r\n"_s));

    // others are refused: the file stays as it was and no setting is given
    for (const QString &ordner : {u"/srv/Łódź/"_s, u"/srv/Bauhof 😀/"_s}) {
        SCOPED_TRACE(ordner.toStdString());
        anlegen();
        const IniDateiErgebnis r = iniDateiUmschreiben(datei, schluessel, ordner);
        EXPECT_EQ(r.fehler, u"Der Installationsordner '%1' enthält Zeichen, die die INI-Datei (Windows-1252) nicht "
                            u"aufnehmen kann. Die INI-Datei wurde nicht geändert; bitte installieren Sie in einen "
                            u"Ordner ohne diese Zeichen."_s.arg(ordner));
        EXPECT_TRUE(r.einstellungen.isEmpty());
        EXPECT_EQ(lesen(), alt);
        // No second file may remain beside the INI file after a refusal.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"KORVA.INI"_s});
    }
}

TEST(DatenbankKonfiguration, SqlitePostgresAndRefusedValues)
{
    projektumgebung env;
    // The configuration is read from the process-wide settings, which here point to a local
    // object; the pointer is cleared at the end, before that object goes.
    setProjektUmgebung(&env);
    EXPECT_EQ(glDatenbankKonfiguration(u"/d/"_s)->engine, vz::db::Engine::Sqlite);
    EXPECT_EQ(glDatenbankKonfiguration(u"/d/"_s)->sqliteCacheMiB, 64);
    env.set(u"sqldatenbank"_s, u"SQLITE; cache=256"_s);
    EXPECT_EQ(glDatenbankKonfiguration(u"/d/"_s)->sqliteCacheMiB, 256);
    EXPECT_EQ(glDatenbankKonfiguration(u"/d/"_s, nullptr, u"angebot"_s)->sqliteCacheMiB, 256);
    // Zero is a value of its own and does not fall back to the default of 64, while -1 is refused
    // further down.
    env.set(u"sqldatenbank"_s, u"sqlite;cache=0"_s);
    EXPECT_EQ(glDatenbankKonfiguration(u"/d/"_s)->sqliteCacheMiB, 0);
    // Blanks around the parts are dropped: "/run/pg " arrives as /run/pg. The engine name is
    // accepted in lower case too.
    env.set(u"sqldatenbank"_s, u"postgresql; host=/run/pg ;port=5433;dbname=vazido;user=bauhof"_s);
    const auto pg = glDatenbankKonfiguration(u"/d/dat/"_s);
    ASSERT_TRUE(pg.has_value());
    EXPECT_EQ(pg->engine, vz::db::Engine::Postgres);
    EXPECT_EQ(pg->host, u"/run/pg"_s);
    EXPECT_EQ(pg->port, 5433);
    EXPECT_EQ(pg->databaseName, u"vazido"_s);
    EXPECT_EQ(pg->userName, u"bauhof"_s);
    QString fehler;
    // An unknown engine, a port or cache that is no number, a negative cache, a password in the
    // setting, and keys that belong to the other engine. Each has to give no configuration and a
    // message naming the setting.
    for (const QString &falsch : {u"MYSQL"_s, u"POSTGRESQL;port=abc"_s, u"POSTGRESQL;password=x"_s,
                                  u"SQLITE;cache=viel"_s, u"SQLITE;cache=-1"_s, u"SQLITE;host=x"_s,
                                  u"POSTGRESQL;cache=64"_s}) {
        env.set(u"sqldatenbank"_s, falsch);
        EXPECT_FALSE(glDatenbankKonfiguration(u"/d/"_s, &fehler).has_value()) << falsch.toStdString();
        EXPECT_TRUE(fehler.startsWith(u"Die Einstellung sqldatenbank"_s));
    }
    setProjektUmgebung(nullptr);
}

TEST(DatenbankKonfiguration, ASecondDatabaseOfTheFolder)
{
    projektumgebung env;
    setProjektUmgebung(&env);
    // SQLite: the file angebot.db of the folder; the folder's own database has no name
    const auto sqlite = glDatenbankKonfiguration(u"/d/dat/"_s, nullptr, u"Angebot"_s);
    ASSERT_TRUE(sqlite.has_value());
    EXPECT_EQ(sqlite->name, u"angebot"_s);
    // vazido is the folder's own database, and its configuration carries an empty name even when
    // it is asked for explicitly.
    EXPECT_TRUE(glDatenbankKonfiguration(u"/d/dat/"_s, nullptr, u"vazido"_s)->name.isEmpty());
    EXPECT_EQ(vz::db::sqliteFileName(sqlite->name), u"angebot.db"_s);
    // PostgreSQL: the schema of setting angebotschema, none without it
    env.set(u"sqldatenbank"_s, u"POSTGRESQL;host=/run/pg;dbname=vazido"_s);
    QString fehler;
    EXPECT_FALSE(glDatenbankKonfiguration(u"/d/dat/"_s, &fehler, u"angebot"_s).has_value());
    EXPECT_EQ(fehler, u"Für die Datenbank angebot ist kein Schema eingestellt (Einstellung angebotschema)."_s);
    // The blanks are trimmed but the capital letter stays, unlike the database name, which is
    // lower-cased.
    env.set(u"angebotschema"_s, u" Angebote "_s);
    const auto pg = glDatenbankKonfiguration(u"/d/dat/"_s, nullptr, u"angebot"_s);
    ASSERT_TRUE(pg.has_value());
    EXPECT_EQ(pg->schema, u"Angebote"_s);
    EXPECT_EQ(pg->dataFolder, u"/d/dat/"_s);
    EXPECT_TRUE(glDatenbankKonfiguration(u"/d/dat/"_s)->schema.isEmpty());
    // a schema that is no schema name is refused when the database opens
    vz::db::DatabaseConfig falsch = *pg;
    falsch.schema = u"pg_catalog"_s;
    // The configuration is otherwise complete, and the error asked for is about the schema name,
    // not about the connection.
    const auto offen = vz::db::Database::open(falsch);
    ASSERT_FALSE(offen.ok());
    EXPECT_TRUE(offen.error().text.contains(u"taugt nicht als Schema"_s)) << offen.error().text.toStdString();
    setProjektUmgebung(nullptr);
}

} // namespace
