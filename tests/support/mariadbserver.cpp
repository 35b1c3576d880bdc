#include "tests/support/mariadbserver.h"

#include "tests/support/loopbackserver.h"
#include "platform/db/dictionary.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vz::test {
namespace {

const QString kDriver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so");
const QString kUser = QStringLiteral("vazido");

QString findProgram(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    return path;
}

bool portAccepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// A port of 127.0.0.1 that stays bound (without listening) as long as the
// process runs, so that a connection to it is refused and no other program
// takes it.
int boundDeadPort(int &fd)
{
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = 0;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
        return 0;
    return ntohs(addr.sin_port);
}

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.readAll().right(2000));
}

class Running {
public:
    ~Running() { stop(); }

    bool start();
    void stop();
    ToolRun sql(const QString &text, const QString &database, const QStringList &clientOptions = {}) const;

    MariaDbServer info;
    QString folder;
    QString failure;
    QString startMode; // the global SQL mode the server started with

private:
    bool startServer(const QString &mariadbd, const QString &data, bool asRoot);

    pid_t m_pid = -1;
    int m_deadFd = -1;
};

bool Running::start()
{
    const QString installDb = findProgram(QStringLiteral("mariadb-install-db"));
    const QString mariadbd = findProgram(QStringLiteral("mariadbd"));
    if (installDb.isEmpty() || mariadbd.isEmpty() || findProgram(QStringLiteral("mariadb")).isEmpty()) {
        failure = QStringLiteral("mariadb-install-db, mariadbd or mariadb not found (package mariadb-server)");
        return false;
    }
    if (!QFileInfo::exists(kDriver)) {
        failure = QStringLiteral("the MariaDB ODBC driver %1 is missing (package odbc-mariadb)").arg(kDriver);
        return false;
    }
    // a short path: the socket's path must stay below 108 bytes
    QByteArray pattern = QByteArrayLiteral("/tmp/vazido-mariadb-XXXXXX");
    if (!::mkdtemp(pattern.data())) {
        failure = QStringLiteral("no temporary folder for the server");
        return false;
    }
    folder = QString::fromLocal8Bit(pattern);
    const QString data = folder + QStringLiteral("/data");
    // temporary tables of its own: servers of parallel test processes would
    // otherwise share /tmp
    const QString tmp = folder + QStringLiteral("/tmp");
    QDir().mkpath(tmp);
    const bool asRoot = ::geteuid() == 0;

    QStringList installArgs{QStringLiteral("--no-defaults"), QStringLiteral("--auth-root-authentication-method=normal"),
                            QStringLiteral("--datadir=") + data, QStringLiteral("--tmpdir=") + tmp,
                            QStringLiteral("--skip-test-db")};
    if (asRoot)
        installArgs << QStringLiteral("--user=root");
    const ToolRun install = runTool(installDb, installArgs, folder);
    if (install.exitCode != 0) {
        failure = QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(install.output.right(2000));
        return false;
    }
    info.socket = folder + QStringLiteral("/mariadbd.sock");
    bool up = false;
    for (int attempt = 0; attempt < 3 && !up; ++attempt)
        up = startServer(mariadbd, data, asRoot);
    if (!up) {
        failure = QStringLiteral("mariadbd did not start: ") + readText(folder + QStringLiteral("/error.log"));
        return false;
    }

    QString password;
    for (int i = 0; i < 24; ++i)
        password += QChar(u"abcdefghijkmnpqrstuvwxyz23456789"[QRandomGenerator::system()->bounded(32)]);
    const ToolRun setup = sql(
        QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2'; "
                       "GRANT ALL PRIVILEGES ON `web`.* TO '%1'@'127.0.0.1';")
            .arg(kUser, password),
        QString());
    if (setup.exitCode != 0) {
        failure = QStringLiteral("the test user could not be created: ") + QString::fromLocal8Bit(setup.output);
        return false;
    }

    const ToolRun mode = sql(QStringLiteral("SELECT @@GLOBAL.sql_mode"), QString());
    if (mode.exitCode != 0) {
        failure = QStringLiteral("the server's SQL mode could not be read: ") + QString::fromLocal8Bit(mode.output);
        return false;
    }
    startMode = QString::fromUtf8(mode.output).trimmed();

    const int deadPort = boundDeadPort(m_deadFd);
    const auto source = [&](const QString &name, int port, const QString &pw) {
        return QStringLiteral("[%1]\nDriver=%2\nSERVER=127.0.0.1\nPORT=%3\nDATABASE=web\nUID=%4\nPWD=%5\n\n")
            .arg(name, kDriver)
            .arg(port)
            .arg(kUser, pw);
    };
    info.dsn = QStringLiteral("VAZIDO_TEST_WEB");
    info.deadDsn = QStringLiteral("VAZIDO_TEST_TOT");
    info.wrongPasswordDsn = QStringLiteral("VAZIDO_TEST_FALSCH");
    info.odbcIni = folder + QStringLiteral("/odbc.ini");
    {
        QFile ini(info.odbcIni);
        if (!ini.open(QIODevice::WriteOnly)) {
            failure = QStringLiteral("odbc.ini could not be written");
            return false;
        }
        ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ini.write((source(info.dsn, info.port, password) + source(info.deadDsn, deadPort, password)
                   + source(info.wrongPasswordDsn, info.port, QStringLiteral("falsch")))
                      .toUtf8());
    }
    QFile inst(folder + QStringLiteral("/odbcinst.ini"));
    (void)inst.open(QIODevice::WriteOnly);
    inst.close();
    // the same file serves as the user's and the system's data sources
    qputenv("ODBCINI", info.odbcIni.toLocal8Bit());
    qputenv("ODBCSYSINI", folder.toLocal8Bit());
    return true;
}

bool Running::startServer(const QString &mariadbd, const QString &data, bool asRoot)
{
    info.port = freeLoopbackPort();
    if (info.port == 0)
        return false;
    std::vector<std::string> args{
        mariadbd.toStdString(),
        "--no-defaults",
        "--datadir=" + data.toStdString(),
        "--tmpdir=" + (folder + QStringLiteral("/tmp")).toStdString(),
        "--socket=" + info.socket.toStdString(),
        "--port=" + std::to_string(info.port),
        "--bind-address=127.0.0.1",
        "--pid-file=" + (folder + QStringLiteral("/mariadbd.pid")).toStdString(),
        "--log-error=" + (folder + QStringLiteral("/error.log")).toStdString(),
        "--skip-name-resolve",
        "--innodb-buffer-pool-size=32M",
        "--innodb-flush-log-at-trx-commit=0",
        "--innodb-doublewrite=0",
    };
    if (asRoot)
        args.emplace_back("--user=root");
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // the server ends with the test process, however that ends
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        const int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    m_pid = pid;
    QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired()) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1; // ended: the port was taken meanwhile, or the server failed
            return false;
        }
        if (portAccepts(info.port) && QFileInfo::exists(info.socket))
            return true;
        QThread::msleep(50);
    }
    stop();
    return false;
}

void Running::stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        QDeadlineTimer deadline(60000);
        int status = 0;
        while (::waitpid(m_pid, &status, WNOHANG) != m_pid) {
            if (deadline.hasExpired()) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            ::usleep(20000);
        }
        m_pid = -1;
    }
    if (m_deadFd >= 0) {
        ::close(m_deadFd);
        m_deadFd = -1;
    }
    if (!folder.isEmpty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder.toStdString(), ec);
        folder.clear();
    }
}

ToolRun Running::sql(const QString &text, const QString &database, const QStringList &clientOptions) const
{
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--protocol=socket"),
                     QStringLiteral("--socket=") + info.socket,
                     QStringLiteral("--user=root"),
                     QStringLiteral("--batch"),
                     QStringLiteral("--skip-column-names"),
                     QStringLiteral("--raw"),
                     QStringLiteral("--default-character-set=utf8mb4")};
    if (!database.isEmpty())
        args << QStringLiteral("--database=") + database;
    args << clientOptions << QStringLiteral("--execute=") + text;
    return runTool(QStringLiteral("mariadb"), args, folder);
}

struct State {
    bool tried = false;
    std::unique_ptr<Running> running;
    QString failure;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

const MariaDbServer *mariaDbServer()
{
    State &s = state();
    if (!s.tried) {
        s.tried = true;
        auto r = std::make_unique<Running>();
        if (r->start()) {
            s.running = std::move(r);
        } else {
            s.failure = r->failure;
            r->stop();
        }
    }
    return s.running ? &s.running->info : nullptr;
}

QString mariaDbFailure()
{
    return state().failure;
}

ToolRun mariaDbSql(const QString &sql, const QString &database, const QStringList &clientOptions)
{
    const State &s = state();
    if (!s.running)
        return {};
    return s.running->sql(sql, database, clientOptions);
}

bool addMariaDbServerModes(const QString &modes)
{
    return mariaDbSql(QStringLiteral("SET GLOBAL sql_mode = CONCAT(@@GLOBAL.sql_mode, ',%1')").arg(modes), QString())
               .exitCode
           == 0;
}

QStringList mariaDbColumn(const QString &sql, const QString &database)
{
    const ToolRun run = mariaDbSql(sql, database);
    if (run.exitCode != 0)
        return {};
    QStringList column;
    for (const QString &line : QString::fromUtf8(run.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        column << line.section(QLatin1Char('\t'), 0, 0);
    return column;
}

bool resetMariaDbDatabase()
{
    const State &s = state();
    if (!s.running)
        return false;
    return mariaDbSql(QStringLiteral("SET GLOBAL sql_mode = '%1'; DROP DATABASE IF EXISTS web; "
                                     "CREATE DATABASE web CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;")
                          .arg(s.running->startMode),
                      QString())
               .exitCode == 0;
}

} // namespace vz::test

namespace vz::test {

ToolRun mariaDbAnfragetabelle(const QList<std::tuple<int, QString, int>> &anfragen)
{
    QStringList zeilen;
    for (const auto &[nr, auftrag, status] : anfragen)
        zeilen.append(QStringLiteral("(%1, '%2', %3)").arg(nr).arg(auftrag).arg(status));
    return mariaDbSql(
        QStringLiteral("DROP TRIGGER IF EXISTS gezaehlt; DROP TABLE IF EXISTS auft; DROP TABLE IF EXISTS zaehler;"
                       "CREATE TABLE auft (anfrage_nr INT PRIMARY KEY, auft_nr VARCHAR(20), status INT, "
                       "stat_nr VARCHAR(10), ruecktext TEXT, user_nr VARCHAR(10), smeldedat DATE, "
                       "shoehe DECIMAL(10,2), ueberndat DATE, zurueckdat DATE, perskostbg DECIMAL(12,2), "
                       "fumakostbg DECIMAL(12,2), matkostbg DECIMAL(12,2), frekostbg DECIMAL(12,2), "
                       "zuskostbg DECIMAL(12,2), fertigdat DATE, ungelesen TINYINT, exportiert TINYINT DEFAULT 1);"
                       "CREATE TABLE zaehler (n INT); INSERT INTO zaehler VALUES (0);"
                       "CREATE TRIGGER gezaehlt AFTER UPDATE ON auft FOR EACH ROW UPDATE zaehler SET n = n + 1;")
        + (zeilen.isEmpty() ? QString()
                            : QStringLiteral("INSERT INTO auft (anfrage_nr, auft_nr, status) VALUES %1;")
                                  .arg(zeilen.join(QStringLiteral(", ")))));
}

bool mariaDbWebTabelle(const vz::db::TableDef &tabelle, const QStringList &schluessel)
{
    const QString name = tabelle.name.toLower();
    QStringList spalten;
    for (const vz::db::FieldDef &f : tabelle.fields) {
        QString typ;
        switch (f.type) {
        case vz::db::FieldType::Character:
            typ = QStringLiteral("varchar(%1)").arg(f.width);
            break;
        case vz::db::FieldType::Numeric:
            typ = QStringLiteral("decimal(%1,%2)").arg(f.width).arg(f.decimals);
            break;
        case vz::db::FieldType::Integer:
        case vz::db::FieldType::Logical:
            typ = QStringLiteral("int");
            break;
        case vz::db::FieldType::Double:
            typ = QStringLiteral("double");
            break;
        case vz::db::FieldType::Date:
            typ = QStringLiteral("char(8)");
            break;
        default:
            typ = QStringLiteral("text");
            break;
        }
        spalten.append(f.name.toLower() + QLatin1Char(' ') + typ);
    }
    QString sql = QStringLiteral("CREATE TABLE %1 (%2) ENGINE=InnoDB; ").arg(name, spalten.join(QStringLiteral(", ")));
    for (const QString &s : schluessel)
        sql += QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3'); ").arg(name, name.left(4) + QStringLiteral("_nr"), s);
    const ToolRun r = mariaDbSql(sql);
    if (r.exitCode != 0)
        qWarning("%s", r.output.constData());
    return r.exitCode == 0;
}

} // namespace vz::test
