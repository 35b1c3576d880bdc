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
class ApplicationLock {
public:
    ~ApplicationLock();
    ApplicationLock(const ApplicationLock &) = delete;
    ApplicationLock &operator=(const ApplicationLock &) = delete;

    // The lock, or nullptr when another holder has it; an error when it could
    // not be asked for (no connection, a lock file that cannot be written).
    static Result<std::unique_ptr<ApplicationLock>> tryTake(Session &session, const QString &name,
                                                            const QString &lockFile);
    void release();

private:
    ApplicationLock() = default;
    std::shared_ptr<Connection> m_connection;
    QString m_key;
    std::unique_ptr<QLockFile> m_file;
};

} // namespace vz::db
