#pragma once

#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/query.h"
#include "platform/db/result.h"
#include "platform/db/settings.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vz::db {

// A tag of a working cursor.
struct WorkingTag {
    QString name;
    QString expression;
    bool unique = false;
    bool descending = false;
};

// The result of a query: the columns typed after the result (a column named
// like a field of a table the query names takes that field's definition), and
// the rows, values as a program holds them.
struct QueryResult {
    QList<FieldDef> fields;
    QList<QList<QVariant>> rows;
    int column(const QString &name) const;
};

// A data session: the open tables of a form (cursors by alias, names read
// without regard to case), its working cursors, the selected alias, its data
// settings and, through the thread's connection it shares with the other
// sessions of the thread, its transaction levels. A detail form may run in its
// caller's session (it is given the same object).
class Session : public std::enable_shared_from_this<Session> {
public:
    // A session on `db`, on the calling thread's connection. The tables and
    // tags come from the database's catalogue (read once per database).
    static Result<std::shared_ptr<Session>> create(const std::shared_ptr<Database> &db);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    quint64 id() const { return m_id; }
    Database &database() const { return *m_db; }
    const std::shared_ptr<Database> &databasePtr() const { return m_db; }
    Connection &connection() const { return *m_connection; }
    const std::shared_ptr<Connection> &connectionPtr() const { return m_connection; }
    // The data folder of the session's database.
    QString dataFolder() const { return m_db->config().dataFolder; }

    DataSettings &settings() { return m_settings; }
    const DataSettings &settings() const { return m_settings; }

    // A table of the database (as its catalogue holds it); nullptr when none.
    std::shared_ptr<const TableDef> tableDef(const QString &name) const;

    // ---- open tables
    // Opens `table` under `alias` (default: the table's name) and reads its
    // first page. An alias already open, a table the database does not hold or
    // a tag it does not have is refused with a German message.
    Result<Cursor *> use(const QString &table, const QString &alias = {}, const CursorOptions &options = {});
    // The cursor open under `alias`, or nullptr.
    Cursor *cursor(const QString &alias) const;
    // The cursor open under `alias`, or the German message that it is not open.
    Result<Cursor *> cursorOrError(const QString &alias) const;
    // The aliases in the order they were opened.
    QStringList aliases() const;
    // Closes a cursor (its pending changes are dropped); a working cursor's
    // table is removed.
    void close(const QString &alias);
    void closeAll();

    // The selected cursor (SELECT alias).
    Status select(const QString &alias);
    void selectNone() { m_selected.clear(); }
    Cursor *selected() const { return cursor(m_selected); }
    QString selectedAlias() const;

    // ---- working cursors: temporary tables of this session (named per
    // session), joinable with tables in queries; empty after creation unless
    // made from a query.
    Result<Cursor *> createCursor(const QString &alias, const QList<FieldDef> &fields, const QList<WorkingTag> &tags = {},
                                  const CursorOptions &options = {});
    // From a field list as glFelder gives it: "NAME  C (20),NR  N (6,0),...".
    Result<Cursor *> createCursor(const QString &alias, const QString &fieldList, const QList<WorkingTag> &tags = {},
                                  const CursorOptions &options = {});
    // Filled with the rows of a query, typed after its result's columns (or
    // after `fields` when given).
    Result<Cursor *> createCursorFromQuery(const QString &alias, const Query &query, const QList<FieldDef> &fields = {},
                                           const CursorOptions &options = {});
    // Appends the rows of a query to the open working cursor `alias` inside
    // the engine, with one INSERT … SELECT: each result column names a field
    // of the cursor (fields not named take their empty value) and is stored
    // as the field stores a value (a stored column of a named table as the
    // cursor from a query copies it; any other column converted by the engine
    // to the field's kind: texts cut to the width without trailing blanks,
    // numbers rounded to the decimals; dates, moments and bytes only from a
    // stored column of their kind). The key texts of tags that are no index
    // over columns are computed in SQL; record numbers follow the query's
    // order. Pending changes of the cursor are saved first (in the caller's
    // level when one is open, else in the call's). The cursor's pages are
    // read again; it stays where it stands. When a tag's key cannot be
    // written in SQL nothing is done and the answer says so (`refused`): the
    // caller appends the rows itself.
    struct QueryAppend {
        qint64 rows = 0;
        bool refused = false;
        QString reason; // why it was refused
    };
    Result<QueryAppend> appendFromQuery(const QString &alias, const Query &query);

    // ---- queries: see the stored rows of tables and working cursors, plus
    // what this connection's open transaction wrote; never a cursor's
    // buffered changes.
    Result<QueryResult> query(const Query &query);
    // The same rows handed to `row` one by one as the engine gives them (the
    // statement, valid for the call; nothing converted, texts not padded),
    // for a long list that takes only what it shows; `row` runs no statement
    // of its own. A failure of `row` ends the reading and is answered.
    Status queryRows(const Query &query, const std::function<Status(const Statement &)> &row);
    // A statement that changes rows (INSERT, UPDATE, DELETE), in a transaction
    // level of its own; answers the number of rows it changed.
    Result<qint64> execute(const Query &statement);
    // The SQL text of a query with its names resolved, and its values (for
    // tests and the error log).
    Result<std::pair<QString, QVariantList>> render(const Query &query, bool forChange = false);

    // ---- saving (glTableUpdate / glTableRevert)
    // Writes the pending changes of each alias in order, all inside one
    // transaction level (the aliases write into it, without levels of their
    // own): when one fails, its error is returned after the level was rolled
    // back, nothing of this call stays written, every alias keeps its pending
    // changes and the aliases after it are not attempted.
    // SaveLevel::Caller writes them straight into the caller's open level (no
    // level of this call's, nor one per alias; without an open level, one of
    // its own): for a caller whose level holds just what it saves and which
    // rolls that level back when the call fails, as it must (the rollback
    // makes every alias's changes pending again).
    Status tableUpdate(const QStringList &aliases, SaveLevel level = SaveLevel::Own);
    // Throws the pending changes of each alias away; an alias that is not
    // open is refused (13), after the others were reverted.
    Status tableRevert(const QStringList &aliases);
    // The same after a failure the caller reports itself (a refused save):
    // the aliases that are open revert, one not open holds no changes. It
    // cannot fail.
    void abandonChanges(const QStringList &aliases);

    // The transaction levels open on the session's connection.
    int transactionLevel() const { return m_connection->level(); }

    // Resolves a name of a query: an open alias (its table, or its working
    // cursor's temporary table) or a table of the database, with its fields.
    struct Resolved {
        QString sql;
        std::shared_ptr<const TableDef> table;
    };
    Result<Resolved> resolve(const QString &name) const;

private:
    Session(std::shared_ptr<Database> db, std::shared_ptr<Connection> connection);
    Result<Cursor *> addCursor(const QString &alias, std::shared_ptr<const TableDef> table, const QString &sqlTable,
                               bool working, const CursorOptions &options);
    Status checkAlias(const QString &alias) const;
    Result<Cursor *> createWorking(const QString &alias, TableDef def, const QList<WorkingTag> &tags,
                                   const CursorOptions &options, const QList<QList<QVariant>> &rows);
    void dropWorking(const QString &sqlTable);

    quint64 m_id;
    std::shared_ptr<Database> m_db;
    std::shared_ptr<Connection> m_connection;
    std::shared_ptr<const QHash<QString, std::shared_ptr<const TableDef>>> m_tables;
    DataSettings m_settings;
    QHash<QString, std::shared_ptr<Cursor>> m_cursors; // lower-cased alias
    QStringList m_order;                               // aliases as opened
    QString m_selected;
    quint64 m_workingSerial = 0;
    // appendFromQuery: the statement made for a working table and a query's
    // SQL (the origins of its columns are asked once)
    QHash<QString, QString> m_appendStatements;
};

// The session of the active form on the calling thread (set by the form
// framework when a form becomes active; by tests). Procedures that name no
// table use it.
std::shared_ptr<Session> currentSession();
void setCurrentSession(const std::shared_ptr<Session> &session);
// Makes `session` the current session while it lives, then the one before
// again (procedures that work on the current session's aliases, run for a
// session that is not the active form's; a form that fills its displays
// before it is active). A null session leaves the current one as it is.
class CurrentSessionScope {
public:
    explicit CurrentSessionScope(const std::shared_ptr<Session> &session) : m_before(currentSession())
    {
        if (session)
            setCurrentSession(session);
    }
    explicit CurrentSessionScope(Session &session) : CurrentSessionScope(session.shared_from_this()) {}
    ~CurrentSessionScope() { setCurrentSession(m_before); }
    CurrentSessionScope(const CurrentSessionScope &) = delete;
    CurrentSessionScope &operator=(const CurrentSessionScope &) = delete;

private:
    std::shared_ptr<Session> m_before;
};
// The data folder of the current session's database; empty without one
// (glSetAktuelleDatenbankPfad takes this function).
QString currentDataFolder();

// Reads the catalogue of `db` again the next time a session is created on it
// (after the schema was changed).
void forgetCatalogue(const Database &db);

// A transaction level as an object: begun on construction (nested in an open
// one), rolled back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(Session &session);
    explicit Transaction(const std::shared_ptr<Connection> &connection, int lockWaitMs);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Whether the level was begun; error() says why not.
    bool ok() const { return m_begun.ok(); }
    const Status &status() const { return m_begun; }
    const Error &error() const { return m_begun.error(); }
    int level() const { return m_level; }
    bool isOpen() const { return m_open; }

    // Ends the level (the outermost commits). Levels begun inside it and left
    // open are rolled back first and make the commit fail.
    Status commit();
    Status rollback();
    // Ends the level keeping nothing, for a caller that needs no answer (a
    // failure it reports itself, nothing to keep; the destructor does the
    // same): rolled back with the levels left open inside it. A rollback that
    // fails as well goes to the log, and what the level wrote is then refused
    // by the enclosing level's commit, so nothing of it is committed. No-op
    // when the level is not open.
    void abandon();

private:
    std::shared_ptr<Connection> m_connection;
    Status m_begun;
    int m_level = 0;
    bool m_open = false;
};

} // namespace vz::db
