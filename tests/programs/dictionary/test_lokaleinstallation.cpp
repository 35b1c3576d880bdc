// The local installation: what it writes and with which rights, what it
// refuses, and how a run that was killed half-way or hit the file-size limit
// is finished or leaves nothing.
#include "programs/dictionary/lokaleinstallation.h"

#include "platform/core/cp1252.h"
#include "platform/core/password.h"
#include "platform/core/prozessstart.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "programs/dictionary/listen.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr QFileDevice::Permissions kDatei = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute right as well, or its owner could not reach the files in it.
constexpr QFileDevice::Permissions kOrdner = kDatei | QFileDevice::ExeOwner;

// The rights of a file or folder as the system keeps them (the owner's
// rights also as "user" rights, which Qt adds for the running account).
QFileDevice::Permissions rechte(const QString &pfad)
{
    return QFileInfo(pfad).permissions()
        & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// ---- child processes: the test binary started again with VAZIDO_INSTALL_CHILD

// Installs into VAZIDO_INSTALL_CHILD_FOLDER; the role names a test hook
// point at which the process kills itself, or "dateigrenze": the file-size
// limit is set below the database's size. Exit code 0 installed, 1 failed.
class InstallationsKind : public ::testing::Environment {
public:
    // GoogleTest calls this before the first test. In the normal run the variable is empty and
    // nothing happens; in a child the function never returns, so no test body runs there.
    void SetUp() override
    {
        const QString rolle = qEnvironmentVariable("VAZIDO_INSTALL_CHILD");
        if (rolle.isEmpty())
            return;
        if (rolle == u"dateigrenze"_s) {
            // Exceeding the limit raises SIGXFSZ, which by default ends the process. The call
            // stands before the limit is set, and the parent's test expects an ordinary failure
            // with exit code 1 instead of a death by signal.
            vz::prozessStart();
            const rlimit grenze{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &grenze);
        } else {
            const QByteArray punkt = rolle.toUtf8();
            // The name is captured by value and compared by content, so the hook does not depend
            // on the local variable. SIGKILL cannot be caught: no destructor and no clean-up runs,
            // and the folder stays exactly as it was at that point. If the point is never reached,
            // the child ends normally and the parent sees that it was not killed.
            vz::db::setTestHook([punkt](const char *p) {
                if (punkt == p)
                    ::raise(SIGKILL);
            });
        }
        const LokaleInstallation inst = lokaleInstallationAnlegen(qEnvironmentVariable("VAZIDO_INSTALL_CHILD_FOLDER"));
        ::_exit(inst.fehler.isEmpty() ? 0 : 1);
    }
};

// The variable exists only for its initialiser, which registers the environment before main()
// starts. GoogleTest takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment *const g_installationsKind =
    ::testing::AddGlobalTestEnvironment(new InstallationsKind);

struct Kind {
    bool getoetet = false; // ended by SIGKILL
    int exitCode = -1;
};

// Starts this binary again in the given role, waits for it and reports how it ended. The child
// inherits the whole environment plus the two variables, and its output goes to the parent's.
Kind kindAusfuehren(const QString &rolle, const QString &ordner)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"VAZIDO_INSTALL_CHILD"_s, rolle);
    env.insert(u"VAZIDO_INSTALL_CHILD_FOLDER"_s, ordner);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    // any one test: the child role runs before it and ends the process
    p.start(QCoreApplication::applicationFilePath(),
            {u"--gtest_filter=LokaleInstallation.APasswordThatCannotBeShownLeavesNothing"_s});
    EXPECT_TRUE(p.waitForStarted(60000));
    EXPECT_TRUE(p.waitForFinished(120000));
    // CrashExit stands for an end by any signal, so SIGXFSZ would show up here too, which the
    // file-size test relies on. The exit code means something only if the process was not killed.
    return {p.exitStatus() == QProcess::CrashExit, p.exitCode()};
}

// ---- what an installation holds

QString text(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? vz::fromCp1252(f.readAll()) : QString();
}

// The value of `schluessel=` in KORVA.INI.
QString iniWert(const QString &ordner, const QString &schluessel)
{
    // The equals sign is part of the comparison, so a longer key with the same beginning does not
    // match. Sections are ignored and the first hit counts. A missing file or key gives an empty
    // string.
    for (const QString &zeile : text(QDir(ordner).filePath(u"KORVA.INI"_s)).split(u"\r\n"_s))
        if (zeile.startsWith(schluessel + u'='))
            return zeile.mid(schluessel.size() + 1);
    return {};
}

// The rows of the new database's installation record and business years.
struct Datenbestand {
    // -1 remains when the database or the session cannot be opened, so that this differs from a
    // table without rows, which gives 0.
    int info = -1, jaab = -1;
    QDate vvdat;
};

Datenbestand lesen(const QString &ordner)
{
    Datenbestand d;
    vz::db::DatabaseConfig config;
    config.dataFolder = QDir(ordner).filePath(u"dat"_s);
    auto db = vz::db::Database::open(config);
    if (!db)
        return d;
    auto s = vz::db::Session::create(*db);
    if (!s)
        return d;
    // First column of the first row; a failed query or an empty result gives an invalid QVariant,
    // which becomes 0 or an invalid date below.
    const auto wert = [&](const QString &sql) {
        auto r = (*s)->query(vz::db::Query(sql));
        return r && !r->rows.isEmpty() ? r->rows.first().value(0) : QVariant();
    };
    d.info = wert(u"SELECT count(*) FROM {info}"_s).toInt();
    d.jaab = wert(u"SELECT count(*) FROM {jaab}"_s).toInt();
    d.vvdat = wert(u"SELECT \"vvdat\" FROM {info}"_s).toDate();
    return d;
}

QStringList eintraege(const QString &ordner)
{
    // Hidden entries are included so that a leftover marker or lock file shows up. The sort goes
    // by character code, capitals first, hence KORVA.INI before dat and listen in the expected
    // lists.
    QStringList e = QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    e.sort();
    return e;
}

QByteArray inhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The layouts of the project's lists folder that an installation gets (the
// render tool's sample aside), each with its bytes.
QMap<QString, QByteArray> projektListen()
{
    QMap<QString, QByteArray> out;
    const QDir listen(vz::test::sourceRoot() + u"/listen"_s);
    for (const QString &name : listen.entryList({u"*.frx"_s}, QDir::Files))
        if (name != u"beispiel.frx"_s)
            out.insert(name, inhalt(listen.filePath(name)));
    return out;
}

QMap<QString, QByteArray> listenIn(const QString &ordner)
{
    // Takes every file without a name filter, so that a comparison also notices files that should
    // not be there.
    QMap<QString, QByteArray> out;
    const QDir dir(ordner);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        out.insert(name, inhalt(dir.filePath(name)));
    return out;
}

// Everything of a complete installation whose administrator is `inst`.
void vollstaendig(const QString &ordner, const LokaleInstallation &inst)
{
    // A fatal failure leaves only this function; the calling test goes on with its next line.
    ASSERT_TRUE(inst.fehler.isEmpty()) << inst.fehler.toStdString();
    EXPECT_TRUE(inst.kennung.startsWith(u"ADM"_s));
    // ADM and five more characters.
    EXPECT_EQ(inst.kennung.size(), 8);
    EXPECT_EQ(inst.passwort.size(), 10);
    EXPECT_EQ(inst.passwort, inst.passwort.toUpper());
    EXPECT_EQ(iniWert(ordner, u"standardkennwort"_s), inst.kennung);
    // The file keeps only a hash, so the password in `inst` is the one place where the plain text
    // can be had; it must verify against that hash.
    const QString hash = iniWert(ordner, u"standardpasswort"_s);
    EXPECT_TRUE(vz::isPasswordHash(hash)) << "never the password itself";
    EXPECT_TRUE(vz::verifyPassword(hash, inst.passwort));
    EXPECT_EQ(iniWert(ordner, u"setpath"_s), u"dat\\"_s);
    EXPECT_EQ(iniWert(ordner, u"prgpfad"_s), QCoreApplication::applicationDirPath() + u'/')
        << "the programs lie beside the installer, not in the installation folder";
    const Datenbestand d = lesen(ordner);
    EXPECT_EQ(d.info, 1);
    EXPECT_EQ(d.jaab, 1);
    EXPECT_EQ(d.vvdat, QDate(2026, 3, 16));
    EXPECT_FALSE(QFileInfo::exists(QDir(ordner).filePath(lokaleInstallationMarke())));
    EXPECT_EQ(eintraege(ordner), (QStringList{u"KORVA.INI"_s, u"dat"_s, u"listen"_s}))
        << "no lock file, no marker left";
    EXPECT_EQ(listenIn(ordner + u"/listen"_s), projektListen()) << "the project's layouts, byte for byte";
}

} // namespace

TEST(LokaleInstallation, ANewFolderAndWhatItHoldsAreForTheOwnerOnly)
{
    vz::test::TempDir dir;
    // Neither of the two levels exists yet, so the run has to create both.
    const QString ordner = dir.file(u"neu/local"_s);
    QStringList gezeigt;
    const LokaleInstallation inst = lokaleInstallationAnlegen(ordner, [&](const LokaleInstallation &i) {
        // shown when everything is written, before the installation counts as complete
        EXPECT_TRUE(QFileInfo::exists(QDir(ordner).filePath(u"KORVA.INI"_s)));
        EXPECT_TRUE(QFileInfo::exists(QDir(ordner).filePath(lokaleInstallationMarke())));
        gezeigt.append(i.passwort);
        return true;
    });
    vollstaendig(ordner, inst);
    // Exactly one entry: the callback ran once, with the same password that the caller gets back.
    EXPECT_EQ(gezeigt, QStringList{inst.passwort});
    EXPECT_EQ(rechte(ordner), kOrdner);
    EXPECT_EQ(rechte(ordner + u"/dat"_s), kOrdner);
    EXPECT_EQ(rechte(ordner + u"/listen"_s), kOrdner);
    EXPECT_EQ(rechte(ordner + u"/dat/vazido.db"_s), kDatei);
    EXPECT_EQ(rechte(ordner + u"/KORVA.INI"_s), kDatei);
    EXPECT_TRUE(QFileInfo(ordner + u"/listen/std_uepers.frx"_s).permissions() & QFileDevice::ReadOther)
        << "a layout holds no secret: the umask's rights";

    // opened again (the program's start), the files beside the database get its rights
    vz::db::DatabaseConfig config;
    config.dataFolder = ordner + u"/dat"_s;
    auto db = vz::db::Database::open(config);
    ASSERT_TRUE(db) << db.error().text.toStdString();
    auto s = vz::db::Session::create(*db);
    ASSERT_TRUE(s);
    // The write makes SQLite create the -wal and -shm files. They are looked at while the session
    // is still open, because SQLite normally removes them when the last connection closes.
    ASSERT_TRUE((*s)->execute(vz::db::Query(u"UPDATE {info} SET \"plz\" = ?"_s, {4711})));
    for (const QString &neben : {u"-wal"_s, u"-shm"_s}) {
        ASSERT_TRUE(QFileInfo::exists(ordner + u"/dat/vazido.db"_s + neben)) << neben.toStdString();
        EXPECT_EQ(rechte(ordner + u"/dat/vazido.db"_s + neben), kDatei) << neben.toStdString();
    }
}

TEST(LokaleInstallation, FoldersThatExistKeepTheirRights)
{
    vz::test::TempDir dir;
    const QString ordner = dir.file(u"geteilt"_s);
    // Full rights for the group, read and enter for everybody else: clearly wider than what a
    // newly created folder gets, so any tightening would be noticed.
    const QFileDevice::Permissions gruppe = kOrdner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QDir().mkpath(ordner + u"/dat"_s));
    for (const QString &o : {ordner, ordner + u"/dat"_s})
        ASSERT_TRUE(QFile::setPermissions(o, gruppe));
    vollstaendig(ordner, lokaleInstallationAnlegen(ordner));
    EXPECT_EQ(rechte(ordner), gruppe);
    EXPECT_EQ(rechte(ordner + u"/dat"_s), gruppe);
    // The open folder does not loosen the files: the database and KORVA.INI are still for the
    // owner only.
    EXPECT_EQ(rechte(ordner + u"/dat/vazido.db"_s), kDatei);
    EXPECT_EQ(rechte(ordner + u"/KORVA.INI"_s), kDatei);
}

TEST(LokaleInstallation, LayoutsInTheListsFolderStayAsTheyAreAlsoWhenTheRunFails)
{
    vz::test::TempDir dir;
    const QString ordner = dir.file(u"local"_s);
    const QString listen = ordner + u"/listen"_s;
    ASSERT_TRUE(QDir().mkpath(listen));
    // a layout of the installation's own, one changed under another case, one kept as shipped
    const QMap<QString, QByteArray> vorher{{u"eigene.frx"_s, "layout 1\n"},
                                           {u"STD_UEPERS.FRX"_s, "layout 1\n# geaendert\n"},
                                           {u"std_uefuma.frx"_s, vazidoListe(u"std_uefuma.frx"_s)}};
    // Each file is closed at the end of its turn, so its bytes are on disk before the installation
    // looks at the folder.
    for (auto it = vorher.begin(); it != vorher.end(); ++it) {
        QFile f(listen + u'/' + it.key());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }

    // Refusing in the callback makes the run fail late, when everything has been written, so the
    // clean-up has to tell its own layouts from those present before.
    const LokaleInstallation gescheitert =
        lokaleInstallationAnlegen(ordner, [](const LokaleInstallation &) { return false; });
    EXPECT_FALSE(gescheitert.fehler.isEmpty());
    EXPECT_EQ(listenIn(listen), vorher) << "the failed run took away only what it wrote";

    const LokaleInstallation inst = lokaleInstallationAnlegen(ordner);
    ASSERT_TRUE(inst.fehler.isEmpty()) << inst.fehler.toStdString();
    // Starts from the project's layouts, drops the one whose name is taken in another case, then
    // lays the earlier files over it. Under an equal name the earlier bytes win, so a changed
    // layout must never be replaced.
    QMap<QString, QByteArray> erwartet = projektListen();
    erwartet.remove(u"std_uepers.frx"_s); // present as STD_UEPERS.FRX
    erwartet.insert(vorher);
    EXPECT_EQ(listenIn(listen), erwartet) << "the missing ones added, the present ones kept";
}

TEST(LokaleInstallation, AnInstallationOrADatabaseThereIsRefusedAndLeftAlone)
{
    vz::test::TempDir dir;
    const QString fertig = dir.file(u"fertig"_s);
    vollstaendig(fertig, lokaleInstallationAnlegen(fertig));
    // Kept for the comparison after the second run, which would show a new password hash if the
    // file had been written again.
    const QString ini = text(fertig + u"/KORVA.INI"_s);
    const LokaleInstallation nochmal = lokaleInstallationAnlegen(fertig);
    EXPECT_EQ(nochmal.fehler, fertig + u"/KORVA.INI ist bereits vorhanden."_s);
    EXPECT_TRUE(nochmal.passwort.isEmpty());
    EXPECT_EQ(text(fertig + u"/KORVA.INI"_s), ini);
    EXPECT_EQ(lesen(fertig).info, 1);

    // a data folder without KORVA.INI (and without the marker of an unfinished run)
    const QString daten = dir.file(u"daten"_s);
    ASSERT_TRUE(QDir().mkpath(daten + u"/dat"_s));
    // Only the database is copied. Without the marker the run must not take it for its own
    // unfinished work, so it refuses instead of finishing or deleting it.
    ASSERT_TRUE(QFile::copy(fertig + u"/dat/vazido.db"_s, daten + u"/dat/vazido.db"_s));
    EXPECT_EQ(lokaleInstallationAnlegen(daten).fehler, daten + u"/dat/vazido.db ist bereits vorhanden."_s);
    EXPECT_EQ(lesen(daten).info, 1);
    EXPECT_FALSE(QFileInfo::exists(daten + u"/KORVA.INI"_s));
    // Not even the lists folder or a marker was created before the refusal.
    EXPECT_EQ(eintraege(daten), QStringList{u"dat"_s});
}

TEST(LokaleInstallation, ARunKilledBeforeItCompletedIsFinishedByTheNext)
{
    struct Fall {
        const char *punkt;
        bool iniDa; // what the killed run left
    };
    // Two moments of death: after the database but before KORVA.INI, and after both. In both cases
    // the marker is still there, and it is what lets the next run go on where a database alone
    // would be refused.
    for (const Fall &f : {Fall{"installation.datenbankAngelegt", false}, Fall{"installation.iniGeschrieben", true}}) {
        SCOPED_TRACE(f.punkt);
        vz::test::TempDir dir;
        const QString ordner = dir.file(u"local"_s);
        const Kind k = kindAusfuehren(QString::fromLatin1(f.punkt), ordner);
        ASSERT_TRUE(k.getoetet);
        EXPECT_TRUE(QFileInfo::exists(ordner + u'/' + lokaleInstallationMarke()));
        EXPECT_TRUE(QFileInfo::exists(ordner + u"/dat/vazido.db"_s));
        EXPECT_EQ(QFileInfo::exists(ordner + u"/KORVA.INI"_s), f.iniDa);
        // Empty in the first case, as there is no KORVA.INI yet; in the second it is the hash
        // written by the killed run, which the next run must replace.
        const QString alt = iniWert(ordner, u"standardpasswort"_s);

        const LokaleInstallation inst = lokaleInstallationAnlegen(ordner);
        // Also proves that the second run leaves one installation record and one business year,
        // not two of each.
        vollstaendig(ordner, inst);
        EXPECT_NE(iniWert(ordner, u"standardpasswort"_s), alt) << "a password nobody saw is not kept";
    }
}

TEST(LokaleInstallation, AtTheFileSizeLimitTheRunFailsWithTheWriteErrorAndLeavesNothing)
{
    vz::test::TempDir dir;
    const QString ordner = dir.file(u"local"_s);
    const Kind k = kindAusfuehren(u"dateigrenze"_s, ordner);
    EXPECT_FALSE(k.getoetet) << "not ended by SIGXFSZ";
    EXPECT_EQ(k.exitCode, 1);
    // The run created this folder itself, so its clean-up takes the folder away too, not just the
    // contents.
    EXPECT_FALSE(QFileInfo::exists(ordner));
}

// kindAusfuehren names this test in its filter, so a new name must be entered there as well: if
// the filter selects no test, GoogleTest does not set up the environments and the child role never
// runs.
TEST(LokaleInstallation, APasswordThatCannotBeShownLeavesNothing)
{
    vz::test::TempDir dir;
    const QString ordner = dir.file(u"local"_s);
    const LokaleInstallation inst = lokaleInstallationAnlegen(ordner, [](const LokaleInstallation &) { return false; });
    EXPECT_EQ(inst.fehler, u"Das Kennwort des Administrators kann nicht ausgegeben werden."_s);
    // A failed run must not hand out a password that belongs to no installation.
    EXPECT_TRUE(inst.passwort.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ordner));
}
