#pragma once

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/result.h"
#include "platform/db/settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vz::db {

class Session;

// ---- the data search path of the program
//
// The folders (paths of this machine) along which data environments find the
// database and the tables opened by path; it holds for every session of the
// program at once. The database lies in the first folder; the other folders
// (the attachment files, for instance) hold no tables.
void setDataSearchPath(const QStringList &folders);
QStringList dataSearchPath();

// How the program opens a database of a data folder: it knows its engine and
// server. `name` is the database's name: databaseName() for the folder's own,
// another name for a second database found along the search path (an offer
// database). Without an opener, the embedded database <name>.db of the folder
// is opened (it must exist). An empty function restores that.
using DatabaseOpener =
    std::function<Result<std::shared_ptr<Database>>(const QString &folder, const QString &name)>;
void setDatabaseOpener(DatabaseOpener opener);
// The database `name` of `folder` (empty: the folder's own): one object per
// folder and name while anything uses it, so that the sessions of one thread
// share its connection.
Result<std::shared_ptr<Database>> databaseOfFolder(const QString &folder, const QString &name = {});

// The name of the one database of a data folder ("vazido").
QString databaseName();
// The file of that database as a cursor object names it (CursorObject::database):
// found along the data search path.
inline constexpr QLatin1String kDatabaseFile{"vazido.dbc"};

// ---- data environments

// A cursor object of a data environment, as a form designs it.
struct CursorObject {
    // The member name in the data environment; the cursors that the save
    // procedures walk begin with "Cursor" (Cursor1, Cursor12).
    QString name;
    // The alias; empty: the table's name.
    QString alias;
    // The path of the database that holds the table, as designed
    // ("..\dat\vazido.dbc"), or empty for a table opened by its path.
    QString database;
    // The table's name, or, for a table opened by its path, that path
    // ("..\dat\auft.dbf").
    QString cursorSource;
    QString order;
    Buffering buffering = Buffering::Table;
    bool readOnly = false;

    // The table's name: cursorSource itself, or for a path the file name
    // without its extension ("auft").
    QString tableName() const;
    // The alias the cursor is opened under.
    QString effectiveAlias() const;
};

// The private set of open tables of a form: its cursor objects and, once its
// tables are open, the data session that holds them.
//
// Opening resolves every cursor object to a data folder and a database: a
// database or table path that still names a folder ("..\dat\vazido.dbc")
// resolves against the working folder, as designed; a bare file name
// ("vazido.dbc", "auft.dbf") is found along the data search path, in its
// first folder. A database of another name ("angebot.dbc") is a second
// database: its tables lie in the first folder of the search path that holds
// its file <name>.db (else in the first folder, where the opener finds it on
// a server). All cursors of one data environment must lie in the same
// database (they share one session).
//
// A data environment creates its own session when its tables open and drops
// it when they close (the data settings stay with the data environment and go
// to the next session); one made with a caller's session runs in that
// session (a detail form) and keeps it.
class DataEnvironment {
public:
    DataEnvironment() = default;
    explicit DataEnvironment(std::shared_ptr<Session> callersSession);
    ~DataEnvironment();
    DataEnvironment(const DataEnvironment &) = delete;
    DataEnvironment &operator=(const DataEnvironment &) = delete;

    QList<CursorObject> &cursors() { return m_cursors; }
    const QList<CursorObject> &cursors() const { return m_cursors; }
    // The cursor object of a member name (case ignored), or nullptr.
    CursorObject *cursorObject(const QString &name);
    const CursorObject *cursorObject(const QString &name) const;

    // The tables open and close with the form (AutoOpenTables).
    bool autoOpenTables() const { return m_autoOpen; }
    void setAutoOpenTables(bool on) { m_autoOpen = on; }

    // Opens the table of every cursor object that is not open yet. When one
    // cannot be opened, the error is returned and the tables this call opened
    // are closed again.
    Status openTables();
    // Closes the tables of the cursor objects (pending changes are dropped).
    void closeTables();
    bool tablesOpen() const { return m_open; }

    // The session of the open tables (the caller's for a detail form); null
    // while the tables of a data environment of its own are closed.
    std::shared_ptr<Session> session() const { return m_session; }

    // The data settings: those of the session while the tables are open,
    // otherwise those the next session takes.
    DataSettings &settings();

    // The member names of the cursor objects that are not read-only, in
    // their order (what a master-data form may change).
    QStringList editableCursorNames() const;

private:
    struct Place {
        QString folder;
        QString database; // the database's name, lower case
    };
    Result<Place> placeOf(const CursorObject &c) const;

    QList<CursorObject> m_cursors;
    bool m_autoOpen = true;
    bool m_open = false;
    bool m_ownSession = true;
    std::shared_ptr<Session> m_session;
    DataSettings m_settings;
    QStringList m_opened; // aliases this data environment opened
};

} // namespace vz::db
