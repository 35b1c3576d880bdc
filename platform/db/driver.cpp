/*
 * Builds the SQL text that differs between SQLite and PostgreSQL, prepares a connection to either,
 * and runs statements and transactions on it. Driver holds the common part and calls virtual
 * methods for types, sort order, case folding and BEGIN, which SqliteDriver and PgDriver answer;
 * make() picks the class. A connection passes through configure() before it is opened and setUp()
 * once it is open; on SQLite setUp() also installs the SQL functions that later statements and
 * indexes call. Failures come back as a Status or Result, with mapError() translating what the
 * database reports. For PostgreSQL the schema name comes from the data folder or a given name,
 * checked by one shared rule.
 */
#include "platform/db/driver.h"

#include "platform/db/database.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace vz::db {

// A double quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier
// early. Quoting also keeps the name's case and lets it contain letters such as ä.
QString Driver::quote(const QString &name)
{
    QString n = name;
    n.replace(u'"', QLatin1String("\"\""));
    return u'"' + n + u'"';
}

// SqliteDriver passes an empty schema and gets the bare table name; PgDriver qualifies it, as in
// "dat"."kunden", so the statement does not depend on the search path.
QString Driver::table(const QString &name) const
{
    return m_schema.isEmpty() ? quote(name) : quote(m_schema) + u'.' + quote(name);
}

// substr() counts characters from 1 in both engines, so n is the number of leading characters
// kept.
QString Driver::left(const QString &expr, int n) const
{
    return QStringLiteral("substr(%1, 1, %2)").arg(expr).arg(n);
}

// Builds the SQL of one key part from the inside out: column, then cut, then upper case. A part
// with left 10 and upper gives upper(substr("name", 1, 10)) on SQLite. The result is an empty
// string when the part does not sort like its column, so a caller must not put it into SQL
// unchecked.
QString Driver::partExpression(const TableDef &table, const KeyExpression::Part &part) const
{
    if (!part.sortsLikeColumn)
        return QString();
    QString e = quote(table.fields[part.column.field].name);
    // A length of 0 stands for the whole column, so no substr() is wrapped around it.
    if (part.column.left > 0)
        e = left(e, part.column.left);
    if (part.column.upper)
        e = upper(e);
    return e;
}

// Gives the column list of a tag's index, either one term for each key part or the single key
// column. Each term carries the tag's direction through orderTerm(), because an index serves an
// ORDER BY only if directions and the place of nulls agree with it.
QStringList Driver::indexTerms(const TableDef &table, const TagDef &tag) const
{
    QStringList terms;
    if (tag.onColumns) {
        for (const KeyExpression::Part &p : tag.key.parts())
            terms.append(orderTerm(partExpression(table, p), tag.descending));
    } else {
        terms.append(orderTerm(quote(keyColumnName(tag.name)), tag.descending));
    }
    // PostgreSQL: a tag that is not unique ends in the row id, as the order a
    // cursor reads it in, so that a keyset page is one index range
    if (!tag.unique && engine() == Engine::Postgres)
        terms.append(recnoOrderTerm(tag.descending));
    return terms;
}

// Both engines treat nulls in a unique index as different from each other, so two rows with the
// same key and an empty date would both be let in. Tags for which this is true get special
// treatment: an extra clause on PostgreSQL, extra index terms on SQLite.
bool Driver::uniqueOverEmptyDates(const TagDef &tag)
{
    return tag.unique && tag.onColumns && tag.key.hasDateLikePart();
}

// Empty means that nothing is added to the index statement; PgDriver overrides this.
QString Driver::uniqueIndexClause(const TagDef &) const
{
    return QString();
}

// An empty list means that no further index is called for; SqliteDriver overrides this, while
// PostgreSQL solves the same problem with uniqueIndexClause().
QStringList Driver::emptyDateIndexTerms(const TableDef &, const TagDef &) const
{
    return {};
}

// Unlike orderTerm() this says nothing about nulls, since the row id is a primary key and has
// none.
QString Driver::recnoOrderTerm(bool descending)
{
    return quote(recnoColumn()) + (descending ? QStringLiteral(" DESC") : QString());
}

QString Driver::readExpression(const FieldDef &field) const
{
    return quote(field.name);
}

// Runs SQL text as it stands. The overload below takes a query that is already prepared, with its
// values bound.
Status Driver::exec(const QSqlDatabase &db, const QString &sql, const QString &context) const
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return mapError(q.lastError(), context);
    return Status();
}

Status Driver::exec(QSqlQuery &query, const QString &context) const
{
    if (!query.exec())
        return mapError(query.lastError(), context);
    return Status();
}

Status Driver::begin(const QSqlDatabase &db) const
{
    return exec(db, beginStatement());
}

// The status of COMMIT is kept before the clean-up, so the caller learns why the commit failed
// even if the rollback fails too.
Status Driver::commit(const QSqlDatabase &db) const
{
    const Status s = exec(db, QStringLiteral("COMMIT"));
    if (!s) {
        // a commit that failed leaves the transaction open (SQLite) or aborted
        // (PostgreSQL): end it, nothing of it stays
        abandon(db);
    }
    return s;
}

Status Driver::rollback(const QSqlDatabase &db) const
{
    return exec(db, QStringLiteral("ROLLBACK"));
}

// For callers that already have an error to report: a failed rollback goes to the log and does not
// replace it. SQLite ends a transaction by itself on some errors, and ROLLBACK then fails because
// none is open.
void Driver::abandon(const QSqlDatabase &db) const
{
    if (const Status s = rollback(db); !s)
        logFailedRollback(s.error());
}

namespace {

// ---------------------------------------------------------------- SQLite

void sqlFold(sqlite3_context *ctx, sqlite3_value *arg, QString (*fold)(QStringView))
{
    // Null has to stay null, as with the built-in functions; folding it as text would turn it into
    // an empty string.
    if (sqlite3_value_type(arg) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arg));
    // The length is asked for after the text, because sqlite3_value_text() may convert the value
    // and so change its number of bytes.
    const int bytes = sqlite3_value_bytes(arg);
    const QByteArray out = fold(QString::fromUtf8(text, bytes)).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, as the buffer is gone when this
    // function returns.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void sqlUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlFold(ctx, argv[0], &foldUpper);
}

void sqlLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlFold(ctx, argv[0], &foldLower);
}

// vz_text(x, w): rtrim(substr(x, 1, w), ' ') in one step, for statements
// that copy texts inside the engine: the first w characters (counted as
// SQLite's substr() counts them in UTF-8) without trailing blanks; null stays
// null. A text already within its width and without trailing blanks, as the
// data layer stores one, is copied once. A value that is not a text is taken
// as its text, as substr() takes it.
void sqlText(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 width = sqlite3_value_int64(argv[1]);
    const unsigned char *z = nullptr;
    int bytes = 0;
    // The user data is a mark set in setUp(): non-null only for a UTF-8 database. In a UTF-16
    // database the blob would hold two-byte units, so the text is converted through
    // sqlite3_value_text() there.
    if (type == SQLITE_TEXT && sqlite3_user_data(ctx)) {
        // the bytes of a text of a UTF-8 database, read without the copy
        // that a terminating zero would take (none for the empty text)
        bytes = sqlite3_value_bytes(argv[0]);
        // sqlite3_value_blob() returns null for a value of zero length, which the check below
        // would take for a lack of memory; the empty literal avoids that.
        z = bytes > 0 ? static_cast<const unsigned char *>(sqlite3_value_blob(argv[0]))
                      : reinterpret_cast<const unsigned char *>("");
    } else {
        z = sqlite3_value_text(argv[0]);
        bytes = sqlite3_value_bytes(argv[0]);
    }
    if (!z) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    int end = bytes;
    // A character takes at least one byte, so a text with no more bytes than the width is within
    // it and needs no counting. With width 3, "Öl x" has 5 bytes: Ö (2 bytes), l and the blank are
    // counted, so end is 4, and the trimming below leaves the 3 bytes of "Öl".
    if (sqlite3_int64(bytes) > width) {
        // a character: a byte from 0xc0 on with the continuation bytes after it
        const unsigned char *p = z, *stop = z + bytes;
        for (sqlite3_int64 n = 0; n < width && p < stop; ++n)
            if (*(p++) >= 0xc0)
                while (p < stop && (*p & 0xc0) == 0x80)
                    ++p;
        end = int(p - z);
    }
    // Only the blank is trimmed, not tabs or line breaks. A text of nothing but blanks ends as the
    // empty text, not as null, because z is still a valid pointer.
    while (end > 0 && z[end - 1] == ' ')
        --end;
    sqlite3_result_text(ctx, reinterpret_cast<const char *>(z), end, SQLITE_TRANSIENT);
}

// vz_zahl(x, w, d): a number as an N w,d field stores it (rounded once by
// the system's rule), for statements that copy numbers inside the engine;
// a number the field cannot hold is a failure with the data layer's text.
void sqlNumber(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // a number the field holds as it is, as most stored ones are
    if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
        if (const auto exact = exactStoredDouble(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1]),
                                                 sqlite3_value_int(argv[2]))) {
            sqlite3_result_double(ctx, *exact);
            return;
        }
    FieldDef f;
    f.name = QStringLiteral("vz_zahl");
    f.type = FieldType::Numeric;
    f.width = sqlite3_value_int(argv[1]);
    f.decimals = sqlite3_value_int(argv[2]);
    const auto stored = toStorage(Engine::Sqlite, f, QVariant(sqlite3_value_double(argv[0])));
    // The error makes the whole statement fail, so a copy inside the engine does not go on with a
    // number that does not fit. SQLite copies the message, so the local byte array may go.
    if (!stored) {
        const QByteArray text = stored.error().text.toUtf8();
        sqlite3_result_error(ctx, text.constData(), int(text.size()));
    } else if (stored->typeId() == QMetaType::Double) {
        sqlite3_result_double(ctx, stored->toDouble());
    } else {
        sqlite3_result_int64(ctx, stored->toLongLong());
    }
}

// Gets the library's own handle out of Qt, for calls that QSqlDatabase does not offer. The variant
// holds the pointer itself, hence one more level of indirection when reading it. A connection of
// another Qt driver gives null, which the caller has to check.
sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// SQLite side: a file in the data folder and no schema. It relies on functions that setUp()
// registers for the connection, so its SQL gives the expected results only on a connection that
// went through setUp().
class SqliteDriver : public Driver {
public:
    SqliteDriver() : Driver(QString()) {}

    Engine engine() const override { return Engine::Sqlite; }
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    QString textType() const override { return QStringLiteral("TEXT"); }

    // Dates ignore f.nullable and never get NOT NULL, because an empty date is stored as null. A
    // numeric field without decimals becomes INTEGER, one with decimals REAL; the width is not
    // part of the column, so it has to be enforced before a value is written, as vz_zahl() does.
    QString columnDefinition(const FieldDef &f) const override
    {
        const QString notNull = f.nullable ? QString() : QStringLiteral(" NOT NULL");
        switch (f.type) {
        case FieldType::Character:
        case FieldType::Memo: return QStringLiteral("TEXT%1 DEFAULT ''").arg(notNull);
        case FieldType::Numeric:
            return QStringLiteral("%1%2 DEFAULT 0").arg(f.decimals == 0 ? u"INTEGER" : u"REAL", notNull);
        case FieldType::Integer:
        case FieldType::Logical: return QStringLiteral("INTEGER%1 DEFAULT 0").arg(notNull);
        case FieldType::Double: return QStringLiteral("REAL%1 DEFAULT 0").arg(notNull);
        case FieldType::Date:
        case FieldType::DateTime: return QStringLiteral("TEXT");
        case FieldType::MemoBinary: return QStringLiteral("BLOB%1 DEFAULT x''").arg(notNull);
        }
        return QString();
    }
    // AUTOINCREMENT keeps the id of a deleted row from being given to a new one.
    QString recnoDefinition() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }
    QString keyColumnDefinition() const override { return QStringLiteral("TEXT NOT NULL DEFAULT ''"); }
    // A STRICT table refuses a value that cannot be converted to the column's type, where an
    // ordinary SQLite table would store it as it is. The leading blank lets the text follow the
    // closing bracket directly.
    QString tableOptions() const override { return QStringLiteral(" STRICT"); }

    // upper() and lower() are the connection's own (setUp), folding umlauts
    QString upper(const QString &expr) const override { return QStringLiteral("upper(%1)").arg(expr); }
    QString lower(const QString &expr) const override { return QStringLiteral("lower(%1)").arg(expr); }

    // NULL sorts first in ascending and last in descending order by itself
    QString orderTerm(const QString &expr, bool descending) const override
    {
        return descending ? expr + QStringLiteral(" DESC") : expr;
    }

    // Replaces a null date by '' so that two empty dates count as equal in a unique index. A tag
    // over a date and a number gives ifnull("datum", '') and "nr". No real date is stored as '',
    // so none can clash with the empty one. The terms carry no direction, since uniqueness does
    // not depend on it.
    QStringList emptyDateIndexTerms(const TableDef &table, const TagDef &tag) const override
    {
        if (!uniqueOverEmptyDates(tag))
            return {};
        QStringList terms;
        for (const KeyExpression::Part &p : tag.key.parts()) {
            const QString e = partExpression(table, p);
            terms.append(table.fields[p.column.field].isDateLike() ? QStringLiteral("ifnull(%1, '')").arg(e) : e);
        }
        return terms;
    }

    // IMMEDIATE takes the write lock at the start, where the busy timeout applies. A plain BEGIN
    // starts as a reader, and turning into a writer later can fail at once if another connection
    // has written meanwhile.
    QString beginStatement() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QStringList ddlPrologue(int) const override { return {}; }

    void configure(QSqlDatabase &db, const DatabaseConfig &config) const override
    {
        db.setDatabaseName(QDir(config.dataFolder).filePath(sqliteFileName(config.name)));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(config.lockWaitMs, 0)));
    }

    Status setUp(const QSqlDatabase &db, const DatabaseConfig &config) const override
    {
        sqlite3 *h = sqliteHandle(db);
        if (!h)
            return makeError(errc::Setup, QStringLiteral("Die SQLite-Verbindung ist nicht zugänglich."));
        // Makes SQLite report the detailed code of an error instead of only its general class.
        sqlite3_extended_result_codes(h, 1);
        // An index expression may only use deterministic functions, which upper() in a tag's index
        // needs. INNOCUOUS allows their use in the schema even where SQLite restricts functions
        // there.
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
        // These replace the built-in upper() and lower(), which fold ASCII only. Indexes over
        // upper() hold keys computed with this folding, so a connection without it would look for
        // other keys than the stored ones.
        if (sqlite3_create_function_v2(h, "upper", 1, flags, nullptr, &sqlUpper, nullptr, nullptr, nullptr)
                != SQLITE_OK
            || sqlite3_create_function_v2(h, "lower", 1, flags, nullptr, &sqlLower, nullptr, nullptr, nullptr)
                   != SQLITE_OK
            || sqlite3_create_function_v2(h, "vz_zahl", 3, flags, nullptr, &sqlNumber, nullptr, nullptr, nullptr)
                   != SQLITE_OK)
            return makeError(errc::Setup, QStringLiteral("Die SQLite-Funktionen upper(), lower() und "
                                                         "vz_zahl() lassen sich nicht einrichten."));
        const QString file = db.databaseName();
        QSqlQuery q(db);
        // SQLite does not read the file when it is opened, so a file that is no database or is
        // locked shows up at this first access. A lock keeps the text from mapError(), while the
        // other failures get a message naming the file.
        if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.next()) {
            Error e = mapError(q.lastError());
            if (e.number == errc::NotADatabase)
                e.text = QStringLiteral("Die Datei „%1“ ist keine SQLite-Datenbank.").arg(file);
            else if (e.number != errc::Locked)
                e.text = QStringLiteral("Die Datenbank „%1“ lässt sich nicht öffnen: %2").arg(file, e.nativeText);
            return e;
        }
        // SQLite reports no error when it cannot switch; it answers with the mode still in force,
        // so the answer has to be compared.
        if (q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            return makeError(errc::Setup,
                             QStringLiteral("Die Datenbank „%1“ lässt sich nicht auf WAL umstellen.").arg(file));
        q.finish();
        // LIKE compares case-sensitively, as on PostgreSQL; a negative cache
        // size is in KiB
        QStringList pragmas{QStringLiteral("PRAGMA synchronous = FULL"), QStringLiteral("PRAGMA case_sensitive_like = ON"),
                            QStringLiteral("PRAGMA busy_timeout = %1").arg(qMax(config.lockWaitMs, 0))};
        // The product is computed in 64 bits, so a large setting does not overflow: 64 MiB gives
        // cache_size = -65536. With 0 or less SQLite keeps its default.
        if (config.sqliteCacheMiB > 0)
            pragmas.append(QStringLiteral("PRAGMA cache_size = -%1").arg(qint64(config.sqliteCacheMiB) * 1024));
        for (const QString &pragma : pragmas) {
            if (!q.exec(pragma))
                return mapError(q.lastError(), file);
            q.finish();
        }
        // vz_text() reads a UTF-8 database's texts as they are held
        if (!q.exec(QStringLiteral("PRAGMA encoding")) || !q.next())
            return mapError(q.lastError(), file);
        const bool utf8 = q.value(0).toString().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
        q.finish();
        // The handle serves only as the non-null mark that sqlText() tests; it is not used as a
        // handle there.
        if (sqlite3_create_function_v2(h, "vz_text", 2, flags, utf8 ? h : nullptr, &sqlText, nullptr, nullptr,
                                       nullptr)
            != SQLITE_OK)
            return makeError(errc::Setup, QStringLiteral("Die SQLite-Funktion vz_text() lässt sich nicht einrichten."));
        return Status();
    }

    // A missing table is an ordinary answer, false; only a query that fails gives an error.
    Result<bool> hasCatalogue(const QSqlDatabase &db) const override
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
        q.addBindValue(QStringLiteral("vz_tabellen"));
        if (!q.exec())
            return mapError(q.lastError());
        return q.next();
    }
};

// ------------------------------------------------------------ PostgreSQL

QString sqlLiteral(const QString &text)
{
    // A single quote is doubled, so the text can stand inside an SQL literal.
    QString t = text;
    t.replace(u'\'', QLatin1String("''"));
    return u'\'' + t + u'\'';
}

// PostgreSQL side: one database on a server, with the tables in the schema given to the
// constructor. Types, null order and case folding are spelled out where the server's defaults
// would differ from what SQLite does.
class PgDriver : public Driver {
public:
    explicit PgDriver(QString schema) : Driver(std::move(schema)) {}

    Engine engine() const override { return Engine::Postgres; }
    QString qtDriver() const override { return QStringLiteral("QPSQL"); }
    // The "C" collation compares bytes, as SQLite does by default, so texts sort alike on both
    // engines whatever the server's locale is.
    QString textType() const override { return QStringLiteral("text COLLATE \"C\""); }

    // As on SQLite, dates have no NOT NULL and no default, so an empty one is null. Here the
    // column itself limits a number: width 8 with 2 decimals gives numeric(8,2).
    QString columnDefinition(const FieldDef &f) const override
    {
        const QString notNull = f.nullable ? QString() : QStringLiteral(" NOT NULL");
        switch (f.type) {
        case FieldType::Character:
        case FieldType::Memo: return QStringLiteral("text COLLATE \"C\"%1 DEFAULT ''").arg(notNull);
        case FieldType::Numeric:
            return QStringLiteral("numeric(%1,%2)%3 DEFAULT 0").arg(f.width).arg(f.decimals).arg(notNull);
        case FieldType::Integer: return QStringLiteral("integer%1 DEFAULT 0").arg(notNull);
        case FieldType::Double: return QStringLiteral("double precision%1 DEFAULT 0").arg(notNull);
        case FieldType::Logical: return QStringLiteral("boolean%1 DEFAULT false").arg(notNull);
        case FieldType::Date: return QStringLiteral("date");
        case FieldType::DateTime: return QStringLiteral("timestamp(0) without time zone");
        case FieldType::MemoBinary: return QStringLiteral("bytea%1 DEFAULT ''::bytea").arg(notNull);
        }
        return QString();
    }
    QString recnoDefinition() const override
    {
        // BY DEFAULT lets an INSERT bring its own row id, which ALWAYS would refuse. Such an id
        // does not move the sequence on.
        return QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    }
    QString keyColumnDefinition() const override { return QStringLiteral("text COLLATE \"C\" NOT NULL DEFAULT ''"); }

    // upper() and lower() of the "C" collation fold ASCII only; the letters of
    // Windows-1252 are folded by translate()
    QString upper(const QString &expr) const override
    {
        // translate() replaces the nth letter of the first list by the nth of the second, so the
        // two lists must match in length and order; a letter without a partner would be deleted.
        // For 'käse', upper() gives 'KäSE' and translate() then 'KÄSE'.
        return QStringLiteral("translate(upper((%1) COLLATE \"C\"), %2, %3)")
            .arg(expr, sqlLiteral(foldLowerLetters()), sqlLiteral(foldUpperLetters()));
    }
    QString lower(const QString &expr) const override
    {
        return QStringLiteral("translate(lower((%1) COLLATE \"C\"), %2, %3)")
            .arg(expr, sqlLiteral(foldUpperLetters()), sqlLiteral(foldLowerLetters()));
    }

    // PostgreSQL by default puts nulls last in ascending and first in descending order, the
    // reverse of SQLite. Spelling it out makes empty dates sort first in ascending order on both.
    // Index and query must both use this term, or the index cannot deliver the order.
    QString orderTerm(const QString &expr, bool descending) const override
    {
        return expr + (descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" ASC NULLS FIRST"));
    }

    // With this clause the server counts nulls as equal in the unique index, so no substitute
    // expression is needed as on SQLite.
    QString uniqueIndexClause(const TagDef &tag) const override
    {
        return uniqueOverEmptyDates(tag) ? QStringLiteral(" NULLS NOT DISTINCT") : QString();
    }

    QString readExpression(const FieldDef &field) const override
    {
        // timestamps as text: the wall-clock time as stored, no time zone
        if (field.type == FieldType::DateTime)
            return QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(quote(field.name));
        return quote(field.name);
    }

    QString beginStatement() const override { return QStringLiteral("BEGIN"); }
    // SET LOCAL lasts until the transaction ends and has no effect outside one, so this must run
    // after BEGIN. A negative wait is raised to 0, since the server refuses negative values.
    QStringList ddlPrologue(int lockWaitMs) const override
    {
        return {QStringLiteral("SET LOCAL lock_timeout = %1").arg(qMax(lockWaitMs, 0))};
    }

    // Settings left empty, or a port of 0, are not passed on, so the client library fills them
    // from the service entry, its environment variables or its defaults. Like the SQLite variant
    // this must run before the connection is opened.
    void configure(QSqlDatabase &db, const DatabaseConfig &config) const override
    {
        if (!config.host.isEmpty())
            db.setHostName(config.host);
        if (config.port > 0)
            db.setPort(config.port);
        if (!config.databaseName.isEmpty())
            db.setDatabaseName(config.databaseName);
        if (!config.userName.isEmpty())
            db.setUserName(config.userName);
        QStringList options{QStringLiteral("connect_timeout=10"), QStringLiteral("application_name=vazido")};
        if (!config.service.isEmpty())
            options.append(QStringLiteral("service=") + config.service);
        db.setConnectOptions(options.join(u';'));
        // Numeric values come back as text instead of passing through double, so no decimals are
        // lost on the way.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }

    Status setUp(const QSqlDatabase &db, const DatabaseConfig &config) const override
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SHOW server_encoding")) || !q.next())
            return mapError(q.lastError());
        const QString encoding = q.value(0).toString();
        // The encoding is fixed when a database is created and cannot be changed by a setting, so
        // a wrong one is refused here before anything is written.
        if (encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0)
            return makeError(errc::Setup,
                             QStringLiteral("Die PostgreSQL-Datenbank „%1“ ist in der Zeichenkodierung %2 angelegt; "
                                            "Vazido braucht eine Datenbank in UTF8.")
                                 .arg(db.databaseName(), encoding));
        q.finish();
        // notices (such as "schema already exists") are not for the people at the screen
        for (const QString &sql : {QStringLiteral("SET client_encoding = 'UTF8'"),
                                   QStringLiteral("SET client_min_messages = warning"),
                                   QStringLiteral("SET lock_timeout = %1").arg(qMax(config.lockWaitMs, 0))}) {
            if (!q.exec(sql))
                return mapError(q.lastError());
        }
        return Status();
    }

    Result<bool> hasCatalogue(const QSqlDatabase &db) const override
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = ? AND tablename = ?"));
        // The schema is part of the condition because several schemas of one database can each
        // have such a table. Both names are compared as plain values, so they are bound without
        // identifier quotes.
        q.addBindValue(schema());
        q.addBindValue(QStringLiteral("vz_tabellen"));
        if (!q.exec())
            return mapError(q.lastError());
        return q.next();
    }
};

} // namespace

// The schema matters for PostgreSQL only; for SQLite it is ignored. It is not checked here, so a
// caller gets a valid one from schemaForDataFolder() or schemaName().
std::unique_ptr<Driver> Driver::make(Engine engine, const QString &schema)
{
    if (engine == Engine::Postgres)
        return std::make_unique<PgDriver>(schema);
    return std::make_unique<SqliteDriver>();
}

namespace {

bool zulaessigesSchema(const QString &name)
{
    // One letter and up to 62 more characters make 63, the longest name PostgreSQL keeps without
    // cutting it. The prefix pg_ is refused as well because the server reserves it for its own
    // schemas.
    static const QRegularExpression re(QStringLiteral("^[a-z][a-z0-9_]{0,62}$"));
    return re.match(name).hasMatch() && !name.startsWith(QLatin1String("pg_"));
}

} // namespace

Result<QString> schemaForDataFolder(const QString &dataFolder)
{
    QString folder = dataFolder.trimmed();
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    // Without any separator lastIndexOf() gives -1, so mid(0) takes the whole text. A path of
    // separators only leaves an empty name, which the check refuses.
    const qsizetype cut = qMax(folder.lastIndexOf(u'/'), folder.lastIndexOf(u'\\'));
    const QString name = folder.mid(cut + 1).toLower();
    if (!zulaessigesSchema(name))
        return makeError(errc::Setup,
                         QStringLiteral("Der Datenordner „%1“ taugt nicht als Schema der PostgreSQL-Datenbank: sein "
                                        "Name muss mit einem Buchstaben a-z beginnen und darf danach höchstens 62 "
                                        "Buchstaben a-z, Ziffern oder _ haben (zum Beispiel dat oder dat2023).")
                             .arg(dataFolder));
    return name;
}

// For a name given directly: " Dat " becomes dat. Nothing is cut off as with a folder, so a text
// with a slash in it is refused.
Result<QString> schemaName(const QString &schema)
{
    const QString name = schema.trimmed().toLower();
    if (!zulaessigesSchema(name))
        return makeError(errc::Setup,
                         QStringLiteral("„%1“ taugt nicht als Schema der PostgreSQL-Datenbank: der Name muss mit einem "
                                        "Buchstaben a-z beginnen und darf danach höchstens 62 Buchstaben a-z, Ziffern "
                                        "oder _ haben.")
                             .arg(schema));
    return name;
}

} // namespace vz::db
