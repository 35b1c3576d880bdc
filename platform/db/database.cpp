/*
 * Opens a database from its configuration, either an SQLite file in a local folder or a PostgreSQL
 * schema, and gives each thread a connection of its own. Database::open checks the settings and
 * makes the first connection at once, so a bad setup fails there. Later calls of connection() look
 * in a thread-local table under the serial of the Database and open a connection only when the
 * thread has no open one. Because the table is per thread, no lock is needed; only the two serial
 * counters are shared, and they are atomic.
 */
#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>

#include <atomic>

namespace vz::db {

QString sqliteFileName(const QString &name)
{
    // Lower case makes names that differ only in case lead to one file: " Kunden " gives
    // "kunden.db", a blank name "vazido.db".
    const QString n = name.trimmed().toLower();
    return (n.isEmpty() ? QStringLiteral("vazido") : n) + QStringLiteral(".db");
}

namespace {

// Counted up before use, so the first serial is 1. A serial is not given twice in a run, so an
// entry left in some thread's table can't be taken for a later Database.
std::atomic<quint64> g_databaseSerial{0};
std::atomic<quint64> g_threadSerial{0};

// The connections the current thread opened, by database serial; closed when
// the thread ends.
struct ThreadConnections {
    quint64 thread = ++g_threadSerial;
    QHash<quint64, QString> names;

    ~ThreadConnections()
    {
        for (const QString &name : std::as_const(names))
            drop(name);
    }

    static void drop(const QString &name)
    {
        {
            // The handle must be gone before removeDatabase(), which expects no copy in use; hence
            // the inner block. The false keeps Qt from opening a closed connection just to close
            // it.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

ThreadConnections &threadConnections()
{
    thread_local ThreadConnections t;
    return t;
}

// A service or a database name is enough; the pattern applies only to a service that is given.
Status checkPgConfig(const DatabaseConfig &c)
{
    static const QRegularExpression serviceName(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    if (!c.service.isEmpty() && !serviceName.match(c.service).hasMatch())
        return makeError(errc::Setup, QStringLiteral("Der PostgreSQL-Dienstname „%1“ ist nicht zulässig (Buchstaben, "
                                                     "Ziffern, Punkt, Bindestrich und _).")
                                          .arg(c.service));
    if (c.service.isEmpty() && c.databaseName.isEmpty())
        return makeError(errc::Setup, QStringLiteral("Für PostgreSQL ist keine Datenbank angegeben."));
    return Status();
}

} // namespace

Database::Database(DatabaseConfig config, std::unique_ptr<Driver> driver)
    : m_config(std::move(config)), m_driver(std::move(driver)), m_serial(++g_databaseSerial)
{
}

Database::~Database()
{
    // Reaches only the connection of the thread that destroys the object; those of other threads
    // stay in their tables until these threads end.
    closeConnection();
}

Result<std::shared_ptr<Database>> Database::open(const DatabaseConfig &config, OpenMode mode)
{
    QString schema;
    if (config.engine == Engine::Sqlite) {
        const QFileInfo folder(config.dataFolder);
        if (config.dataFolder.isEmpty() || !folder.isDir())
            return makeError(errc::Setup,
                             QStringLiteral("Der Datenordner „%1“ ist nicht vorhanden.").arg(config.dataFolder));
        // A probe in the configuration takes the place of the real file system query.
        const QString type = config.filesystemProbe ? config.filesystemProbe(folder.absoluteFilePath())
                                                    : filesystemType(folder.absoluteFilePath());
        if (isNetworkFilesystem(type))
            return makeError(errc::Setup,
                             QStringLiteral("Der Datenordner „%1“ liegt auf einem Netzlaufwerk (%2). Die eingebettete "
                                            "SQLite-Datenbank ist nur für einen Arbeitsplatz mit lokalem Datenordner "
                                            "gedacht; für einen Datenordner im Netz und mehrere Arbeitsplätze ist "
                                            "PostgreSQL einzurichten.")
                                 .arg(QDir::toNativeSeparators(config.dataFolder), type));
        const QString file = QDir(config.dataFolder).filePath(sqliteFileName(config.name));
        // Checked before connecting, since SQLite creates a missing file when it opens it.
        if (mode == OpenMode::Existing && !QFileInfo(file).isFile())
            return makeError(errc::Setup, QStringLiteral("Die Datenbank „%1“ ist nicht vorhanden.").arg(file));
    } else {
        auto name = config.schema.trimmed().isEmpty() ? schemaForDataFolder(config.dataFolder)
                                                      : schemaName(config.schema);
        if (!name)
            return name.error();
        schema = *name;
        if (const Status s = checkPgConfig(config); !s)
            return s.error();
    }
    std::shared_ptr<Database> db(new Database(config, Driver::make(config.engine, schema)));
    auto conn = db->connection();
    if (!conn)
        return conn.error();
    return db;
}

QString Database::location() const
{
    if (engine() == Engine::Sqlite)
        return QDir(m_config.dataFolder).filePath(sqliteFileName(m_config.name));
    return QStringLiteral("%1 (Schema %2)")
        .arg(m_config.databaseName.isEmpty() ? m_config.service : m_config.databaseName, m_driver->schema());
}

Result<QSqlDatabase> Database::connection()
{
    ThreadConnections &mine = threadConnections();
    if (const auto it = mine.names.constFind(m_serial); it != mine.names.constEnd()) {
        QSqlDatabase db = QSqlDatabase::database(*it, false);
        if (db.isOpen())
            return db;
    }
    // Serial 1 in thread 2 gives "vz_db1_t2". A connection found closed is opened again under the
    // same name.
    const QString name = QStringLiteral("vz_db%1_t%2").arg(m_serial).arg(mine.thread);
    auto db = openConnection(name);
    if (!db) {
        // A failed attempt may already have registered the name with Qt, so it is removed here,
        // once openConnection() has let go of its handle.
        ThreadConnections::drop(name);
        mine.names.remove(m_serial);
        return db.error();
    }
    mine.names.insert(m_serial, name);
    return db;
}

Result<QSqlDatabase> Database::openConnection(const QString &name)
{
    if (QSqlDatabase::contains(name))
        ThreadConnections::drop(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(m_driver->qtDriver(), name);
    if (!db.isValid())
        return makeError(errc::Setup, QStringLiteral("Der Qt-SQL-Treiber %1 ist nicht installiert.")
                                          .arg(m_driver->qtDriver()));
    m_driver->configure(db, m_config);
    if (!db.open()) {
        Error e = m_driver->mapError(db.lastError());
        // A lock keeps the text the driver mapped; other failures get one that names the location,
        // with the error number unchanged.
        if (e.number != errc::Locked)
            e.text = engine() == Engine::Sqlite
                         ? QStringLiteral("Die Datenbank „%1“ lässt sich nicht öffnen: %2").arg(location(), e.nativeText)
                         : QStringLiteral("Die Verbindung zur PostgreSQL-Datenbank %1 ist nicht möglich: %2")
                               .arg(location(), e.nativeText);
        return e;
    }
    if (const Status s = m_driver->setUp(db, m_config); !s)
        return s.error();
    return db;
}

void Database::closeConnection()
{
    ThreadConnections &mine = threadConnections();
    const auto it = mine.names.find(m_serial);
    if (it == mine.names.end())
        return;
    // Copied because erasing the entry invalidates the iterator.
    const QString name = *it;
    mine.names.erase(it);
    ThreadConnections::drop(name);
}

} // namespace vz::db
