#include "platform/db/durability.h"

#include "platform/db/connection.h"
#include "platform/db/session.h"

namespace vz::db {

namespace {

// SQLite: the pages of the log between two checkpoints within the scope.
constexpr int kSeitenJeCheckpoint = 16384;

// The one value of a statement that answers one row.
Result<QVariant> einWert(Connection &c, const QString &sql, const QVariant &gebunden = {})
{
    auto q = c.prepared(sql);
    if (!q)
        return q.error();
    if (gebunden.isValid())
        (*q)->bindValue(0, gebunden);
    const Status s = c.exec(**q);
    QVariant v;
    if (s && (*q)->next())
        v = (*q)->value(0);
    (*q)->finish();
    if (!s)
        return s.error();
    return v;
}

} // namespace

DeferredDurability::DeferredDurability(Session &session) : m_connection(session.connectionPtr())
{
    Connection &c = *m_connection;
    if (c.level() > 0)
        return;
    if (c.engine() == Engine::Postgres) {
        auto alt = einWert(c, QStringLiteral("SELECT current_setting('synchronous_commit')"));
        if (!alt) {
            m_status = alt.status();
            return;
        }
        m_synchronousCommit = alt->toString();
        if (m_synchronousCommit == QLatin1String("off"))
            return;
        auto neu = einWert(c, QStringLiteral("SELECT set_config('synchronous_commit', 'off', false)"));
        if (!neu) {
            m_status = neu.status();
            return;
        }
        m_active = true;
        return;
    }
    auto sync = einWert(c, QStringLiteral("PRAGMA synchronous"));
    auto punkte = sync ? einWert(c, QStringLiteral("PRAGMA wal_autocheckpoint")) : Result<QVariant>(QVariant());
    if (!sync || !punkte) {
        m_status = !sync ? sync.status() : punkte.status();
        return;
    }
    m_synchronous = sync->toInt();
    m_autoCheckpoint = punkte->toInt();
    // NORMAL is 1; a connection set lower keeps its setting. A checkpoint
    // every 16,384 pages (64 MiB at SQLite's 4 KiB) instead of 1,000: the
    // pages a run changes again and again go into the database file once in
    // that many, and the log stays bounded
    const Status s = c.exec(QStringLiteral("PRAGMA synchronous = %1").arg(qMin(m_synchronous, 1)));
    const Status t =
        s ? c.exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(qMax(m_autoCheckpoint, kSeitenJeCheckpoint)))
          : s;
    if (!t) {
        m_status = t;
        // not brought back: finish() tries again, so no commit of the session
        // stays without waiting for the disk
        if (!c.exec(QStringLiteral("PRAGMA synchronous = %1").arg(m_synchronous)))
            m_active = true;
        return;
    }
    m_active = true;
}

DeferredDurability::~DeferredDurability()
{
    if (const Status s = finish(); !s)
        qCritical("Die Dauerhaftigkeit der Transaktionen wurde nicht zurückgestellt: %s", qPrintable(s.error().text));
}

Status DeferredDurability::finish()
{
    if (!m_active)
        return Status();
    m_active = false;
    Connection &c = *m_connection;
    if (c.engine() == Engine::Postgres) {
        auto r = einWert(c, QStringLiteral("SELECT set_config('synchronous_commit', ?, false)"), m_synchronousCommit);
        return r.status();
    }
    // the settings first: the checkpoint then flushes the log before it
    // copies the pages, and the database file after
    Status s = c.exec(QStringLiteral("PRAGMA synchronous = %1").arg(m_synchronous));
    const Status t = c.exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(m_autoCheckpoint));
    if (s && !t)
        s = t;
    // a passive checkpoint copies what no reader still needs and waits for nobody
    const Status u = c.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    return s ? u : s;
}

} // namespace vz::db
