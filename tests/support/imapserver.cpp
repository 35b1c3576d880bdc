#include "tests/support/imapserver.h"

#include "tests/support/loopbackserver.h"
#include "tests/support/tools.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vz::test {
namespace {

const QString kDovecot = QStringLiteral("/usr/sbin/dovecot");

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

// A port that stays bound without listening while the process runs.
int boundDeadPort(int &fd)
{
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
        return 0;
    return ntohs(addr.sin_port);
}

QString readTail(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.readAll().right(2000));
}

class Running {
public:
    explicit Running(bool tls) : m_tls(tls) {}
    ~Running() { stop(); }
    bool start();
    void stop();
    bool empty();
    bool deliver(const QByteArray &raw, bool seen);
    QList<ImapMailStand> mails() const;

    ImapServer info;
    QString folder;
    QString failure;

private:
    bool startServer();
    QString maildir() const { return folder + QStringLiteral("/mail/") + info.benutzer; }
    bool own(const QString &path) const
    {
        return m_mailUid < 0 || ::chown(QFile::encodeName(path).constData(), uid_t(m_mailUid), gid_t(m_mailGid)) == 0;
    }

    bool m_tls = false;
    pid_t m_pid = -1;
    int m_deadFd = -1;
    long m_mailUid = -1;
    long m_mailGid = -1;
    int m_counter = 0;
};

bool Running::start()
{
    if (!QFileInfo::exists(kDovecot)) {
        failure = QStringLiteral("%1 not found (package dovecot-imapd)").arg(kDovecot);
        return false;
    }
    QByteArray pattern = QByteArrayLiteral("/tmp/vazido-imap-XXXXXX");
    if (!::mkdtemp(pattern.data())) {
        failure = QStringLiteral("no temporary folder for the server");
        return false;
    }
    folder = QString::fromLocal8Bit(pattern);
    // the server's own processes run as its unprivileged users
    ::chmod(pattern.constData(), 0755);

    QString internalUser, loginUser, mailUser, mailGroup;
    if (::geteuid() == 0) {
        // getpwnam answers in one static buffer: each answer is taken before the next call
        const bool dovenull = ::getpwnam("dovenull") != nullptr;
        const passwd *dovecot = ::getpwnam("dovecot");
        if (!dovecot || !dovenull) {
            failure = QStringLiteral("the users dovecot and dovenull are missing (package dovecot-core)");
            return false;
        }
        m_mailUid = long(dovecot->pw_uid);
        m_mailGid = long(dovecot->pw_gid);
        internalUser = QStringLiteral("dovecot");
        loginUser = QStringLiteral("dovenull");
        mailUser = QStringLiteral("dovecot");
        const group *g = ::getgrgid(gid_t(m_mailGid));
        mailGroup = g ? QString::fromLocal8Bit(g->gr_name) : QStringLiteral("dovecot");
    } else {
        const passwd *self = ::getpwuid(::geteuid());
        const group *g = self ? ::getgrgid(self->pw_gid) : nullptr;
        if (!self || !g) {
            failure = QStringLiteral("the test process's user has no name");
            return false;
        }
        internalUser = loginUser = mailUser = QString::fromLocal8Bit(self->pw_name);
        mailGroup = QString::fromLocal8Bit(g->gr_name);
    }

    info.benutzer = QStringLiteral("anfragen");
    for (int i = 0; i < 20; ++i)
        info.passwort += QChar(u"abcdefghijkmnpqrstuvwxyz23456789"[QRandomGenerator::system()->bounded(32)]);
    {
        QFile pw(folder + QStringLiteral("/passwd"));
        if (!pw.open(QIODevice::WriteOnly)) {
            failure = QStringLiteral("the passwd file could not be written");
            return false;
        }
        pw.write((info.benutzer + QStringLiteral(":{PLAIN}") + info.passwort + u'\n').toUtf8());
    }
    QDir().mkpath(folder + QStringLiteral("/mail"));
    QDir().mkpath(folder + QStringLiteral("/state"));
    if (!own(folder + QStringLiteral("/mail")) || !empty()) {
        failure = QStringLiteral("the Maildir could not be made");
        return false;
    }
    info.totPort = boundDeadPort(m_deadFd);
    QString tlsConf;
    if (m_tls) {
        info.zertifikat = folder + QStringLiteral("/cert.pem");
        const ToolRun cert = runTool(QStringLiteral("openssl"),
                                     {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                      QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                                      folder + QStringLiteral("/key.pem"), QStringLiteral("-out"), info.zertifikat,
                                      QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                      QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                                      QStringLiteral("subjectAltName=IP:127.0.0.1")},
                                     folder);
        if (cert.exitCode != 0 || !QFileInfo::exists(info.zertifikat)) {
            failure = QStringLiteral("openssl could not make a certificate: ") + QString::fromLocal8Bit(cert.output);
            return false;
        }
        tlsConf = QStringLiteral("ssl = required\nssl_cert = <%1/cert.pem\nssl_key = <%1/key.pem\n").arg(folder);
    } else {
        tlsConf = QStringLiteral("ssl = no\ndisable_plaintext_auth = no\n");
    }

    bool up = false;
    for (int attempt = 0; attempt < 3 && !up; ++attempt) {
        info.port = freeLoopbackPort();
        info.tlsPort = m_tls ? freeLoopbackPort() : 0;
        if (info.port == 0 || (m_tls && info.tlsPort == 0))
            break;
        const QString conf = QStringLiteral(
                                 "protocols = imap\n"
                                 "listen = 127.0.0.1\n"
                                 "base_dir = %1/run\n"
                                 "state_dir = %1/state\n"
                                 "instance_name = vazido-imap-%2\n"
                                 "log_path = %1/dovecot.log\n"
                                 "info_log_path = %1/dovecot.log\n"
                                 "default_internal_user = %3\n"
                                 "default_internal_group = %6\n"
                                 "default_login_user = %4\n"
                                 "first_valid_uid = 1\n"
                                 "first_valid_gid = 1\n"
                                 "%8"
                                 "auth_mechanisms = plain login\n"
                                 "auth_failure_delay = 0\n"
                                 "mail_location = maildir:%1/mail/%u\n"
                                 "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%u %1/passwd\n}\n"
                                 "userdb {\n  driver = static\n  args = uid=%5 gid=%6 home=%1/mail/%u\n}\n"
                                 "service imap-login {\n  chroot =\n"
                                 "  inet_listener imap {\n    address = 127.0.0.1\n    port = %7\n  }\n"
                                 "  inet_listener imaps {\n    address = 127.0.0.1\n    port = %9\n  }\n}\n"
                                 "service anvil {\n  chroot =\n}\n"
                                 )
                                 .arg(folder)
                                 .arg(::getpid())
                                 .arg(internalUser, loginUser, mailUser, mailGroup)
                                 .arg(info.port)
                                 .arg(tlsConf)
                                 .arg(info.tlsPort);
        QFile f(folder + QStringLiteral("/dovecot.conf"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            failure = QStringLiteral("dovecot.conf could not be written");
            return false;
        }
        f.write(conf.toUtf8());
        f.close();
        up = startServer();
    }
    if (!up) {
        failure = QStringLiteral("dovecot did not start: ") + readTail(folder + QStringLiteral("/dovecot.log"));
        return false;
    }
    return true;
}

bool Running::startServer()
{
    std::vector<std::string> args{kDovecot.toStdString(), "-F", "-c",
                                  (folder + QStringLiteral("/dovecot.conf")).toStdString()};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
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
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        if (portAccepts(info.port))
            return true;
        QThread::msleep(30);
    }
    stop();
    return false;
}

void Running::stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        QDeadlineTimer deadline(30000);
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

bool Running::empty()
{
    std::error_code ec;
    std::filesystem::remove_all(maildir().toStdString(), ec);
    if (ec)
        return false;
    for (const char *sub : {"", "/new", "/cur", "/tmp"}) {
        const QString p = maildir() + QLatin1String(sub);
        if (!QDir().mkpath(p) || !own(p))
            return false;
    }
    return true;
}

bool Running::deliver(const QByteArray &raw, bool seen)
{
    const QString name = QStringLiteral("%1.%2.vazido").arg(++m_counter, 6, 10, QLatin1Char('0')).arg(::getpid());
    const QString tmp = maildir() + QStringLiteral("/tmp/") + name;
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly) || f.write(raw) != raw.size())
        return false;
    f.close();
    if (!own(tmp))
        return false;
    const QString target = seen ? maildir() + QStringLiteral("/cur/") + name + QStringLiteral(":2,S")
                                : maildir() + QStringLiteral("/new/") + name;
    return QFile::rename(tmp, target);
}

QList<ImapMailStand> Running::mails() const
{
    QList<std::pair<QString, ImapMailStand>> found;
    for (const char *sub : {"/new", "/cur"}) {
        const QDir dir(maildir() + QLatin1String(sub));
        for (const QString &file : dir.entryList(QDir::Files)) {
            if (!file.endsWith(QStringLiteral(".vazido")) && !file.contains(QStringLiteral(".vazido")))
                continue;
            ImapMailStand m;
            const qsizetype info = file.indexOf(QStringLiteral(":2,"));
            m.gelesen = info >= 0 && file.mid(info + 3).contains(QLatin1Char('S'));
            QFile f(dir.filePath(file));
            if (f.open(QIODevice::ReadOnly)) {
                for (const QByteArray &line : f.readAll().split('\n')) {
                    const QByteArray l = line.trimmed();
                    if (l.isEmpty())
                        break;
                    if (l.toLower().startsWith("subject:")) {
                        m.betreff = QString::fromUtf8(l.mid(8).trimmed());
                        break;
                    }
                }
            }
            found.append({file.section(QLatin1Char('.'), 0, 0), m});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<ImapMailStand> out;
    for (const auto &p : found)
        out.append(p.second);
    return out;
}

struct State {
    bool tried = false;
    std::unique_ptr<Running> running;
    QString failure;
};

State &state(bool tls = false)
{
    static State plain;
    static State secure;
    return tls ? secure : plain;
}

const ImapServer *started(bool tls)
{
    State &s = state(tls);
    if (!s.tried) {
        s.tried = true;
        auto r = std::make_unique<Running>(tls);
        if (r->start()) {
            s.running = std::move(r);
        } else {
            s.failure = r->failure;
            r->stop();
        }
    }
    return s.running ? &s.running->info : nullptr;
}

} // namespace

const ImapServer *imapServer()
{
    return started(false);
}

QString imapFailure()
{
    return state().failure;
}

const ImapServer *imapTlsServer()
{
    return started(true);
}

QString imapTlsFailure()
{
    return state(true).failure;
}

bool imapPostfachLeeren()
{
    return state().running && state().running->empty();
}

bool imapMailAblegen(const QByteArray &roh, bool gelesen)
{
    return state().running && state().running->deliver(roh, gelesen);
}

QList<ImapMailStand> imapMails()
{
    return state().running ? state().running->mails() : QList<ImapMailStand>{};
}

} // namespace vz::test
