#include "platform/db/applock.h"

#include "platform/db/connection.h"
#include "platform/db/driver.h"
#include "platform/db/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <utility>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace vz::db {

namespace {

// The names held in this process: a second taker in the same process is
// refused as one in another process is (PostgreSQL's advisory locks would
// let the same connection take them again).
QMutex &gehaltenSperre()
{
    static QMutex m;
    return m;
}
QSet<QString> &gehalten()
{
    static QSet<QString> s;
    return s;
}

// The presence holds of this process, by key: one hold on the engine however
// many shared holders there are, and whether it is sole.
struct Praesenz {
    std::shared_ptr<Connection> connection; // PostgreSQL
    int fd = -1;                            // SQLite: the companion file
    int geteilt = 0;
    bool allein = false;
    // PostgreSQL: what the server holds for this process
    bool serverGeteilt = false;
    bool serverAllein = false;
};
QHash<QString, Praesenz> &praesenzen()
{
    static QHash<QString, Praesenz> h;
    return h;
}

// PostgreSQL: one advisory lock call answering true or false.
Result<bool> pgSperre(Connection &c, const char *funktion, const QString &key)
{
    auto q = c.prepared(QStringLiteral("SELECT %1(hashtextextended(?, 0))").arg(QLatin1String(funktion)));
    if (!q)
        return q.error();
    (*q)->bindValue(0, key);
    const Status s = c.exec(**q);
    const bool ja = s && (*q)->next() && (*q)->value(0).toBool();
    (*q)->finish();
    if (!s)
        return s.error();
    return ja;
}

// SQLite: sets the POSIX lock of the whole file without waiting; false when
// another process holds a lock that conflicts.
Result<bool> dateiSperre(int fd, short art, const QString &datei)
{
    struct flock f;
    std::memset(&f, 0, sizeof f);
    f.l_type = art;
    f.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &f) == 0)
        return true;
    if (errno == EAGAIN || errno == EACCES)
        return false;
    return makeError(errc::Setup, QStringLiteral("Die Sperrdatei „%1“ kann nicht gesperrt werden: %2")
                                      .arg(datei, QString::fromLocal8Bit(std::strerror(errno))));
}

Error sperrdateiFehler(const QString &datei)
{
    return makeError(errc::Setup, QStringLiteral("Die Sperrdatei „%1“ kann nicht angelegt werden.").arg(datei));
}

} // namespace

namespace {

Result<std::unique_ptr<ApplicationLock>> leer()
{
    return std::unique_ptr<ApplicationLock>();
}

} // namespace

Result<std::unique_ptr<ApplicationLock>> ApplicationLock::tryTake(Session &session, const QString &name,
                                                                  const QString &lockFile, LockMode mode)
{
    const Driver &d = session.database().driver();
    if (mode != LockMode::Exclusive) {
        const bool pg = d.engine() == Engine::Postgres;
        const QString key = pg ? QStringLiteral("vazido-praesenz|") + d.schema() + u'|' + name
                               : QStringLiteral("praesenz|") + QFileInfo(lockFile).absoluteFilePath();
        QMutexLocker l(&gehaltenSperre());
        auto it = praesenzen().find(key);
        // made only when taken: its release needs the registry's lock held here
        const auto lock = [&] {
            std::unique_ptr<ApplicationLock> l(new ApplicationLock);
            l->m_key = key;
            l->m_mode = mode;
            return Result<std::unique_ptr<ApplicationLock>>(std::move(l));
        };
        if (it != praesenzen().end()) {
            Praesenz &p = *it;
            if (mode == LockMode::Shared) {
                ++p.geteilt;
                return lock();
            }
            if (p.allein)
                return leer();
            auto r = pg ? pgSperre(*p.connection, "pg_try_advisory_lock", key) : dateiSperre(p.fd, F_WRLCK, lockFile);
            if (!r)
                return r.error();
            if (!*r)
                return leer();
            p.allein = true;
            p.serverAllein = pg;
            return lock();
        }
        Praesenz p;
        if (pg) {
            p.connection = session.connectionPtr();
            auto r = pgSperre(*p.connection,
                              mode == LockMode::Shared ? "pg_try_advisory_lock_shared" : "pg_try_advisory_lock", key);
            if (!r)
                return r.error();
            if (!*r)
                return leer();
        } else {
            if (lockFile.isEmpty() || !QDir().mkpath(QFileInfo(lockFile).absolutePath()))
                return sperrdateiFehler(lockFile);
            p.fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (p.fd < 0)
                return sperrdateiFehler(lockFile);
            auto r = dateiSperre(p.fd, mode == LockMode::Shared ? F_RDLCK : F_WRLCK, lockFile);
            if (!r || !*r) {
                ::close(p.fd);
                if (!r)
                    return r.error();
                return leer();
            }
        }
        p.geteilt = mode == LockMode::Shared ? 1 : 0;
        p.allein = mode == LockMode::Sole;
        p.serverGeteilt = pg && mode == LockMode::Shared;
        p.serverAllein = pg && mode == LockMode::Sole;
        praesenzen().insert(key, p);
        return lock();
    }
    const QString key = d.engine() == Engine::Postgres ? QStringLiteral("vazido-app|") + d.schema() + u'|' + name
                                                       : QStringLiteral("sqlite|") + QFileInfo(lockFile).absoluteFilePath();
    {
        QMutexLocker l(&gehaltenSperre());
        if (gehalten().contains(key))
            return std::unique_ptr<ApplicationLock>();
        gehalten().insert(key);
    }
    std::unique_ptr<ApplicationLock> lock(new ApplicationLock);
    lock->m_key = key;
    if (d.engine() == Engine::Postgres) {
        lock->m_connection = session.connectionPtr();
        Connection &c = *lock->m_connection;
        auto q = c.prepared(QStringLiteral("SELECT pg_try_advisory_lock(hashtextextended(?, 0))"));
        if (!q) {
            lock->m_connection.reset();
            return q.error();
        }
        (*q)->bindValue(0, key);
        const Status s = c.exec(**q);
        const bool genommen = s && (*q)->next() && (*q)->value(0).toBool();
        (*q)->finish();
        if (!s) {
            lock->m_connection.reset();
            return s.error();
        }
        if (!genommen) {
            lock->m_connection.reset();
            return std::unique_ptr<ApplicationLock>();
        }
        return lock;
    }
    if (lockFile.isEmpty() || !QDir().mkpath(QFileInfo(lockFile).absolutePath()))
        return makeError(errc::Setup, QStringLiteral("Die Sperrdatei „%1“ kann nicht angelegt werden.").arg(lockFile));
    auto datei = std::make_unique<QLockFile>(lockFile);
    datei->setStaleLockTime(0); // only a file of a process that ended is stale
    if (!datei->tryLock(0)) {
        if (datei->error() == QLockFile::LockFailedError)
            return std::unique_ptr<ApplicationLock>();
        return makeError(errc::Setup, QStringLiteral("Die Sperrdatei „%1“ kann nicht angelegt werden.").arg(lockFile));
    }
    lock->m_file = std::move(datei);
    return lock;
}

ApplicationLock::~ApplicationLock()
{
    release();
}

void ApplicationLock::release()
{
    if (m_key.isEmpty())
        return;
    if (m_mode != LockMode::Exclusive) {
        QMutexLocker l(&gehaltenSperre());
        const QString key = std::exchange(m_key, QString());
        auto it = praesenzen().find(key);
        if (it == praesenzen().end())
            return;
        Praesenz &p = *it;
        if (m_mode == LockMode::Shared)
            --p.geteilt;
        else
            p.allein = false;
        const bool ende = p.geteilt <= 0 && !p.allein;
        if (p.connection) {
            Connection &c = *p.connection;
            const auto lassen = [&](const char *funktion) {
                if (auto r = pgSperre(c, funktion, key); !r)
                    qWarning("Die Sperre %s wurde nicht freigegeben: %s", qPrintable(key), qPrintable(r.error().text));
            };
            // the server holds a shared lock while this process holds the folder shared
            if (p.geteilt > 0 && !p.serverGeteilt)
                if (auto r = pgSperre(c, "pg_try_advisory_lock_shared", key))
                    p.serverGeteilt = *r;
            if (!p.allein && p.serverAllein) {
                lassen("pg_advisory_unlock");
                p.serverAllein = false;
            }
            if (p.geteilt <= 0 && p.serverGeteilt) {
                lassen("pg_advisory_unlock_shared");
                p.serverGeteilt = false;
            }
        } else if (p.fd >= 0) {
            if (ende)
                ::close(p.fd); // its locks end with it
            else if (m_mode == LockMode::Sole)
                (void)dateiSperre(p.fd, F_RDLCK, key); // back to shared: a lock held is never refused
        }
        if (ende)
            praesenzen().erase(it);
        return;
    }
    if (m_connection) {
        if (auto q = m_connection->prepared(QStringLiteral("SELECT pg_advisory_unlock(hashtextextended(?, 0))"))) {
            (*q)->bindValue(0, m_key);
            // a lock not released ends with the connection
            if (const Status s = m_connection->exec(**q); !s)
                qWarning("Die Sperre %s wurde nicht freigegeben: %s", qPrintable(m_key), qPrintable(s.error().text));
            (*q)->finish();
        }
        m_connection.reset();
    }
    if (m_file) {
        m_file->unlock();
        m_file.reset();
    }
    QMutexLocker l(&gehaltenSperre());
    gehalten().remove(m_key);
    m_key.clear();
}

QString presenceLockFile(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("vazido.anwesenheit"));
}

Result<std::unique_ptr<ApplicationLock>> takePresence(Session &session, LockMode mode)
{
    return ApplicationLock::tryTake(session, QStringLiteral("datenordner"),
                                    presenceLockFile(session.database().config().dataFolder), mode);
}

} // namespace vz::db
