#pragma once

#include "platform/db/dictionary.h"
#include "platform/db/errors.h"
#include "platform/db/result.h"
#include "platform/db/values.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

class QSqlQuery;

namespace vz::db {

struct DatabaseConfig;

// What differs between the engines: how names are qualified, column types,
// SQL pieces for keys and order, transactions, connection set-up, value
// conversion and the mapping of failures. One driver per opened database.
class Driver {
public:
    virtual ~Driver() = default;

    virtual Engine engine() const = 0;

    // The schema of the data folder (PostgreSQL); empty for SQLite.
    const QString &schema() const { return m_schema; }

    // A name quoted for SQL.
    static QString quote(const QString &name);
    // A table (or catalogue table) named with its schema where the engine has one.
    QString table(const QString &name) const;
    // An index named with its schema (for DROP INDEX).
    QString index(const QString &name) const { return table(name); }

    // The column definition of a field: type, NULL rule and default.
    virtual QString columnDefinition(const FieldDef &field) const = 0;
    // The hidden row id column (record number, order of table order).
    virtual QString recnoDefinition() const = 0;
    // A maintained key column.
    virtual QString keyColumnDefinition() const = 0;
    // What follows the column list of CREATE TABLE.
    virtual QString tableOptions() const { return QString(); }
    // The data type of text columns ("TEXT" / "text COLLATE \"C\"").
    virtual QString textType() const = 0;

    // UPPER() and LOWER() of an SQL text expression, folding umlauts.
    virtual QString upper(const QString &expr) const = 0;
    virtual QString lower(const QString &expr) const = 0;
    // The first n characters of an SQL text expression.
    QString left(const QString &expr, int n) const;

    // The SQL expression a part of a tag is compared by (its column form), or
    // an empty text for a part that does not sort like its column.
    QString partExpression(const TableDef &table, const KeyExpression::Part &part) const;
    // The index columns of a tag: its parts' expressions, or its key column.
    // (PostgreSQL: a tag that is not unique then the row id, in the tag's
    // direction).
    QStringList indexTerms(const TableDef &table, const TagDef &tag) const;
    // A unique tag over columns with a date part holds the empty date as
    // NULL, which a unique index takes as distinct from every other NULL;
    // the key text counts it as one key, and so must the index.
    // PostgreSQL: its index says NULLS NOT DISTINCT (uniqueIndexClause);
    // SQLite, whose unique indexes always take NULLs as distinct: a second
    // unique index (emptyDateIndexName) over the parts with the empty date
    // as '' (emptyDateIndexTerms), the first one serving the reads.
    static bool uniqueOverEmptyDates(const TagDef &tag);
    virtual QString uniqueIndexClause(const TagDef &tag) const;
    virtual QStringList emptyDateIndexTerms(const TableDef &table, const TagDef &tag) const;
    static QString emptyDateIndexName(const QString &index) { return index + QStringLiteral("_leer"); }
    // The ORDER BY / index term of the row id, the last term of every order.
    static QString recnoOrderTerm(bool descending);
    // An ORDER BY / index term, the empty date (NULL) first in ascending order.
    virtual QString orderTerm(const QString &expr, bool descending) const = 0;

    // The select-list expression that reads a field's column so that
    // fromStorage() can take the value.
    virtual QString readExpression(const FieldDef &field) const;

    // Opens the outermost transaction level; commits / rolls it back.
    virtual QString beginStatement() const = 0;
    Status begin(const QSqlDatabase &db) const;
    virtual Status commit(const QSqlDatabase &db) const;
    Status rollback(const QSqlDatabase &db) const;
    // The rollback after a failure the caller reports itself; its own
    // failure goes to the log.
    void abandon(const QSqlDatabase &db) const;
    // What runs at the start of a transaction that changes the schema.
    virtual QStringList ddlPrologue(int lockWaitMs) const = 0;

    // Value conversion per field.
    Result<QVariant> toStorage(const FieldDef &field, const QVariant &value) const
    {
        return vz::db::toStorage(engine(), field, value);
    }
    Result<QVariant> toStorage(const FieldDef &field, const QVariant &value, QVariant &held) const
    {
        return vz::db::toStorage(engine(), field, value, held);
    }
    QVariant fromStorage(const FieldDef &field, const QVariant &stored) const
    {
        return vz::db::fromStorage(engine(), field, stored);
    }
    QVariant fromStorage(const FieldDef &field, QVariant &&stored) const
    {
        return vz::db::fromStorage(engine(), field, std::move(stored));
    }

    Error mapError(const QSqlError &error, const QString &context = {}) const
    {
        return mapSqlError(engine(), error, context);
    }
    // Runs one statement; a failure is mapped.
    Status exec(const QSqlDatabase &db, const QString &sql, const QString &context = {}) const;
    Status exec(QSqlQuery &query, const QString &context = {}) const;

    // The Qt SQL driver name ("QSQLITE", "QPSQL").
    virtual QString qtDriver() const = 0;
    // Sets a new connection's parameters before it is opened.
    virtual void configure(QSqlDatabase &db, const DatabaseConfig &config) const = 0;
    // Readies an opened connection (pragmas, functions, session settings,
    // checks). A failure leaves the connection to be closed.
    virtual Status setUp(const QSqlDatabase &db, const DatabaseConfig &config) const = 0;

    // True when the database holds the catalogue (was created).
    virtual Result<bool> hasCatalogue(const QSqlDatabase &db) const = 0;

    static std::unique_ptr<Driver> make(Engine engine, const QString &schema);

protected:
    explicit Driver(QString schema) : m_schema(std::move(schema)) {}

private:
    QString m_schema;
};

// The schema a data folder is kept in on PostgreSQL: its last component,
// lower-cased, checked against [a-z][a-z0-9_]{0,62}.
Result<QString> schemaForDataFolder(const QString &dataFolder);
// A schema named as such (a setting), lower-cased and checked alike.
Result<QString> schemaName(const QString &schema);

} // namespace vz::db
