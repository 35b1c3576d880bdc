#pragma once

#include "platform/db/result.h"

#include <QString>

#include <memory>

namespace vz::db {

class Connection;
class Session;

// Commits that do not wait for the disk, for a run whose rows a later run
// computes again from the same input (the preprocessing run over persons and
// days): from construction to finish() the commits of the session's
// connection return once the engine has their changes, and the flush to disk
// follows later, in the order of the commits.
//
// SQLite (write-ahead log): synchronous NORMAL instead of FULL (the log is
// flushed at each checkpoint, not at each commit) and a checkpoint every
// 16,384 pages of the log instead of 1,000 (wal_autocheckpoint; the log
// grows to some 64 MiB); finish() brings both back and checkpoints once, which
// flushes the log first. PostgreSQL:
// synchronous_commit off, brought back by finish() (the server's log writer
// flushes the commits within a fraction of a second).
//
// What a crash of the machine can cost is the last commits of the scope,
// never part of one: each commit stays all or nothing, and because the log is
// flushed in order, a later commit with full durability (of this connection or
// any other) makes every earlier one durable too.
//
// Taken while a transaction level is open it changes nothing (the commits
// are the caller's). The connection is shared by the thread's sessions, so
// the scope is for one run of one procedure, as short as that run.
class DeferredDurability {
public:
    explicit DeferredDurability(Session &session);
    ~DeferredDurability();
    DeferredDurability(const DeferredDurability &) = delete;
    DeferredDurability &operator=(const DeferredDurability &) = delete;

    // Whether the settings were changed (false inside a level, after a failure).
    bool active() const { return m_active; }
    // A failure to change the settings (they are then as before, or, when
    // they could not be put back at once, finish() puts them back).
    const Status &status() const { return m_status; }
    // The settings as before, the checkpoint on SQLite; called by the
    // destructor when not called before. A second call does nothing.
    Status finish();

private:
    std::shared_ptr<Connection> m_connection;
    bool m_active = false;
    Status m_status;
    // the settings found: SQLite synchronous and wal_autocheckpoint,
    // PostgreSQL synchronous_commit
    int m_synchronous = 2;
    int m_autoCheckpoint = 1000;
    QString m_synchronousCommit;
};

} // namespace vz::db
