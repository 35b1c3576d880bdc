#include "platform/db/applock.h"

#include "platform/db/connection.h"
#include "platform/db/driver.h"
#include "platform/db/session.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSet>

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

} // namespace

Result<std::unique_ptr<ApplicationLock>> ApplicationLock::tryTake(Session &session, const QString &name,
                                                                  const QString &lockFile)
{
    const Driver &d = session.database().driver();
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

} // namespace vz::db
