#pragma once

#include "platform/db/driver.h"
#include "platform/db/errors.h"
#include "platform/db/filesystem.h"
#include "platform/db/result.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vz::db {

// Where the tables of a data folder live and how to reach them.
struct DatabaseConfig {
    Engine engine = Engine::Sqlite;
    // The data folder. SQLite: the folder that holds vazido.db (a local
    // drive). PostgreSQL: its last component names the schema.
    QString dataFolder;
    // The name of the database: empty (or "vazido") the data folder's own;
    // another name a second database beside it (SQLite: the file <name>.db of
    // the data folder).
    QString name;
    // PostgreSQL: the schema of the tables; empty: the data folder's last
    // component.
    QString schema;

    // PostgreSQL: the server database. `host` is a host name or the folder of
    // the server's Unix socket; `service` a libpq service name
    // (pg_service.conf). There is no password here on purpose: libpq takes it
    // from its password file or the service file, or the server trusts the
    // local user (peer authentication).
    QString host;
    int port = 0; // 0: libpq's default
    QString databaseName;
    QString userName;
    QString service;

    // How long a statement waits for a lock another workstation holds before
    // it gives up (SQLite busy_timeout, PostgreSQL lock_timeout).
    int lockWaitMs = 10000;

    // SQLite: the page cache of each connection in MiB (PRAGMA cache_size);
    // 0 leaves SQLite's own 2 MiB. The indexes of a table of a million rows
    // do not fit that, so the default is larger.
    int sqliteCacheMiB = 64;

    // Tells the filesystem type of the data folder; empty: the system's probe.
    FilesystemProbe filesystemProbe;
};

// The file of the embedded database in a data folder: "vazido.db", or for
// another database name "<name>.db".
QString sqliteFileName(const QString &name = {});

enum class OpenMode {
    Existing, // the database must be there (SQLite: the file)
    Create,   // SQLite: the file is made when missing
};

// One opened database. Every thread that uses it gets a connection of its
// own, opened on first use, named uniquely and closed when the thread ends,
// by closeConnection(), or (for the calling thread) by the destructor.
class Database {
public:
    // Checks the configuration and opens the calling thread's connection:
    // SQLite refuses a data folder on a network filesystem (naming
    // PostgreSQL) and a file that is not an SQLite database; PostgreSQL
    // refuses a data folder whose name is not a schema name and a database
    // whose encoding is not UTF8.
    static Result<std::shared_ptr<Database>> open(const DatabaseConfig &config, OpenMode mode = OpenMode::Existing);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const DatabaseConfig &config() const { return m_config; }
    const Driver &driver() const { return *m_driver; }
    Engine engine() const { return m_driver->engine(); }
    // Where the database is, for messages: the file, or database and schema.
    QString location() const;

    // The calling thread's connection, opened on first use.
    Result<QSqlDatabase> connection();
    // Closes the calling thread's connection (the next connection() opens a
    // new one). No QSqlQuery of it may be alive.
    void closeConnection();

private:
    Database(DatabaseConfig config, std::unique_ptr<Driver> driver);
    Result<QSqlDatabase> openConnection(const QString &name);

    DatabaseConfig m_config;
    std::unique_ptr<Driver> m_driver;
    quint64 m_serial = 0;
};

} // namespace vz::db
