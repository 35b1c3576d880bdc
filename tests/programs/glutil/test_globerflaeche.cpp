/*
 * Tests the small helpers through which programs reach the user and the system: the question on
 * leaving, the progress window, passing texts, opening documents, the bell, the time server,
 * reports and the user's name. Several helpers call hooks registered through glSet functions,
 * which outlive a single test. The fixture therefore installs recorders and a settings object
 * before a test and empties the hooks after it. The tests call a helper and read the effect from
 * the recorders, mostly as an exact sequence.
 */
#include "platform/ui/desktop.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vz;
using namespace vz::ui;
using namespace Qt::StringLiterals;

namespace {

using Kind = RecordingTransientText::Kind;

// Stands in for the surroundings of a running program: settings, message boxes, passing texts and
// the desktop are all replaced by members of the fixture.
class Oberflaeche : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProjektUmgebung(&env);
        env.set(u"setpath"_s, dir.path());
        env.set(u"ohnemeldungen"_s, u"0"_s);
        ui.install();
        text.install();
        desktop.install();
    }
    void TearDown() override
    {
        glFortschrittAus();
        // The hooks are lambdas that capture local variables of a test body; left installed, they
        // would be called by a later test with dead references.
        glSetFortschrittFenster({});
        glSetProgrammEnde({});
        glSetBeep({});
        glSetReportKatalog({});
        setProjektUmgebung(nullptr);
    }

    // Collects the texts regardless of icon, so comparing the whole list also rules out additional
    // boxes.
    QStringList gezeigt() const
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out.append(s.box.text);
        return out;
    }
    // A failed ASSERT leaves just this helper, not the calling test, which then goes on without
    // the file.
    void datei(const QString &name, qint64 groesse)
    {
        QFile f(dir.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(groesse)); // sparse: large sizes cost no space
    }

    test::TempDir dir;
    projektumgebung env;
    ScriptedInteraction ui;
    RecordingTransientText text;
    RecordingDesktop desktop;
};

// --- leaving ---------------------------------------------------------------------

TEST_F(Oberflaeche, ShutdownAsksAndOnlyJaRunsTheEndRoutineOnce)
{
    int beendet = 0;
    // The end routine calls glShutdown again while it is running; the outer call must already have
    // withdrawn it, or it would recurse.
    glSetProgrammEnde([&] {
        ++beendet;
        glShutdown(); // a window closing during the end does not ask again
    });
    ASSERT_TRUE(glShutdownInstalliert());

    // A refusal must leave the end routine installed, so the question can be asked again later.
    ui.answer(Answer::No);
    EXPECT_FALSE(glShutdown());
    EXPECT_EQ(beendet, 0);
    EXPECT_TRUE(glShutdownInstalliert());
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.text, u"Wollen Sie das Programm verlassen ?"_s);
    // No is the default answer, so confirming without reading keeps the program running.
    EXPECT_EQ(ui.shown().first().box.defaultAnswer, Answer::No);

    // One answer more than needed. If the nested call asked again, it would find the second Yes
    // and run the routine twice, which the counter would reveal.
    ui.answer(Answer::Yes);
    ui.answer(Answer::Yes);
    EXPECT_TRUE(glShutdown());
    EXPECT_EQ(beendet, 1);
    EXPECT_FALSE(glShutdownInstalliert());
}

// --- progress ------------------------------------------------------------------------

TEST(Fortschritt, PercentIsTheWholePartKeptWithinZeroAndHundred)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 2.99 of 3 is 99.67 and yields 99, so 100 is not shown before the end; 1 of 200 is 0.5 and
    // yields 0. 5 of 3 is held at 100, -1 of 3 at 0. A total of zero or below, or NaN in either
    // place, also gives 0 instead of an undefined conversion to int.
    const struct {
        double gesamt, aktuell;
        int prozent;
    } faelle[] = {{3, 1, 33}, {3, 0, 0},  {3, 2.99, 99}, {3, 3, 100}, {3, 5, 100}, {200, 1, 0},
                  {0, 1, 0},  {-4, 1, 0}, {3, -1, 0},    {nan, 1, 0}, {3, nan, 0}};
    for (const auto &f : faelle)
        EXPECT_EQ(glFortschrittProzent(f.gesamt, f.aktuell), f.prozent) << f.aktuell << " von " << f.gesamt;
}

struct Aufruf {
    double aktuell;
    QString titel;
};

// The code under test owns the window, so the calls and the number of open windows are kept
// outside it, where the test can read them after the window has been destroyed.
class AufzeichnendesFenster : public glFortschrittFenster {
public:
    explicit AufzeichnendesFenster(QList<Aufruf> &aufrufe, int &offen) : m_aufrufe(aufrufe), m_offen(offen)
    {
        ++m_offen;
    }
    ~AufzeichnendesFenster() override { --m_offen; }
    void aktualisieren(double aktuell, const QString &titel) override { m_aufrufe.append({aktuell, titel}); }

private:
    QList<Aufruf> &m_aufrufe;
    int &m_offen;
};

TEST_F(Oberflaeche, TheFirstProgressCallOpensTheWindowLaterOnesKeepItsTotal)
{
    QList<Aufruf> aufrufe;
    int offen = 0;
    QList<QPair<double, QString>> geoeffnet;
    // Records the first position itself, because opening is not followed by a call of
    // aktualisieren: three progress calls give three entries, one from here and two from the
    // window.
    glSetFortschrittFenster([&](double gesamt, double aktuell, const QString &titel) {
        geoeffnet.append({gesamt, titel});
        aufrufe.append({aktuell, titel});
        return std::make_unique<AufzeichnendesFenster>(aufrufe, offen);
    });

    EXPECT_TRUE(glFortschritt(3, 0));
    EXPECT_TRUE(glFortschritt(10, 1, u"Periodenabschluss"_s));
    EXPECT_TRUE(glFortschritt(10, 2, {}));
    EXPECT_TRUE(glFortschrittOffen());
    // The later calls pass 10, but the total of the call that opened the window stays.
    EXPECT_DOUBLE_EQ(glFortschrittGesamt(), 3);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.first(), (QPair<double, QString>(3, u"Fortschritt"_s)));
    ASSERT_EQ(aufrufe.size(), 3);
    EXPECT_EQ(aufrufe.at(1).titel, u"Periodenabschluss"_s);
    EXPECT_DOUBLE_EQ(aufrufe.at(2).aktuell, 2);
    // An empty title falls back to the default; it does not keep the title of the call before.
    EXPECT_EQ(aufrufe.at(2).titel, u"Fortschritt"_s);
    EXPECT_EQ(offen, 1);

    EXPECT_TRUE(glFortschrittAus());
    // The counter falls in the window's destructor, so this shows that it was really destroyed and
    // not just hidden.
    EXPECT_EQ(offen, 0);
    EXPECT_FALSE(glFortschrittOffen());
    EXPECT_TRUE(glFortschrittAus()); // nothing open: nothing happens

    glFortschritt(5, 1); // a new run opens a new window with its own total
    EXPECT_EQ(geoeffnet.size(), 2);
    EXPECT_DOUBLE_EQ(glFortschrittGesamt(), 5);
}

// --- transient texts -----------------------------------------------------------------

TEST_F(Oberflaeche, SleepPausesWithItsTextAndWaitWindowShowsUntilCleared)
{
    // Without arguments the pause is half a second and has no text. Seconds become milliseconds,
    // 0.2 giving 200, and a negative duration is raised to 0.
    glSleep();
    glSleep(0.2, u"Bitte warten"_s);
    glSleep(-3);
    glWaitWindow(u"Daten werden übertragen"_s);
    EXPECT_EQ(text.current(), u"Daten werden übertragen"_s);
    glWaitWindow({});
    EXPECT_EQ(text.current(), QString());

    // Three pauses, one show and one clear: an empty text to glWaitWindow clears and does not show
    // an empty window.
    ASSERT_EQ(text.entries().size(), 5);
    EXPECT_EQ(text.entries().at(0).kind, Kind::Pause);
    EXPECT_EQ(text.entries().at(0).milliseconds, 500);
    EXPECT_EQ(text.entries().at(0).text, QString());
    EXPECT_EQ(text.entries().at(1).milliseconds, 200);
    EXPECT_EQ(text.entries().at(1).text, u"Bitte warten"_s);
    EXPECT_EQ(text.entries().at(2).milliseconds, 0);
    EXPECT_EQ(text.entries().at(3).kind, Kind::Show);
    EXPECT_EQ(text.entries().at(4).kind, Kind::Clear);
}

// --- documents -----------------------------------------------------------------------

TEST(DokumentFehler, TheTextOfEachCodeOfTheHandOver)
{
    // 0 and 8 share one text. Codes without a text of their own, such as 1 or 28 between known
    // ones and 33 or 42 above them, give an empty string.
    const struct {
        int code;
        const char *text;
    } faelle[] = {
        {0, "Es steht nicht genügend Speicher zur Verfügung"},
        {8, "Es steht nicht genügend Speicher zur Verfügung"},
        {2, "Datei nicht gefunden"},
        {3, "Pfad nicht gefunden"},
        {5, "Zugriff auf Datei verweigert"},
        {11, "Keine ausführbare Datei"},
        {26, "Datei gesperrt oder geöffnet"},
        {27, "Ungültige Dateiverknüpfung"},
        {29, "DDE-Aktion schlug fehl"},
        {30, "DDE-Aktion blockiert"},
        {31, "Keine Anwendung mit diesem Dateityp verknüpft"},
        {32, "DLL nicht gefunden"},
        {28, ""},
        {33, ""},
        {42, ""},
        {1, ""},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(glDokumentFehlertext(f.code), QString::fromUtf8(f.text)) << f.code;
}

TEST_F(Oberflaeche, DocumentOpenHandsAnExistingFileToTheDesktop)
{
    datei(u"Angebot.pdf"_s, 10);
    glDocumentOpen(dir.file(u"angebot.PDF"_s)); // found ignoring case
    ASSERT_EQ(desktop.urls().size(), 1);
    // The link carries the spelling found on disk, not the one asked for; on a case-sensitive file
    // system the requested name would lead nowhere.
    EXPECT_EQ(desktop.urls().first(), QUrl::fromLocalFile(dir.file(u"Angebot.pdf"_s)));
    // The start text is taken away again after a successful handover, so it does not stay on the
    // screen.
    ASSERT_EQ(text.entries().size(), 2);
    EXPECT_EQ(text.entries().at(0).kind, Kind::Show);
    EXPECT_EQ(text.entries().at(0).text, u"Starte Applikation"_s);
    EXPECT_EQ(text.entries().at(1).kind, Kind::Clear);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(Oberflaeche, DocumentOpenFailuresWaitWithTheirTextAndClearIt)
{
    datei(u"plan.xyz"_s, 10);
    // A missing file in an existing folder and a missing folder get different texts, and an empty
    // name counts as a missing file. The last file exists, but the desktop refuses it, which is
    // reported as a file type without a program.
    const struct {
        QString dokument;
        bool desktopVerweigert;
        const char *text;
    } faelle[] = {
        {dir.file(u"fehlt.pdf"_s), false, "Datei nicht gefunden"},
        {dir.file(u"kein/ordner/fehlt.pdf"_s), false, "Pfad nicht gefunden"},
        {u""_s, false, "Datei nicht gefunden"},
        {dir.file(u"plan.xyz"_s), true, "Keine Anwendung mit diesem Dateityp verknüpft"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.dokument.toStdString());
        // A recorder for each case, so that the count of three entries starts from zero each time.
        RecordingTransientText aufzeichnung;
        aufzeichnung.install();
        // An empty text lifts the refusal again, which keeps the cases independent of their order.
        desktop.fehlerSetzen(f.desktopVerweigert ? u"kein Programm"_s : QString());
        glDocumentOpen(f.dokument);
        ASSERT_EQ(aufzeichnung.entries().size(), 3);
        // The failure text waits for the user before it is cleared; a plain show would be gone at
        // once, since the clear follows directly.
        EXPECT_EQ(aufzeichnung.entries().at(1).kind, Kind::ShowAndWait);
        EXPECT_EQ(aufzeichnung.entries().at(1).text, QString::fromUtf8(f.text));
        EXPECT_EQ(aufzeichnung.entries().at(2).kind, Kind::Clear);
    }
    EXPECT_EQ(desktop.urls().size(), 1); // only the existing file reached the desktop
}

// --- bell, clock, reports, user ------------------------------------------------------

TEST_F(Oberflaeche, BeepSoundsTheInstalledBell)
{
    int geklingelt = 0;
    glSetBeep([&] { ++geklingelt; });
    glBeep();
    EXPECT_EQ(geklingelt, 1);
}

TEST_F(Oberflaeche, TimeSyncDoesNothingWithoutAServerAndRefusesANameThatIsNoHostName)
{
    // Blanks count as no server. That is a success, as a site without a time server has nothing to
    // synchronize.
    env.set(u"ntp_serveraddress"_s, u"  "_s);
    EXPECT_TRUE(glTimeSync());
    EXPECT_TRUE(ui.shown().isEmpty());

    // A name with a leading dash, a blank or a semicolon is refused with a message that quotes it.
    // The first and third would look like options to ntpdate.
    for (const QString &name : {u"-u zeit.example"_s, u"zeit.example;reboot"_s, u"--debug"_s}) {
        ui.clear();
        env.set(u"ntp_serveraddress"_s, name);
        EXPECT_FALSE(glTimeSync());
        EXPECT_EQ(gezeigt(), QStringList{u"Der Zeitserver '%1' ist kein gültiger Rechnername."_s.arg(name)});
    }

    // Depends on the machine: with ntpdate installed this message cannot appear and the call would
    // try the network, so the check is skipped.
    if (QStandardPaths::findExecutable(u"ntpdate"_s).isEmpty()) {
        ui.clear();
        env.set(u"ntp_serveraddress"_s, u"zeit.example"_s);
        EXPECT_FALSE(glTimeSync());
        EXPECT_EQ(gezeigt(), QStringList{u"Das Programm 'ntpdate' ist nicht vorhanden."_s});
    }
}

TEST_F(Oberflaeche, ReportStartsTheReportProgramOrOpensTheCatalogue)
{
    // "1" selects the separate report program, looked for in prgpfad; "0" selects the catalogue
    // inside the program.
    env.set(u"vr_report"_s, u"1"_s);
    env.set(u"prgpfad"_s, dir.path());
    EXPECT_FALSE(glReport()); // no program there
    EXPECT_EQ(gezeigt(), QStringList{u"Das Programm '%1/vr_report' ist nicht vorhanden."_s.arg(dir.path())});

    ui.clear();
    env.set(u"vr_report"_s, u"0"_s);
    // No catalogue hook is installed yet, and that must give a message and false, not a call
    // through an empty function.
    EXPECT_FALSE(glReport());
    EXPECT_EQ(gezeigt(), QStringList{u"Der Berichtskatalog steht in diesem Programm nicht zur Verfügung."_s});

    int katalog = 0;
    glSetReportKatalog([&] { ++katalog; });
    EXPECT_TRUE(glReport());
    EXPECT_EQ(katalog, 1);
}

TEST_F(Oberflaeche, UserNameIsSurnameCommaFirstNameOrTheAdministratorsStar)
{
    // name1 is the surname and name2 the first name, both trimmed. An empty first name leaves the
    // comma and blank standing. A user_nr of "*", even with blanks around it, wins over any names.
    const struct {
        const char *nr, *name1, *name2, *ergebnis;
    } faelle[] = {
        {"7", " Müller ", " Hans ", "Müller, Hans"},
        {"7", "Müller", "", "Müller, "},
        {"*", "Admin", "Built", "*"},
        {" * ", "", "", "*"},
    };
    for (const auto &f : faelle) {
        env.set(u"user_nr"_s, QString::fromUtf8(f.nr));
        env.set(u"user_name1"_s, QString::fromUtf8(f.name1));
        env.set(u"user_name2"_s, QString::fromUtf8(f.name2));
        EXPECT_EQ(glUser_Name(), QString::fromUtf8(f.ergebnis));
    }
}

} // namespace
