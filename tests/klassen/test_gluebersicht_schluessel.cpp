// The check of a new row's key inside the save: a number another workstation
// stored after the mask was opened is refused after the rollback with the
// owner's names, and the mask keeps what was typed; two processes saving the
// same number at once store it once.
#include "klassen/glforms/schluesselpruefung.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "tests/klassen/gluebersichttest.h"
#include "tests/support/pgserver.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>

#include <cstdlib>
#include <unistd.h>

using namespace vz::test::uebersicht;
using namespace Qt::StringLiterals;

namespace {

// The carriage return separates the sentence from the owner's names. The child process writes it
// as '|', which is why the expected line in the last test looks different.
const QString kMeldung = u"Diese Nummer ist bereits vergeben an:\r"_s;

// ---- the child: one workstation saving a new customer 1000

vz::db::DatabaseConfig kindKonfiguration()
{
    // Everything comes from the environment the parent test sets. Any engine value other than
    // "postgres" means SQLite, which needs only the data folder.
    vz::db::DatabaseConfig c;
    c.engine = qEnvironmentVariable("VAZIDO_SCHLUESSEL_ENGINE") == u"postgres"_s ? vz::db::Engine::Postgres
                                                                               : vz::db::Engine::Sqlite;
    c.dataFolder = qEnvironmentVariable("VAZIDO_SCHLUESSEL_ORDNER");
    if (c.engine == vz::db::Engine::Postgres) {
        c.host = vz::test::pgSocketDir().value_or(QString());
        c.databaseName = vz::test::pgDatabaseName();
        c.userName = u"postgres"_s;
    }
    return c;
}

// Appends customer 1000 with the check, reports "bereit", waits for the file
// "los" and saves; writes the outcome and whether the row is still pending.
int kindSpeichert(QTextStream &out)
{
    // Exit code 2 stands for a step that failed before the save. A refused save is a regular
    // outcome and still ends with 0.
    auto db = vz::db::Database::open(kindKonfiguration());
    if (!db)
        return 2;
    auto s = vz::db::Session::create(*db);
    if (!s)
        return 2;
    // Table buffering keeps the appended row in the cursor until tableUpdate, so both processes
    // can hold customer 1000 at the same time.
    auto c = (*s)->use(u"kund"_s, {}, vz::db::CursorOptions::buffered(vz::db::Buffering::Table, u"kund_1"_s));
    if (!c)
        return 2;
    const QString name = u"Prozess "_s + qEnvironmentVariable("VAZIDO_SCHLUESSEL_PROZESS");
    if (!(*c)->append({{u"kund_nr"_s, u"1000"_s}, {u"name1"_s, name}, {u"name2"_s, u"Nord"_s}}))
        return 2;
    // Attached to the cursor before the save; the plain tableUpdate below then runs the check as
    // part of saving.
    const vz::kl::Schluesselpruefung pruefung(u"kund_nr"_s, {u"name1"_s, u"name2"_s});
    if (!pruefung.vormerken(**c))
        return 2;
    const QString ordner = qEnvironmentVariable("VAZIDO_SCHLUESSEL_SIGNAL");
    // Created only when row and check are in place, so nothing but the save is left once the start
    // signal comes.
    QFile(ordner + u"/bereit"_s + qEnvironmentVariable("VAZIDO_SCHLUESSEL_PROZESS")).open(QIODevice::WriteOnly);
    QElapsedTimer uhr;
    uhr.start();
    // The short sleep lets both processes react almost together. After 60 seconds the child saves
    // anyway instead of hanging.
    while (!QFile::exists(ordner + u"/los"_s) && uhr.elapsed() < 60000)
        QThread::msleep(1);
    const vz::db::Status st = (*s)->tableUpdate({u"kund"_s});
    if (st)
        out << "OK\n";
    else
        out << "REFUSED " << st.error().number << ' ' << QString(st.error().text).replace(u'\r', u'|') << '\n';
    // Shows whether a refused row survived in the buffer: 1 after a refusal, 0 once it is stored.
    out << "PENDING " << ((*c)->hasChanges() ? 1 : 0) << '\n';
    return 0;
}

// Turns a second start of this test program into the child. GoogleTest sets up global environments
// before the first test, and the child leaves from there, so it runs no tests itself.
class KindRolle : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Not set in a normal run, which goes on to the tests.
        if (qEnvironmentVariable("VAZIDO_SCHLUESSEL_KIND").isEmpty())
            return;
        // Stays 3 when the output file cannot be opened, which tells that case from the 2 of a
        // failed preparation.
        int code = 3;
        {
            // The inner block closes the file before _exit, which would run no destructors and
            // lose buffered output.
            QFile file(qEnvironmentVariable("VAZIDO_SCHLUESSEL_AUSGABE"));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                QTextStream out(&file);
                code = kindSpeichert(out);
                out.flush();
            }
        }
        ::_exit(code);
    }
};

// Registered during static initialisation, before main starts the tests; GoogleTest takes
// ownership of the object.
[[maybe_unused]] ::testing::Environment *const g_kindRolle = ::testing::AddGlobalTestEnvironment(new KindRolle);

class NeuerSchluessel : public UebersichtTest {
protected:
    // Another workstation stores a row (committed at once).
    void andererArbeitsplatzSpeichert(const QString &sql) { otherWorkstationExec(sql); }
};

TEST_P(NeuerSchluessel, TheDetailRefusesANumberStoredMeanwhileWithTheOwnersNamesAndKeepsItsMask)
{
    // Names the key column and the columns that make up the owner's name in the message.
    kundenDetailRegistrieren([](KundenDetail &d) { d.neuerSchluessel = {u"kund_nr"_s, {u"name1"_s, u"name2"_s}}; });
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));

    QString nachAblehnung, nameNachAblehnung;
    bool offenNachAblehnung = false;
    // Set before butNeu is clicked, because that click opens the dialog. What the dialog shows is
    // copied into locals and checked afterwards.
    beimDialog<KundenDetail>([&](KundenDetail &d) {
        eintippen(d.getNr, u"K15"_s);
        eintippen(d.getBez, u"Neumann Tiefbau"_s);
        // Stored after the number was typed and before the save, so only the check inside the save
        // can notice it.
        andererArbeitsplatzSpeichert(u"INSERT INTO kund (kund_nr, name1, name2) VALUES ('K15', 'Kaiser', 'Hoch')"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
        offenNachAblehnung = !d.isClosed();
        nachAblehnung = d.getNr->text();
        nameNachAblehnung = d.getBez->text();
        // another number: the check queued by the refused save does nothing any more
        eintippen(d.getNr, u"K16"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(u.butNeu);

    EXPECT_TRUE(offenNachAblehnung);
    EXPECT_EQ(nachAblehnung, u"K15"_s);
    EXPECT_EQ(nameNachAblehnung, u"Neumann Tiefbau"_s);
    EXPECT_EQ(boxen(), QStringList{kMeldung + u"Kaiser Hoch"_s});
    EXPECT_EQ(storedCount(u"kund"_s, u"kund_nr = 'K15'"_s), 1) << "only the other workstation's";
    EXPECT_EQ(gespeichert(u"kund"_s, u"name1"_s, u"K15"_s).toString(), u"Kaiser"_s);
    EXPECT_EQ(gespeichert(u"kund"_s, u"name1"_s, u"K16"_s).toString(), u"Neumann Tiefbau"_s);
    // K15 from the other workstation and K16 from the mask are two of the five.
    EXPECT_EQ(zeilen(u"kund"_s), 5);
}

// The list editor checks the number before the save itself: here the other
// workstation stores right after that check.
class WartEditorDazwischen : public WartEditor {
public:
    bool testen() override
    {
        const bool ok = WartEditor::testen();
        // The hook is emptied before it is called, so it fires once: the second save with W16 does
        // not try to insert W15 again. It also waits for a successful check.
        if (ok && dazwischen)
            std::exchange(dazwischen, {})();
        return ok;
    }
    std::function<void()> dazwischen;
};

TEST_P(NeuerSchluessel, TheListEditorRefusesANumberStoredMeanwhileAndKeepsTheNewRowInEntry)
{
    WartEditorDazwischen e;
    e.neuerSchluessel = {u"wart_nr"_s, {u"bez"_s}};
    ASSERT_TRUE(oeffnen(e));
    ASSERT_TRUE(e.Neu());
    eintippen(e.getNr, u"W15"_s);
    eintippen(e.getBez, u"Reifen wechseln"_s);
    e.dazwischen = [this] {
        andererArbeitsplatzSpeichert(u"INSERT INTO wart (wart_nr, bez) VALUES ('W15', 'Lichtprüfung')"_s);
    };

    EXPECT_FALSE(e.Speichern());
    EXPECT_EQ(boxen(), QStringList{kMeldung + u"Lichtprüfung"_s});
    EXPECT_TRUE(e.neueZeile()) << "the new row stays in entry";
    EXPECT_EQ(e.getNr->text().trimmed(), u"W15"_s);
    EXPECT_EQ(e.getBez->text().trimmed(), u"Reifen wechseln"_s);
    EXPECT_EQ(storedCount(u"wart"_s, u"wart_nr = 'W15'"_s), 1);
    EXPECT_EQ(e.oleListbox->ListCount(), 3);

    eintippen(e.getNr, u"W16"_s);
    EXPECT_TRUE(e.Speichern());
    EXPECT_EQ(gespeichert(u"wart"_s, u"bez"_s, u"W16"_s).toString(), u"Reifen wechseln"_s);
    // Still the one message of the refusal; the second save raised none.
    EXPECT_EQ(boxen().size(), 1);
}

TEST_P(NeuerSchluessel, TwoProcessesSavingTheSameNumberAtOnceStoreItOnce)
{
    vz::test::TempDir signal;
    std::vector<std::unique_ptr<QProcess>> kinder;
    for (int i = 1; i <= 2; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // This variable makes the started program take the child's role.
        e.insert(u"VAZIDO_SCHLUESSEL_KIND"_s, u"1"_s);
        e.insert(u"VAZIDO_SCHLUESSEL_ENGINE"_s, engine() == vz::db::Engine::Postgres ? u"postgres"_s : u"sqlite"_s);
        e.insert(u"VAZIDO_SCHLUESSEL_ORDNER"_s, folder().folder());
        e.insert(u"VAZIDO_SCHLUESSEL_SIGNAL"_s, signal.path());
        e.insert(u"VAZIDO_SCHLUESSEL_PROZESS"_s, QString::number(i));
        e.insert(u"VAZIDO_SCHLUESSEL_AUSGABE"_s, signal.path() + u"/aus"_s + QString::number(i));
        p->setProcessEnvironment(e);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Global environments are set up only if the filter leaves a test to run, so it has to
        // match one even though the child never reaches it.
        p->start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=UebersichtListe.*"_s});
        ASSERT_TRUE(p->waitForStarted(60000));
        kinder.push_back(std::move(p));
    }
    QElapsedTimer uhr;
    uhr.start();
    // Waits until both rows are ready; releasing one child early would let it save unopposed.
    while (!(QFile::exists(signal.path() + u"/bereit1"_s) && QFile::exists(signal.path() + u"/bereit2"_s))
           && uhr.elapsed() < 60000)
        QThread::msleep(2);
    QFile(signal.path() + u"/los"_s).open(QIODevice::WriteOnly);
    QStringList ausgaben;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(kinder[i]->waitForFinished(120000));
        EXPECT_EQ(kinder[i]->exitCode(), 0);
        QFile f(signal.path() + u"/aus"_s + QString::number(i + 1));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ausgaben.append(QString::fromUtf8(f.readAll()));
    }
    // Either process may win, so the roles are read from the output.
    const int gespeichert = ausgaben[0].startsWith(u"OK"_s) ? 0 : 1;
    const int abgelehnt = 1 - gespeichert;
    EXPECT_EQ(ausgaben[gespeichert], u"OK\nPENDING 0\n"_s);
    // The refusal must name the winner: if process 1 stored, gespeichert is 0 and the text reads
    // "Prozess 1 Nord".
    EXPECT_EQ(ausgaben[abgelehnt], u"REFUSED 1539 Diese Nummer ist bereits vergeben an:|Prozess %1 Nord\nPENDING 1\n"_s
                                        .arg(gespeichert + 1))
        << "refused after its rollback, the new row still pending";
    EXPECT_EQ(storedCount(u"kund"_s, u"kund_nr = '1000'"_s), 1);
}

// Runs each test above once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, NeuerSchluessel, testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
