#pragma once

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/result.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSet>
#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace vz::ui {
struct MessageBox;
}

namespace vz::db {

class Connection;
struct PgParameters;

// A prepared statement of a connection, kept for reuse. It runs through the
// engine's own interface on the connection's handle (sqlite3, libpq), with no
// conversions beyond the values themselves. Values bound are the stored forms
// toStorage() gives; values read are what fromStorage() takes, typed as Qt
// SQL types them (PostgreSQL numerics as exact text). A statement is read to
// its end or finished before it runs again.
class Statement {
public:
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bindValue(int index, const QVariant &value);
    // The same for a value of a known kind, as bindValue() binds a QString, a
    // qint64 and a double (SQLite without the variant; the text's characters
    // are copied).
    void bindText(int index, QStringView text);
    void bindInteger(int index, qint64 value);
    void bindReal(int index, double value);
    // The next row of the result; false past the last one.
    bool next();
    QVariant value(int index) const;
    // A number column read straight as a double (a PostgreSQL numeric: the
    // nearest double to its exact value, as toDouble() of value() gives it).
    bool isNull(int index) const;
    double doubleValue(int index) const;
    // An integer column read straight (the record number).
    qint64 int64Value(int index) const;
    // A text column's bytes (UTF-8) as the engine holds them, valid until the
    // statement moves on; false for a column that holds no text (NULL, a
    // number, bytes), which value() reads.
    bool utf8Text(int index, QByteArrayView &text) const;
    // Ends the reading (no statement stays open between calls).
    void finish();
    // A failure that came while the rows of a statement run with
    // Connection::execRowByRow() were read (next() then answers false).
    const Status &status() const { return m_status; }
    qint64 numRowsAffected() const { return m_changes; }

    int columnCount() const;
    QString columnName(int index) const;
    // The type the engine declares for a result column (invalid when none).
    QMetaType columnType(int index) const;

private:
    friend class Connection;
    friend struct PgParameters;
    Statement() = default;

    Connection *m_connection = nullptr;
    sqlite3_stmt *m_lite = nullptr;
    std::vector<QByteArray> m_texts; // the values bound as texts, by parameter
    // PostgreSQL: the statement's name on the server, its parameters and result
    QByteArray m_name;
    int m_paramCount = 0;
    std::vector<char> m_nulls;
    std::vector<int> m_formats;
    pg_result *m_result = nullptr;
    int m_row = -1;
    bool m_binary = false;     // the result's columns in their binary form
    static QVariant pgBinaryValue(unsigned type, const char *data, int length);
    bool m_streaming = false;  // rows come one by one (single-row mode)
    bool m_pendingRow = false; // the first of them is read already
    Status m_status;
    bool pgNextRow();
    // SQLite: the parameter's bytes (the statement reset first, if it ran)
    QByteArray &liteSlot(int index);
    void liteText(int index, QStringView text);
    void liteInteger(int index, qint64 value);
    void liteReal(int index, double value);
    void pgDrain();
    bool m_rowPending = false; // exec() stepped onto the first row
    bool m_stepped = false;    // needs a reset before it is bound again
    qint64 m_changes = 0;
};

// Rows written into a table with `COPY ... FROM STDIN` (PostgreSQL), in
// COPY's text form: start() runs the statement, add() gives the next column
// of a row as a stored form (what Statement::bindValue() takes), endRow() ends
// the row, finish() sends the end and answers the server's outcome - a row
// that fails fails the whole copy, nothing of it is stored. The rows are sent
// in blocks while they are added. A copy started and not finished is aborted
// when the object goes; nothing else runs on the connection meanwhile.
class CopyIn {
public:
    explicit CopyIn(Connection &connection) : m_connection(connection) {}
    ~CopyIn();
    CopyIn(const CopyIn &) = delete;
    CopyIn &operator=(const CopyIn &) = delete;

    Status start(const QString &sql);
    void add(const QVariant &value);
    void add(qint64 number);
    void endRow();
    // The outcome; `rows` the rows the server reports stored.
    Status finish(qint64 &rows);

private:
    void separate();
    void send();
    Connection &m_connection;
    QByteArray m_data;
    QByteArray m_text;
    bool m_open = false;
    bool m_rowBegun = false;
    bool m_sendFailed = false;
};

// The calling thread's connection to one database, as the data sessions of
// that thread share it: the statements they run (counted, prepared ones kept
// for reuse), the transaction levels and the lock-wait bound in force.
//
// Transaction levels: level 1 is BEGIN IMMEDIATE (SQLite) or BEGIN
// (PostgreSQL), level n the savepoint lvl_n; ending a level releases it (the
// outermost one commits through the driver), rolling it back is ROLLBACK TO and
// RELEASE (the outermost one ROLLBACK). What a level wrote stays with the
// enclosing level when it ends: the actions registered with atRollback() move
// to the enclosing level and run when that one rolls back. An inner level
// whose rollback fails leaves what it wrote in the enclosing level, which
// therefore cannot commit: its commit rolls it back and fails with that error
// (so nothing of a failed level is ever committed, whoever ends it).
//
// At most one write transaction is open in the process: a second connection
// that begins one waits up to its lock-wait bound for the first to end (another
// thread) or is refused at once (the same thread, which would wait for itself).
//
// A connection lives as long as a session uses it; no query stays open
// between calls (every result is read and finished at once).
class Connection {
public:
    // The calling thread's connection to `db`, opened on first use.
    static Result<std::shared_ptr<Connection>> of(const std::shared_ptr<Database> &db);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Database &database() const { return *m_db; }
    const std::shared_ptr<Database> &databasePtr() const { return m_db; }
    const Driver &driver() const { return m_db->driver(); }
    Engine engine() const { return m_db->engine(); }
    QSqlDatabase &sql() { return m_sql; }

    // How PostgreSQL plans a prepared statement when it runs: its own choice
    // (Auto, the session's plan_cache_mode as configured, normally custom
    // plans for the values bound at first) or one generic plan kept for every
    // call (Generic, plan_cache_mode = force_generic_plan). Generic suits
    // statements whose plan the values do not change (a cursor's keyset page
    // and seek); a filter such as `LIKE ?` needs Auto, whose custom plan sees
    // the pattern. The connection sets the mode only when a statement needs
    // the other one (one round trip per change, not counted as a statement);
    // SQLite ignores it.
    enum class Plan { Auto, Generic };

    // A statement prepared once for this connection and kept for reuse (the
    // most recently used ones). The caller binds, runs it with exec() and
    // reads it to the end (or calls finish()) before the next call.
    Result<Statement *> prepared(const QString &sql);
    // Runs a prepared or one-off statement; a failure is mapped to the numbers
    // glError shows. Every statement of the data sessions goes through here.
    Status exec(Statement &statement, Plan plan = Plan::Auto);
    Status exec(const QString &sql);
    // The same for a statement whose rows the caller takes as they come, so
    // that it works on them while the server still sends (PostgreSQL's
    // single-row mode; SQLite steps anyway). Nothing else may run on the
    // connection until next() has answered false or finish() was called; a
    // failure on the way is statement.status().
    //
    // PostgreSQL sends the columns as texts (Results::Text) or in their
    // binary form (Results::Binary: numbers, dates and bytes as the server
    // holds them, texts as their bytes; no text written by the server nor
    // parsed here). The values read are the same either way; Binary is for
    // columns of the types the dictionary's fields have.
    enum class Results { Text, Binary };
    Status execRowByRow(Statement &statement, Plan plan = Plan::Auto, Results results = Results::Text);
    // SQLite: the row id of the row the last INSERT made.
    qint64 lastInsertRowId() const;
    // The statements run so far on this connection.
    quint64 statementCount() const { return m_statements; }
    // The plan mode settings sent so far (PostgreSQL).
    quint64 planModeChanges() const { return m_planChanges; }

    // ---- transaction levels
    int level() const { return m_level; }
    Status begin(int lockWaitMs);
    Status commit();
    Status rollback();
    // Ends the innermost level after a failure its caller reports itself: the
    // rollback, whose own failure cannot commit anything (see above) and goes
    // to the log. The one way to end a level without looking at the result.
    void abandon();
    // Runs `action` when the innermost open level, or a level that encloses
    // it, rolls back; dropped when the outermost level commits. Without an
    // open level nothing is registered.
    void atRollback(std::function<void()> action);
    // An outside effect of what the innermost open level writes (a statement
    // to another database, a mail, a file for another program): runs once,
    // after the outermost level has committed (no level is open then, so it
    // may show boxes); dropped when the level it was queued in, or one that
    // encloses it, rolls back, or when the commit fails. Without an open level
    // it runs at once. Of several effects queued with one non-empty `key`
    // before a commit, only the last one runs.
    void atCommit(std::function<void()> action, const QString &key = {});
    // A lock held until the transaction ends (PostgreSQL's advisory
    // transaction locks, by their key): whether this transaction took it in a
    // level still open or ended into an open one; forgotten when the level it
    // was taken in rolls back and when the outermost level ends, so a taker
    // asks the server only once per transaction.
    bool holdsTransactionLock(const QString &key) const { return m_transactionLocks.contains(key); }
    void noteTransactionLock(const QString &key);

    // The lock-wait bound in force on this connection (SQLite busy_timeout,
    // PostgreSQL lock_timeout); applied only between transactions.
    Status useLockWait(int ms);
    int lockWaitMs() const { return m_lockWaitMs; }

private:
    friend class Statement;
    friend class CopyIn;
    explicit Connection(std::shared_ptr<Database> db, QSqlDatabase sql);
    void releaseProcessTransaction();
    // Sets the plan mode a statement needs when it is not in force.
    Status usePlan(Plan plan);
    // A statement of the transaction control, run in any plan mode.
    Status execControl(const QString &sql);
    static void runCommitEffects(std::vector<std::pair<QString, std::function<void()>>> &effects);
    // PostgreSQL: the failure of the last call in the form Qt SQL reports it
    QSqlError pgError(pg_result *result, const QString &what) const;

    std::shared_ptr<Database> m_db;
    QSqlDatabase m_sql;
    quint64 m_statements = 0;
    int m_level = 0;
    int m_lockWaitMs = -1;
    // The plan mode in force on the server (Unknown after a failed setting)
    // and, per open level, the one in force when it began: rolling a level
    // back undoes the settings made in it, so the mode is again that one.
    enum class PlanState { Auto, Generic, Unknown };
    PlanState m_plan = PlanState::Auto;
    std::vector<PlanState> m_planAtLevel;
    quint64 m_planChanges = 0;
    std::vector<std::vector<std::function<void()>>> m_rollbackActions; // per open level
    // per open level: the failed rollback of a level inside it, which its commit refuses
    std::vector<std::optional<Error>> m_spoiled;
    QSet<QString> m_transactionLocks;
    std::vector<std::vector<std::pair<QString, std::function<void()>>>> m_commitActions; // per open level
    // prepared statements, most recently used first
    sqlite3 *m_lite = nullptr; // the SQLite handle of the connection
    pg_conn *m_pg = nullptr;   // the PostgreSQL handle of the connection
    std::list<std::pair<QString, std::unique_ptr<Statement>>> m_prepared;
    QHash<QString, std::list<std::pair<QString, std::unique_ptr<Statement>>>::iterator> m_preparedIndex;
};

// The number of levels open on the calling thread (over all its connections).
int openLevelsOnThisThread();

// The before-show hook of the interaction service that keeps boxes away from
// open transaction levels: a box that is about to be shown while the calling
// thread has a level open calls `onViolation` (default: qFatal in debug builds,
// a critical log line otherwise). Installed with vz::ui::setBeforeShowHook;
// tests install one that fails the test.
void installTransactionBoxGuard(std::function<void(const ui::MessageBox &)> onViolation = {});

// Test hooks: called with the name of a point the data layer passes, for
// tests that stop a process there. Points: "tableUpdate.aliasWritten" (a
// save of several aliases has written one alias and goes on with the next);
// the local installation's "installation.datenbankAngelegt" and
// "installation.iniGeschrieben" (programs/dictionary/lokaleinstallation.h);
// the period close's "periodenabschluss.periodenwerteGespeichert" (the period
// values committed, the close's transaction not begun) and
// "periodenabschluss.saldoGeschrieben" (inside it, one balance's rows
// written) (programs/mtutil/mtperiodenabschluss.h); the batch actions'
// "stapelaktion.tabelleGeschrieben" (one table of an action written,
// programs/stapelutil/stapelaktionen.h); the scanner batch booking's
// "scanbuchung.zeitwerteGeschrieben" (its surcharges and time-off values
// written, the dispositions not yet, programs/stapelutil/scanbuchung.h);
// the text batch booking's "textstapelbuchung.zeilenGebucht" (the lines'
// disposition numbers written, the head not yet,
// programs/stapelutil/textstapelbuchen.h).
void setTestHook(std::function<void(const char *point)> hook);
void testHook(const char *point);

} // namespace vz::db
