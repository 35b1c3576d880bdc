/*
 * Tests the reading of ODBC settings through registry-like keys, a local command channel, and the
 * import of addresses through an exchangeable component. The Registry fixture gives a test its own
 * data folder, runtime folder, settings and scripted dialog. For the channel the test thread waits
 * in glAufWordWarten while a Client sends requests from a second thread, since the side that
 * answers must keep running its event loop. For the addresses the Cip fixture registers a factory
 * making FakeCip objects, which report into a Calls record kept by the fixture. Channel, settings
 * pointer and factory are shared state that the TearDown methods reset.
 */
#include "platform/office/commandchannel.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glregistry.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <optional>
#include <thread>
#include <vector>

using namespace vz::ui;
using vz::office::CommandChannelClient;
using vz::test::TempDir;

namespace {

// Sets an environment variable for the lifetime of the object.
class EnvVar {
public:
    EnvVar(const char *name, const QString &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        // qgetenv gives an empty array both for an unset and for an empty variable, which is why
        // m_had is recorded separately and decides between restoring and unsetting.
        m_old = qgetenv(name);
        qputenv(name, value.toUtf8());
    }
    ~EnvVar()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProjektUmgebung(&env);
        env.set(QStringLiteral("setpath"), daten.path());
        env.set(QStringLiteral("kennwort"), QStringLiteral("MUELLER"));
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        ui.install();
    }
    void TearDown() override
    {
        // A wait ended by "Weiter" or Escape leaves the channel open, and it would still be open
        // in the next test. It is terminated while the settings are still registered.
        if (glDdeKanalOffen())
            dotopic(0, QStringLiteral("TERMINATE"), {}, {});
        setProjektUmgebung(nullptr);
    }

    // The log book records (252 bytes each) as trimmed texts.
    QStringList logbuch() const
    {
        const QByteArray all = readFile(daten.file(QStringLiteral("LOGBUCH.BIN")));
        QStringList records;
        // A record is 250 bytes of text and 2 more that are left out. An incomplete tail is
        // ignored: 600 bytes give the records at 0 and 252, because 504 + 252 is beyond the end.
        for (qsizetype i = 0; i + 252 <= all.size(); i += 252)
            records << QString::fromLatin1(all.mid(i, 250)).trimmed();
        return records;
    }

    TempDir daten;
    TempDir runtime;
    // Members are built in the order of declaration, so runtime must stand before this line, which
    // uses its path; on destruction the variable is restored before runtime goes.
    EnvVar runtimeVar{"XDG_RUNTIME_DIR", runtime.path()};
    projektumgebung env;
    ScriptedInteraction ui;
};

// Runs `requests` against the channel "VUD" from a thread of its own, once the
// channel is there (bounded), and keeps the answers.
class Client {
public:
    using Request = std::pair<QString, QString>;

    // The thread starts inside the constructor. With goOn it sends `after` once the flag is true
    // or the 60 seconds, counted from the start and shared with connecting, are over. The flag
    // must outlive this object, whose destructor joins the thread.
    explicit Client(std::vector<Request> requests, std::atomic<bool> *goOn = nullptr,
                    std::vector<Request> after = {})
        : m_thread([this, requests = std::move(requests), goOn, after = std::move(after)] {
              auto c = std::make_unique<CommandChannelClient>();
              QDeadlineTimer deadline(60000);
              // A failed attempt is followed by a new client object, and the pause keeps the loop
              // from spinning until the waiting side has opened "VUD".
              while (!c->connectTo(QStringLiteral("VUD"), 1000) && !deadline.hasExpired()) {
                  QThread::msleep(20);
                  c = std::make_unique<CommandChannelClient>();
              }
              for (const Request &r : requests)
                  answers.push_back(c->request(r.first, r.second));
              if (goOn) {
                  while (!goOn->load() && !deadline.hasExpired())
                      QThread::msleep(20);
                  for (const Request &r : after)
                      answers.push_back(c->request(r.first, r.second));
              }
              closed = c->waitClosed(10000);
              done = true;
          })
    {
    }
    // Destroying a std::thread that is still joinable ends the program, so the thread is joined
    // here even when an ASSERT leaves the test early.
    ~Client() { join(); }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    std::vector<std::optional<bool>> answers;
    bool closed = false;
    // Set as the last step of the thread: once it reads true, answers and closed are complete.
    // Before that, neither may be read without join().
    std::atomic<bool> done{false};

private:
    // Must stay the last member: the thread starts when this one is initialised and writes to
    // answers, closed and done, which have to exist by then. Its place in the initialiser list
    // does not change that.
    std::thread m_thread;
};

// Ends a wait that a broken test would never end.
void safetyNet() { QTimer::singleShot(60000, [] { glAufWordWartenEscape(); }); }

} // namespace

// ---- ODBC configuration ----------------------------------------------------

TEST_F(Registry, DatabaseNameOfTheWebDataSource)
{
    TempDir odbc;
    const QString user = odbc.write(QStringLiteral("user.ini"),
                                    "; user data sources\n"
                                    "[ODBC Data Sources]\n"
                                    "KORVA_Webauftrag = MySQL ODBC 8.0 Unicode Driver\n"
                                    "\n"
                                    "[KORVA_Webauftrag]\r\n"
                                    "Driver   = MySQL ODBC 8.0 Unicode Driver\r\n"
                                    "SERVER   = web.example\r\n"
                                    "DATABASE =  korva_web  \r\n"
                                    "Database = klein\r\n"
                                    "\n"
                                    "[NurBenutzer]\n"
                                    "SERVER = x\n");
    // ODBCSYSINI names a folder in which odbc.ini is looked up, whereas ODBCINI names the file
    // itself.
    QDir().mkpath(odbc.file(QStringLiteral("sys")));
    odbc.write(QStringLiteral("sys/odbc.ini"), "[KORVA_Webauftrag]\nDATABASE = system_db\n"
                                               "[Amexus]\nDATABASE = AmexusDB\n");
    EnvVar userIni("ODBCINI", user);
    EnvVar sysIni("ODBCSYSINI", odbc.file(QStringLiteral("sys")));

    env.set(QStringLiteral("odbcweb"), QStringLiteral("KORVA_Webauftrag"));
    const QString web = QStringLiteral("Software\\ODBC\\ODBC.INI\\") + env.text(QStringLiteral("odbcweb"));
    struct Case {
        QString key;
        const char *value;
        const char *expected;
    };
    // KORVA_Webauftrag stands in both files with different databases; "korva_web" rather than
    // "system_db" shows that the user's file goes first. The key is matched without regard to case
    // and with or without a final backslash, but a deeper key ending in \Sub is no data source.
    const Case cases[] = {
        {web, "DATABASE", "korva_web"},
        {web + QLatin1Char('\\'), "DATABASE", "korva_web"},
        {QStringLiteral("software\\odbc\\odbc.ini\\korva_webauftrag"), "DATABASE", "korva_web"},
        {web, " DATABASE ", "korva_web"},
        {web, "Database", "klein"},  // letter case of the value name counts
        {web, "database", ""},
        {web, "SERVER", "web.example"},
        {web, "PWD", ""},
        {QStringLiteral("Software\\ODBC\\ODBC.INI\\Amexus"), "DATABASE", "AmexusDB"}, // only in the system file
        {QStringLiteral("Software\\ODBC\\ODBC.INI\\NurBenutzer"), "DATABASE", ""},    // the user's section shadows
        {QStringLiteral("Software\\ODBC\\ODBC.INI\\Fehlt"), "DATABASE", ""},
        {QStringLiteral("Software\\ODBC\\ODBC.INI\\"), "DATABASE", ""},
        {QStringLiteral("Software\\ODBC\\ODBC.INI\\KORVA_Webauftrag\\Sub"), "DATABASE", ""},
        {QStringLiteral("Software\\Microsoft\\Office"), "DATABASE", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(glRegistryLesen(c.key, QString::fromLatin1(c.value)), QString::fromLatin1(c.expected))
            << c.key.toStdString() << " / " << c.value;
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(Registry, MissingConfigurationGivesEmptyText)
{
    TempDir leer;
    EnvVar userIni("ODBCINI", leer.file(QStringLiteral("fehlt.ini")));
    EnvVar sysIni("ODBCSYSINI", leer.path());
    EXPECT_EQ(glRegistryLesen(QStringLiteral("Software\\ODBC\\ODBC.INI\\KORVA_Webauftrag"), QStringLiteral("DATABASE")),
              QString());
    EXPECT_TRUE(ui.shown().isEmpty());
    DeclareAPIFuncs(); // nothing to declare; must not fail
}

// ---- command channel -------------------------------------------------------

TEST_F(Registry, ChannelCarriesOutTheCommandTableAndRefusesEverythingElse)
{
    const QString ini = QStringLiteral("INITIATE"), exe = QStringLiteral("EXECUTE");
    struct Step {
        Client::Request request;
        bool accepted;
    };
    // The order matters: "Beenden" is refused before INITIATE with DO and accepted after it, and
    // is sent again near the end to show that the refusals in between did not end the
    // conversation. "Weiter" is not among the steps, so it is TERMINATE that lets the wait return.
    const std::vector<Step> steps = {
        {{exe, QStringLiteral("Beenden")}, false}, // no conversation yet
        {{ini, QStringLiteral("SYSTEM")}, false},  // the only topic is DO
        {{ini, QStringLiteral("DO")}, true},
        {{exe, QStringLiteral("Beenden")}, true},  // accepted, starts nothing, the wait goes on
        {{exe, QStringLiteral("beenden")}, false},
        {{exe, QStringLiteral("Beenden ")}, false},
        {{exe, QStringLiteral("del *.*")}, false},
        {{exe, QString()}, false},
        {{QStringLiteral("POKE"), QStringLiteral("Beenden")}, false},
        {{exe, QStringLiteral("Beenden")}, true},
        {{QStringLiteral("TERMINATE"), QString()}, true},
    };
    std::vector<Client::Request> requests;
    for (const Step &s : steps)
        requests.push_back(s.request);
    Client client(requests);
    safetyNet();
    // The channel is served from inside this wait, so the client is joined only after it returns;
    // joining first would block the thread that has to answer.
    EXPECT_TRUE(glAufWordWarten());
    client.join();

    ASSERT_EQ(client.answers.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(client.answers[i], std::optional<bool>(steps[i].accepted))
            << i << ": " << steps[i].request.first.toStdString() << " " << steps[i].request.second.toStdString();
    EXPECT_TRUE(client.closed);
    EXPECT_FALSE(env.flag(QStringLiteral("lddewarten")));
    EXPECT_FALSE(glDdeKanalOffen());
    EXPECT_EQ(ui.notices(), QStringList{QStringLiteral("Weiter mit beliebiger Taste oder Mausklick...")});

    const QStringList log = logbuch();
    // Seven of the eleven steps are refused, and a refusal writes one record; the four accepted
    // ones write none.
    EXPECT_EQ(log.size(), 7);
    for (const QString &r : log)
        EXPECT_TRUE(r.contains(QStringLiteral("Befehlskanal VUD: abgelehnt"))) << r.toStdString();
    EXPECT_TRUE(log.join(QLatin1Char('|')).contains(QStringLiteral("'del *.*'")));
}

TEST_F(Registry, WeiterEndsTheWaitAndTheChannelStaysUntilTerminate)
{
    std::atomic<bool> mainReturned{false};
    // The client holds back TERMINATE until mainReturned is set; otherwise the channel could
    // already be closed when glDdeKanalOffen is checked below.
    Client client({{QStringLiteral("INITIATE"), QStringLiteral("DO")}, {QStringLiteral("EXECUTE"), QStringLiteral("Weiter")}},
                  &mainReturned, {{QStringLiteral("EXECUTE"), QStringLiteral("Beenden")}, {QStringLiteral("TERMINATE"), {}}});
    safetyNet();
    EXPECT_TRUE(glAufWordWarten());
    EXPECT_FALSE(env.flag(QStringLiteral("lddewarten")));
    EXPECT_TRUE(glDdeKanalOffen());

    // The program goes on; the channel is still served from its event loop.
    mainReturned = true;
    // The two remaining requests are answered while this loop runs. A plain join here would block
    // the serving thread, so done is polled every 20 ms and the join comes afterwards; the single
    // shot ends the loop after 60 seconds at the latest.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (client.done)
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    client.join();
    EXPECT_EQ(client.answers, (std::vector<std::optional<bool>>{true, true, true, true}));
    EXPECT_FALSE(glDdeKanalOffen());
}

TEST_F(Registry, EscapeEndsTheWaitOtherKeysShowTheNoteAgain)
{
    QObject target;
    int keys = 0;
    // The predicate counts its calls, and keys ends at 2 for three events, so it is not asked
    // about the mouse click. If it were, the click would count as the second key and end the wait
    // with two notices instead of three.
    auto istEscape = [&keys](const QEvent *) { return ++keys == 2; }; // the second key is Escape
    // Starts as true so that the check below also fails if the timer never ran.
    bool secondWait = true;
    // Runs from the event loop of the wait started below. The nested call must come back with
    // false while the first wait goes on; the events are posted after it, and postEvent takes over
    // their ownership.
    QTimer::singleShot(50, [&] {
        secondWait = glAufWordWarten(); // a wait is already running
        QCoreApplication::postEvent(&target, new QEvent(QEvent::KeyPress));
        QCoreApplication::postEvent(&target, new QEvent(QEvent::MouseButtonPress));
        QCoreApplication::postEvent(&target, new QEvent(QEvent::KeyPress));
    });
    safetyNet();
    EXPECT_TRUE(glAufWordWarten(istEscape));
    EXPECT_FALSE(secondWait);
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(ui.notices().size(), 3); // at the start, after the first key, after the click
    EXPECT_FALSE(env.flag(QStringLiteral("lddewarten")));
    EXPECT_TRUE(glDdeKanalOffen()); // until a client terminates

    EXPECT_TRUE(dotopic(0, QStringLiteral("TERMINATE"), {}, {}));
    EXPECT_FALSE(glDdeKanalOffen());
}

TEST_F(Registry, DotopicByAction)
{
    struct Case {
        const char *aktion;
        const char *daten;
        bool accepted;
    };
    const Case cases[] = {
        {"INITIATE", "", true},   {"EXECUTE", "Beenden", true}, {"EXECUTE", "Unbekannt", false},
        {"EXECUTE", "", false},   {"ADVISE", "Beenden", false}, {"REQUEST", "", false},
        {"execute", "Beenden", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dotopic(1, QString::fromLatin1(c.aktion), QStringLiteral("DO"), QString::fromLatin1(c.daten)),
                  c.accepted)
            << c.aktion << " " << c.daten;
    EXPECT_EQ(logbuch().size(), 5);

    QStringList texte;
    for (const DdeBefehl &b : glDdeBefehle())
        texte << b.text;
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Beenden"), QStringLiteral("Weiter")}));
}

TEST_F(Registry, ChannelThatCannotOpenIsReportedWithoutWaiting)
{
    // A runtime folder whose path leaves no room for a socket name.
    const QString tief = runtime.file(QString(110, QLatin1Char('r')));
    // The folder name alone has 110 characters, more than the 108 bytes a Unix socket address can
    // hold on Linux.
    ASSERT_TRUE(QDir().mkdir(tief));
    // Owner-only rights are what the XDG standard requires of a runtime folder, so the length
    // stays the one thing wrong with it.
    QFile::setPermissions(tief, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EnvVar tooLong("XDG_RUNTIME_DIR", tief);
    safetyNet();
    EXPECT_FALSE(glAufWordWarten());
    EXPECT_FALSE(env.flag(QStringLiteral("lddewarten")));
    EXPECT_FALSE(glDdeKanalOffen());
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.title, QStringLiteral("Fehler"));
    EXPECT_TRUE(ui.shown().first().box.text.contains(QStringLiteral("zu lang")));
    EXPECT_TRUE(ui.notices().isEmpty());
}

// ---- small conversions -----------------------------------------------------

TEST(RegistryKonvertierung, TimeStamps)
{
    const QDate tag(2026, 3, 16);
    struct Case {
        const char *zeit;
        QTime erwartet; // invalid: no moment
    };
    // Two-digit fields separated by colons are required, with the seconds optional: "07:30" gives
    // 07:30:00, while "7:30" and "07.30" give no moment.
    const Case cases[] = {
        {"07:30", QTime(7, 30, 0)}, {"07:30:15", QTime(7, 30, 15)}, {"23:59:59", QTime(23, 59, 59)},
        {"00:00", QTime(0, 0, 0)},  {"7:30", QTime()},              {"07.30", QTime()},
        {"25:00", QTime()},         {"07:60", QTime()},             {"", QTime()},
        {"07:30:15:00", QTime()},
    };
    for (const Case &c : cases) {
        const QDateTime ts = glTS(tag, QString::fromLatin1(c.zeit));
        // Invalid times need a branch of their own because QDateTime replaces an invalid time by
        // midnight: comparing "25:00" directly would expect 00:00 of that day, a valid moment.
        if (c.erwartet.isValid()) {
            EXPECT_EQ(ts, QDateTime(tag, c.erwartet)) << c.zeit;
        } else {
            EXPECT_FALSE(ts.isValid()) << c.zeit;
        }
    }
    EXPECT_FALSE(glTS(QDate(), QStringLiteral("07:30")).isValid());
}

// ---- outside address system ------------------------------------------------

namespace {

// The code under test owns and destroys the fake, so what it was asked is written to Calls, which
// lives in the fixture and survives it. The same record carries the switches that make login or
// getXMLData fail.
struct FakeCip : CipAdressen {
    struct Calls {
        int created = 0;
        QString login;
        int version = 0;
        QString suche;
        bool ablehnen = false; // the login is refused
        QString fehler;        // getXMLData throws with this text
        bool fremdFehler = false; // getXMLData throws something else
    };
    FakeCip(Calls *c, QString xml) : calls(c), answer(std::move(xml)) { ++calls->created; }
    bool login(const QString &l) override
    {
        calls->login = l;
        return !calls->ablehnen;
    }
    void setXMLVersion(int v) override { calls->version = v; }
    QString getXMLData(const QString &s) override
    {
        calls->suche = s;
        if (!calls->fehler.isEmpty())
            throw std::runtime_error(calls->fehler.toStdString());
        // An int is not derived from std::exception, so a handler for that type alone would let it
        // through.
        if (calls->fremdFehler)
            throw 42;
        return answer;
    }
    Calls *calls;
    QString answer;
};

class Cip : public Registry {
protected:
    void TearDown() override
    {
        // The factory captures this fixture, so it is removed before the fixture is destroyed; a
        // leftover would also make the component look available in the next test.
        glSetCipAdressen({});
        Registry::TearDown();
    }
    void install(const QString &xml)
    {
        glSetCipAdressen([this, xml] { return std::make_unique<FakeCip>(&calls, xml); });
    }
    FakeCip::Calls calls;
};

} // namespace

TEST_F(Cip, NotAvailableOnThisSystem)
{
    env.set(QStringLiteral("cip_login"), QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_FALSE(glCipAdressenVerfuegbar());
    EXPECT_EQ(glCipImport(QStringLiteral("Müller")), QString());
    QList<CipAdresse> rows{CipAdresse{{QStringLiteral("alt"), QStringLiteral("1")}}};
    EXPECT_FALSE(glCipImport(QStringLiteral("KUNDEN"), QStringLiteral("Müller"), rows));
    EXPECT_TRUE(rows.isEmpty());
    ASSERT_EQ(ui.shown().size(), 2);
    for (const auto &s : ui.shown()) {
        EXPECT_EQ(s.box.text, QStringLiteral("Das CIP-Adresssystem ist auf diesem System nicht verfügbar."));
        EXPECT_FALSE(s.box.text.contains(QStringLiteral("ABCDEFGHIJKL")));
    }
}

TEST_F(Cip, ImportOfCustomersThroughTheComponent)
{
    env.set(QStringLiteral("cip_login"), QStringLiteral("ABCDEFGHIJKL"));
    // The children of the root become rows and their child elements the keys; "&amp;" arrives
    // decoded as "&", and the empty ort gives empty text.
    install(QStringLiteral("<?xml version=\"1.0\"?><VFPData>"
                           "<curadressen><name>Müller &amp; Söhne</name><ort>Bonn</ort></curadressen>"
                           "<curadressen><name>Schmidt</name><ort/></curadressen></VFPData>"));
    QList<CipAdresse> rows;
    EXPECT_FALSE(glCipImport(QStringLiteral("LIEFERANTEN"), QStringLiteral("M"), rows));
    EXPECT_EQ(calls.created, 0); // other kinds never ask the component

    EXPECT_TRUE(glCipImport(QStringLiteral("KUNDEN"), QStringLiteral("M"), rows));
    EXPECT_EQ(calls.created, 1);
    EXPECT_EQ(calls.login, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(calls.version, 9);
    EXPECT_EQ(calls.suche, QStringLiteral("M"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(QStringLiteral("name")), QStringLiteral("Müller & Söhne"));
    EXPECT_EQ(rows[0].value(QStringLiteral("ort")), QStringLiteral("Bonn"));
    EXPECT_EQ(rows[1].value(QStringLiteral("ort")), QString());
    EXPECT_TRUE(ui.shown().isEmpty());

    struct Case {
        const char *xml;
        bool shown;
    };
    // An empty answer and a root without children count as nothing found: false without a message.
    // Text that is not complete XML gives false with a message.
    for (const Case c : {Case{"", false}, Case{"<VFPData></VFPData>", false}, Case{"<VFPData><row>", true},
                         Case{"kein xml", true}}) {
        install(QString::fromLatin1(c.xml));
        ui.clear();
        EXPECT_FALSE(glCipImport(QStringLiteral("KUNDEN"), QStringLiteral("M"), rows)) << c.xml;
        EXPECT_EQ(!ui.shown().isEmpty(), c.shown) << c.xml;
    }
    EXPECT_FALSE(logbuch().join(QString()).contains(QStringLiteral("ABCDEFGHIJKL")));
}

TEST_F(Cip, RefusedLoginOrFailingComponentGiveAMessageAndNoAddresses)
{
    const QString login = QStringLiteral("GEHEIM-4711");
    env.set(QStringLiteral("cip_login"), login);
    const QString gut = QStringLiteral("<VFPData><a><name>Müller</name></a></VFPData>");
    struct Fall {
        const char *was;
        std::function<void()> einrichten;
        QString meldung;
    };
    // In the second case the login inside the exception text comes out as "***". In the last one
    // the first address is complete, yet none is returned, because the answer as a whole must be
    // valid XML.
    const QList<Fall> faelle{
        {"refused login", [&] { install(gut); calls.ablehnen = true; },
         QStringLiteral("Das CIP-Adresssystem hat die Anmeldung abgelehnt. Bitte prüfen Sie die Einstellung cip_login.")},
        {"component throws with the login in its text",
         [&] { install(gut); calls.fehler = QStringLiteral("Zugang ") + login + QStringLiteral(" gesperrt"); },
         QStringLiteral("Das CIP-Adresssystem meldet einen Fehler: Zugang *** gesperrt")},
        {"component throws something else", [&] { install(gut); calls.fremdFehler = true; },
         QStringLiteral("Das CIP-Adresssystem meldet einen Fehler.")},
        {"the factory throws",
         [&] { glSetCipAdressen([]() -> std::unique_ptr<CipAdressen> { throw std::runtime_error("kein Objekt"); }); },
         QStringLiteral("Das CIP-Adresssystem meldet einen Fehler: kein Objekt")},
        {"the factory makes none", [&] { glSetCipAdressen([] { return std::unique_ptr<CipAdressen>(); }); },
         QStringLiteral("Das CIP-Adresssystem ist auf diesem System nicht verfügbar.")},
        {"an answer cut off", [&] { install(QStringLiteral("<VFPData><a><name>Müller</name></a><a><name>Sch")); },
         QStringLiteral("Die Antwort des CIP-Adresssystems ist kein gültiges XML.")},
    };
    for (const Fall &f : faelle) {
        // Reset before einrichten runs, because that function sets the failure switches in calls.
        calls = {};
        f.einrichten();
        ui.clear();
        EXPECT_FALSE(glCipAbfrage(QStringLiteral("M")).has_value()) << f.was;
        QList<CipAdresse> rows{CipAdresse{{QStringLiteral("alt"), QStringLiteral("1")}}};
        EXPECT_FALSE(glCipImport(QStringLiteral("KUNDEN"), QStringLiteral("M"), rows)) << f.was;
        EXPECT_TRUE(rows.isEmpty()) << f.was;
        QStringList texte;
        for (const auto &sh : ui.shown())
            texte << sh.box.text;
        // glCipAbfrage and glCipImport each report the failure, so the same text is expected
        // twice.
        EXPECT_EQ(texte, QStringList(2, f.meldung)) << f.was;
        EXPECT_FALSE(texte.join(QString()).contains(login)) << f.was;
    }
    // nothing of the login in any file the messages were written to
    for (const QFileInfo &datei : QDir(daten.path()).entryInfoList(QDir::Files))
        EXPECT_FALSE(readFile(datei.absoluteFilePath()).contains(login.toLatin1())) << datei.fileName().toStdString();
}
