#pragma once

#include "platform/db/result.h"

#include <QString>

#include <memory>

class QLockFile;

namespace vz::db {

class Connection;
class Session;

// A named lock of the application, for work that one workstation at a time
// may do (a run over all persons at start-up, say), taken without waiting and
// held until it is released or destroyed, or until the process ends.
// PostgreSQL: a session advisory lock on the session's connection, keyed by
// the schema and the name; SQLite: a lock on the file `lockFile` (created
// while the lock is held, removed on release; a file left by a process that
// died does not hold it). Unlike takeForSoleUse it needs no open transaction
// level and outlives any.
//
// Presence on a data folder (LockMode::Shared and LockMode::Sole): every
// program holds its data folder shared while it is open; work that replaces
// the folder's database takes it solely, without waiting, and gets it only
// when no other process holds it. PostgreSQL: a shared or an exclusive
// session advisory lock keyed like the named lock; SQLite: a shared or an
// exclusive POSIX lock (open-file-description lock) on the companion file
// `lockFile`, which is created when missing and stays. Inside one process the
// shared holds are one hold; a sole take while this process holds the folder
// shared turns that hold sole (PostgreSQL: on the connection that holds it),
// and its release turns it shared again. A shared take while this process
// holds it solely is granted (it is this process's own work).
enum class LockMode {
    Exclusive, // the named lock above
    Shared,    // presence: many holders at once
    Sole,      // presence: no other process holds it
};

class ApplicationLock {
public:
    ~ApplicationLock();
    ApplicationLock(const ApplicationLock &) = delete;
    ApplicationLock &operator=(const ApplicationLock &) = delete;

    // The lock, or nullptr when another holder has it; an error when it could
    // not be asked for (no connection, a lock file that cannot be written).
    static Result<std::unique_ptr<ApplicationLock>> tryTake(Session &session, const QString &name,
                                                            const QString &lockFile,
                                                            LockMode mode = LockMode::Exclusive);
    void release();
    LockMode mode() const { return m_mode; }

private:
    ApplicationLock() = default;
    LockMode m_mode = LockMode::Exclusive;
    std::shared_ptr<Connection> m_connection;
    QString m_key;
    std::unique_ptr<QLockFile> m_file;
};

// The presence of programs on a data folder: the named lock "datenordner" on
// the session's database, on SQLite over the companion file
// presenceLockFile() of its data folder.
QString presenceLockFile(const QString &dataFolder);
Result<std::unique_ptr<ApplicationLock>> takePresence(Session &session, LockMode mode);

} // namespace vz::db
