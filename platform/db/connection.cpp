#include "platform/db/connection.h"

#include "platform/ui/interaction.h"

#include <QSqlError>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vz::db {

namespace {

constexpr std::size_t kPreparedKept = 256;

// The calling thread's connections, by database.
std::unordered_map<const Database *, std::weak_ptr<Connection>> &threadRegistry()
{
    thread_local std::unordered_map<const Database *, std::weak_ptr<Connection>> registry;
    return registry;
}

thread_local int t_openLevels = 0;

// The one write transaction of the process.
struct ProcessTransaction {
    std::mutex mutex;
    std::condition_variable ended;
    const Connection *owner = nullptr;
    std::thread::id thread;
};

ProcessTransaction &processTransaction()
{
    static ProcessTransaction p;
    return p;
}

std::function<void(const char *)> &testHookFunction()
{
    static std::function<void(const char *)> hook;
    return hook;
}

void defaultViolation(const ui::MessageBox &box)
{
#ifndef QT_NO_DEBUG
    qFatal("Meldung bei offener Transaktion: %s – %s", qPrintable(box.title), qPrintable(box.text));
#else
    qCritical("Meldung bei offener Transaktion: %s – %s", qPrintable(box.title), qPrintable(box.text));
#endif
}

QString savepoint(int level)
{
    return QStringLiteral("lvl_%1").arg(level);
}

} // namespace

Result<std::shared_ptr<Connection>> Connection::of(const std::shared_ptr<Database> &db)
{
    auto &registry = threadRegistry();
    if (const auto it = registry.find(db.get()); it != registry.end()) {
        if (auto existing = it->second.lock(); existing && existing->m_db == db && existing->m_sql.isOpen())
            return existing;
        registry.erase(it);
    }
    auto sql = db->connection();
    if (!sql)
        return sql.error();
    std::shared_ptr<Connection> c(new Connection(db, *sql));
    c->m_lockWaitMs = db->config().lockWaitMs;
    registry[db.get()] = c;
    return c;
}

Connection::Connection(std::shared_ptr<Database> db, QSqlDatabase sql) : m_db(std::move(db)), m_sql(std::move(sql)) {}

Connection::~Connection()
{
    while (m_level > 0)
        (void)rollback();
    m_preparedIndex.clear();
    m_prepared.clear();
    auto &registry = threadRegistry();
    if (const auto it = registry.find(m_db.get()); it != registry.end() && it->second.expired())
        registry.erase(it);
}

Result<QSqlQuery *> Connection::prepared(const QString &sql)
{
    if (const auto it = m_preparedIndex.constFind(sql); it != m_preparedIndex.constEnd()) {
        m_prepared.splice(m_prepared.begin(), m_prepared, *it);
        return m_prepared.front().second.get();
    }
    auto q = std::make_unique<QSqlQuery>(m_sql);
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        return driver().mapError(q->lastError());
    m_prepared.emplace_front(sql, std::move(q));
    m_preparedIndex.insert(sql, m_prepared.begin());
    while (m_prepared.size() > kPreparedKept) {
        m_preparedIndex.remove(m_prepared.back().first);
        m_prepared.pop_back();
    }
    return m_prepared.front().second.get();
}

Status Connection::exec(QSqlQuery &query)
{
    ++m_statements;
    if (!query.exec())
        return driver().mapError(query.lastError());
    return Status();
}

Status Connection::exec(const QString &sql)
{
    QSqlQuery q(m_sql);
    q.setForwardOnly(true);
    ++m_statements;
    if (!q.exec(sql))
        return driver().mapError(q.lastError());
    return Status();
}

Status Connection::useLockWait(int ms)
{
    ms = qMax(ms, 0);
    if (ms == m_lockWaitMs)
        return Status();
    if (m_level > 0)
        return Status(); // applies from the next transaction on
    const Status s = engine() == Engine::Sqlite ? exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms))
                                                : exec(QStringLiteral("SET lock_timeout = %1").arg(ms));
    if (s)
        m_lockWaitMs = ms;
    return s;
}

Status Connection::begin(int lockWaitMs)
{
    if (m_level == 0) {
        if (const Status s = useLockWait(lockWaitMs); !s)
            return s;
        ProcessTransaction &p = processTransaction();
        std::unique_lock lock(p.mutex);
        if (p.owner && p.owner != this && p.thread == std::this_thread::get_id())
            return makeError(errc::Engine, QStringLiteral("Auf einer anderen Datenbank ist bereits eine Transaktion "
                                                          "offen; es kann nur eine zur Zeit offen sein."));
        if (!p.ended.wait_for(lock, std::chrono::milliseconds(qMax(lockWaitMs, 0)),
                              [&] { return p.owner == nullptr || p.owner == this; }))
            return makeError(errc::Locked, lockedText());
        p.owner = this;
        p.thread = std::this_thread::get_id();
        lock.unlock();
        if (const Status s = exec(driver().beginStatement()); !s) {
            releaseProcessTransaction();
            return s;
        }
    } else {
        if (const Status s = exec(QStringLiteral("SAVEPOINT ") + savepoint(m_level + 1)); !s)
            return s;
    }
    ++m_level;
    ++t_openLevels;
    m_rollbackActions.emplace_back();
    return Status();
}

Status Connection::commit()
{
    if (m_level == 0)
        return makeError(errc::Engine, QStringLiteral("Es ist keine Transaktion offen."));
    if (m_level == 1) {
        ++m_statements;
        const Status s = driver().commit(m_sql); // rolls back when the commit fails
        std::vector<std::function<void()>> actions = std::move(m_rollbackActions.back());
        m_rollbackActions.pop_back();
        --m_level;
        --t_openLevels;
        releaseProcessTransaction();
        if (!s)
            for (auto it = actions.rbegin(); it != actions.rend(); ++it)
                (*it)();
        return s;
    }
    if (const Status s = exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level)); !s) {
        (void)rollback();
        return s;
    }
    std::vector<std::function<void()>> actions = std::move(m_rollbackActions.back());
    m_rollbackActions.pop_back();
    --m_level;
    --t_openLevels;
    auto &outer = m_rollbackActions.back();
    for (auto &a : actions)
        outer.push_back(std::move(a));
    return Status();
}

Status Connection::rollback()
{
    if (m_level == 0)
        return makeError(errc::Engine, QStringLiteral("Es ist keine Transaktion offen."));
    Status s;
    if (m_level == 1) {
        ++m_statements;
        s = driver().rollback(m_sql);
    } else {
        s = exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint(m_level));
        if (s)
            s = exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level));
    }
    std::vector<std::function<void()>> actions = std::move(m_rollbackActions.back());
    m_rollbackActions.pop_back();
    --m_level;
    --t_openLevels;
    if (m_level == 0)
        releaseProcessTransaction();
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        (*it)();
    return s;
}

void Connection::atRollback(std::function<void()> action)
{
    if (m_level > 0)
        m_rollbackActions.back().push_back(std::move(action));
}

void Connection::releaseProcessTransaction()
{
    ProcessTransaction &p = processTransaction();
    {
        std::lock_guard lock(p.mutex);
        if (p.owner != this)
            return;
        p.owner = nullptr;
    }
    p.ended.notify_all();
}

int openLevelsOnThisThread()
{
    return t_openLevels;
}

void installTransactionBoxGuard(std::function<void(const ui::MessageBox &)> onViolation)
{
    ui::setBeforeShowHook([onViolation = std::move(onViolation)](const ui::MessageBox &box) {
        if (openLevelsOnThisThread() == 0)
            return;
        if (onViolation)
            onViolation(box);
        else
            defaultViolation(box);
    });
}

void setTestHook(std::function<void(const char *point)> hook)
{
    testHookFunction() = std::move(hook);
}

void testHook(const char *point)
{
    if (const auto &h = testHookFunction())
        h(point);
}

} // namespace vz::db
