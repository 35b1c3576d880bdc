/*
 * Connects to ODBC data sources through Qt SQL's QODBC plugin, then runs statements and
 * transactions on the native connection handle taken from it. Opening checks the source name and
 * attributes before it builds the connection string. A statement goes through one path that binds
 * the values, executes, describes the result columns as fields and reads the rows cell by cell;
 * the field type chosen for a column decides how its cells are fetched. A failed ODBC call becomes
 * an error built from the handle's diagnostic records. The transaction flag is shared by begin,
 * commit, rollback and the destructor, which rolls back what is still open before it closes the
 * connection.
 */
#include "platform/db/outside.h"

#include "platform/db/errors.h"
#include "platform/db/valuetext.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTime>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace vz::db {
namespace {

// The pointer casts in wide() and fromWide() reinterpret QString's storage in place, so a driver
// manager with 4-byte characters has to stop the build here.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC passes texts as UTF-16");

// Numbers the Qt connection names. Qt replaces a connection when its name is added again, so two
// open connections must not share one; the atomic keeps the numbers distinct across threads.
std::atomic<quint64> g_serial{0};

// The pointer borrows the string's own buffer: it holds only while `text` lives and is not
// changed.
const SQLWCHAR *wide(const QString &text)
{
    return reinterpret_cast<const SQLWCHAR *>(text.utf16());
}

// `length` counts UTF-16 units, not bytes, and the units are copied, so the source buffer may go
// afterwards.
QString fromWide(const SQLWCHAR *text, qsizetype length)
{
    return QString(reinterpret_cast<const QChar *>(text), length);
}

// The diagnostic records of a handle: the first state and native code, all
// messages joined.
Error diagnostics(SQLSMALLINT type, SQLHANDLE handle, const QString &text)
{
    Error e;
    e.number = errc::Engine;
    e.text = text;
    QStringList messages;
    QString state;
    SQLINTEGER native = 0;
    // Diagnostic records are numbered from 1. The loop ends at the first number without a record,
    // and 20 caps what one error can collect.
    for (SQLSMALLINT i = 1; i <= 20; ++i) {
        SQLWCHAR st[6] = {};
        SQLINTEGER nat = 0;
        SQLWCHAR msg[1024] = {};
        SQLSMALLINT len = 0;
        const SQLRETURN r = SQLGetDiagRecW(type, handle, i, st, &nat, msg, SQLSMALLINT(std::size(msg)), &len);
        if (!SQL_SUCCEEDED(r))
            break;
        if (i == 1) {
            state = fromWide(st, 5);
            native = nat;
        }
        // ODBC reports the full length of a message even when it was cut to the buffer. A message
        // of 1500 characters leaves 1023 here plus the terminator, so the length is capped at
        // that.
        messages << fromWide(msg, std::min<qsizetype>(len, qsizetype(std::size(msg)) - 1)).trimmed();
    }
    // State and native code together, for example "23000/1062"; without a record the code stays
    // null.
    e.nativeCode = state.isEmpty() ? QString() : state + QLatin1Char('/') + QString::number(native);
    e.nativeText = messages.join(QLatin1String("; "));
    // a second row with the same unique key (MySQL and MariaDB: 1062)
    if (state == QLatin1String("23000") && native == 1062) {
        // Replaces the general number and text, so that a caller can tell a duplicate key from
        // other failures. The state alone would not do, as 23000 covers other integrity violations
        // too.
        e.number = errc::DuplicateKey;
        e.text = duplicateKeyText();
    }
    return e;
}

QString refusedText()
{
    return QStringLiteral("Die Datenbank hat die Anweisung abgewiesen.");
}

// One bound value, kept alive until the statement has run.
struct Parameter {
    // SQLBindParameter keeps the addresses of these members and the driver reads them only at
    // SQLExecute. A Parameter must therefore neither move nor change between binding and
    // execution.
    QByteArray bytes;
    SQLLEN indicator = 0;
    SQLINTEGER integer = 0;
    SQLBIGINT bigint = 0;
    SQLDOUBLE number = 0;
    SQL_DATE_STRUCT date{};
    SQL_TIMESTAMP_STRUCT stamp{};
    SQL_TIME_STRUCT time{};
};

// Lengths come in two units: the indicator and buffer length are bytes, the declared size is
// characters. "abc" gives 6 bytes and size 3. An empty text declares size 1 but keeps the
// indicator 0, so it arrives as an empty text and not as NULL. More than 4000 characters go as the
// long type.
SQLRETURN bindText(SQLHSTMT st, SQLUSMALLINT position, Parameter &p, const QString &text)
{
    p.bytes = QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    p.indicator = SQLLEN(p.bytes.size());
    const SQLSMALLINT sqlType = text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
    return SQLBindParameter(st, position, SQL_PARAM_INPUT, SQL_C_WCHAR, sqlType, SQLULEN(std::max<qsizetype>(text.size(), 1)),
                            0, p.bytes.data(), p.indicator, &p.indicator);
}

// The indicator alone makes the value NULL; the two zero bytes only give the driver a valid buffer
// address. The parameter is declared as text whatever type the target column has.
SQLRETURN bindNull(SQLHSTMT st, SQLUSMALLINT position, Parameter &p)
{
    p.bytes = QByteArray(2, '\0');
    p.indicator = SQL_NULL_DATA;
    return SQLBindParameter(st, position, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, p.bytes.data(), 0,
                            &p.indicator);
}

SQLRETURN bindValue(SQLHSTMT st, SQLUSMALLINT position, Parameter &p, const QVariant &value)
{
    const int type = value.metaType().id();
    // Strings are taken before the null test, so a null QString is sent as an empty text, while an
    // invalid variant or a null of another type is sent as NULL.
    if (type == QMetaType::QString)
        return bindText(st, position, p, value.toString());
    if (!value.isValid() || value.isNull())
        return bindNull(st, position, p);
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        p.integer = value.toInt();
        return SQLBindParameter(st, position, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &p.integer, 0, nullptr);
    // An unsigned 32-bit value can exceed the signed 32-bit range (4294967295 does), so it travels
    // as 64 bits.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
        p.bigint = value.toLongLong();
        return SQLBindParameter(st, position, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &p.bigint, 0, nullptr);
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // SQL_C_SBIGINT is signed. Values up to 9223372036854775807 fit; larger ones go as decimal
        // text below, which keeps all their digits.
        if (value.toULongLong() <= qulonglong(std::numeric_limits<qlonglong>::max())) {
            p.bigint = SQLBIGINT(value.toULongLong());
            return SQLBindParameter(st, position, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &p.bigint, 0,
                                    nullptr);
        }
        return bindText(st, position, p, value.toString());
    case QMetaType::Double:
    case QMetaType::Float:
        p.number = value.toDouble();
        return SQLBindParameter(st, position, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &p.number, 0, nullptr);
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        // A variant can hold an invalid date without being null itself, so the null test above
        // does not catch it. It has no year, month or day to send and goes as NULL.
        if (!d.isValid())
            return bindNull(st, position, p);
        p.date.year = SQLSMALLINT(d.year());
        p.date.month = SQLUSMALLINT(d.month());
        p.date.day = SQLUSMALLINT(d.day());
        return SQLBindParameter(st, position, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &p.date, 0,
                                nullptr);
    }
    case QMetaType::QDateTime: {
        const QDateTime t = value.toDateTime();
        if (!t.isValid())
            return bindNull(st, position, p);
        const QDate d = t.date();
        const QTime tm = t.time();
        p.stamp.year = SQLSMALLINT(d.year());
        p.stamp.month = SQLUSMALLINT(d.month());
        p.stamp.day = SQLUSMALLINT(d.day());
        p.stamp.hour = SQLUSMALLINT(tm.hour());
        p.stamp.minute = SQLUSMALLINT(tm.minute());
        p.stamp.second = SQLUSMALLINT(tm.second());
        // Date-times are sent in whole seconds, which matches the declared size 19, the length of
        // "yyyy-mm-dd hh:mm:ss".
        p.stamp.fraction = 0;
        return SQLBindParameter(st, position, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0,
                                &p.stamp, 0, nullptr);
    }
    case QMetaType::QTime: {
        const QTime tm = value.toTime();
        if (!tm.isValid())
            return bindNull(st, position, p);
        p.time.hour = SQLUSMALLINT(tm.hour());
        p.time.minute = SQLUSMALLINT(tm.minute());
        p.time.second = SQLUSMALLINT(tm.second());
        return SQLBindParameter(st, position, SQL_PARAM_INPUT, SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8, 0, &p.time, 0,
                                nullptr);
    }
    case QMetaType::QByteArray: {
        p.bytes = value.toByteArray();
        p.indicator = SQLLEN(p.bytes.size());
        // More than 8000 bytes are declared as the long binary type. As with texts, the declared
        // size is at least 1 while the indicator carries the true length, so an empty array does
        // not become NULL.
        const SQLSMALLINT sqlType = p.bytes.size() > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY;
        return SQLBindParameter(st, position, SQL_PARAM_INPUT, SQL_C_BINARY, sqlType,
                                SQLULEN(std::max<qsizetype>(p.bytes.size(), 1)), 0, p.bytes.data(), p.indicator,
                                &p.indicator);
    }
    default:
        return bindText(st, position, p, value.toString());
    }
}

// ---- reading a result

struct Cell {
    // A database NULL is a null variant with `ok` still true. `ok` false means that the cell could
    // not be read, and `value` is then not to be used.
    QVariant value;
    bool ok = true;
};

// A text or byte column read in pieces. Null: nothing.
std::optional<QByteArray> readLong(SQLHSTMT st, SQLUSMALLINT column, SQLSMALLINT cType, bool &ok)
{
    // Each SQLGetData call continues where the last one stopped. The driver ends every text piece
    // with a 2-byte terminator, so a piece carries 8190 of the 8192 bytes: a text of 20000 bytes
    // comes as 8190, 8190 and 3620. Binary pieces have no terminator and use the whole buffer.
    QByteArray all;
    char buffer[8192];
    const qsizetype terminator = cType == SQL_C_WCHAR ? qsizetype(sizeof(SQLWCHAR)) : 0;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN r = SQLGetData(st, column, cType, buffer, SQLLEN(sizeof buffer), &indicator);
        if (r == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(r)) {
            ok = false;
            return std::nullopt;
        }
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        const qsizetype room = qsizetype(sizeof buffer) - terminator;
        qsizetype got = 0;
        // The indicator gives the bytes that were left before this call, or SQL_NO_TOTAL when the
        // driver does not know. In the 20000-byte example it reads 20000, 11810 and 3620; only the
        // last is the size of the piece itself.
        if (indicator == SQL_NO_TOTAL || indicator > SQLLEN(room))
            got = room; // a piece, more follows
        else
            got = qsizetype(indicator);
        // Keeps whole UTF-16 units, since the caller divides the byte count by the unit size.
        if (cType == SQL_C_WCHAR)
            got -= got % qsizetype(sizeof(SQLWCHAR));
        all.append(buffer, got);
        // SQL_SUCCESS means that the rest fitted. A cut piece returns SQL_SUCCESS_WITH_INFO and
        // the loop asks again.
        if (r == SQL_SUCCESS)
            break;
    }
    return all;
}

// Relies on `field` being the one outsideField() made for this column, since its type selects the
// C type asked of the driver. A column is read once; a second SQLGetData would continue the first
// instead of starting over.
Cell readCell(SQLHSTMT st, SQLUSMALLINT column, const FieldDef &field)
{
    Cell cell;
    // The null keeps the type the field would have had, so a row's variants stay typed even where
    // the database has NULL.
    const auto nullOf = [](QMetaType t) { return QVariant(t); };
    switch (field.type) {
    case FieldType::Character:
    case FieldType::Memo:
    case FieldType::Numeric: {
        const std::optional<QByteArray> bytes = readLong(st, column, SQL_C_WCHAR, cell.ok);
        if (!cell.ok)
            return cell;
        if (!bytes) {
            cell.value = nullOf(field.type == FieldType::Numeric && !field.readsAsDecimalText()
                                    ? QMetaType::fromType<double>()
                                    : QMetaType::fromType<QString>());
            return cell;
        }
        const QString text = fromWide(reinterpret_cast<const SQLWCHAR *>(bytes->constData()),
                                      bytes->size() / qsizetype(sizeof(SQLWCHAR)));
        if (field.type == FieldType::Character)
            cell.value = padText(text, field.width);
        else if (field.type == FieldType::Memo)
            cell.value = text;
        else if (field.readsAsDecimalText())
            cell.value = text.trimmed();
        else
            cell.value = text.trimmed().toDouble();
        return cell;
    }
    case FieldType::MemoBinary: {
        const std::optional<QByteArray> bytes = readLong(st, column, SQL_C_BINARY, cell.ok);
        if (!cell.ok)
            return cell;
        cell.value = bytes ? QVariant(*bytes) : nullOf(QMetaType::fromType<QByteArray>());
        return cell;
    }
    case FieldType::Integer: {
        SQLINTEGER v = 0;
        SQLLEN ind = 0;
        // Fixed-size types need no loop and no buffer length. On failure the value may be set all
        // the same, so `ok` has to be looked at first.
        cell.ok = SQL_SUCCEEDED(SQLGetData(st, column, SQL_C_SLONG, &v, 0, &ind));
        cell.value = ind == SQL_NULL_DATA ? nullOf(QMetaType::fromType<int>()) : QVariant(int(v));
        return cell;
    }
    case FieldType::Double: {
        SQLDOUBLE v = 0;
        SQLLEN ind = 0;
        cell.ok = SQL_SUCCEEDED(SQLGetData(st, column, SQL_C_DOUBLE, &v, 0, &ind));
        cell.value = ind == SQL_NULL_DATA ? nullOf(QMetaType::fromType<double>()) : QVariant(double(v));
        return cell;
    }
    case FieldType::Logical: {
        unsigned char v = 0;
        SQLLEN ind = 0;
        cell.ok = SQL_SUCCEEDED(SQLGetData(st, column, SQL_C_BIT, &v, 0, &ind));
        cell.value = ind == SQL_NULL_DATA ? nullOf(QMetaType::fromType<bool>()) : QVariant(v != 0);
        return cell;
    }
    case FieldType::Date: {
        SQL_DATE_STRUCT v{};
        SQLLEN ind = 0;
        cell.ok = SQL_SUCCEEDED(SQLGetData(st, column, SQL_C_TYPE_DATE, &v, 0, &ind));
        if (ind == SQL_NULL_DATA)
            cell.value = nullOf(QMetaType::fromType<QDate>());
        else
            cell.value = QDate(v.year, v.month, v.day); // a zero date is the empty date
        return cell;
    }
    case FieldType::DateTime: {
        SQL_TIMESTAMP_STRUCT v{};
        SQLLEN ind = 0;
        cell.ok = SQL_SUCCEEDED(SQLGetData(st, column, SQL_C_TYPE_TIMESTAMP, &v, 0, &ind));
        if (ind == SQL_NULL_DATA) {
            cell.value = nullOf(QMetaType::fromType<QDateTime>());
        } else {
            const QDate d(v.year, v.month, v.day);
            // A zero date makes `d` invalid and gives an invalid QDateTime, the empty value, which
            // differs from the null variant for NULL above. The time is taken in whole seconds.
            cell.value = d.isValid() ? QDateTime(d, QTime(v.hour, v.minute, v.second)) : QDateTime();
        }
        return cell;
    }
    }
    // Reached only for a field type without a case above; outsideField() produces none of these.
    cell.ok = false;
    return cell;
}

// Expects a name already in lower case, as run() passes it; a capital letter fails the pattern.
// Names starting with "vz_" are refused as well.
bool validName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[a-zäöüß_][a-z0-9äöüß_]*$"));
    return re.match(name).hasMatch() && !name.startsWith(QLatin1String("vz_"));
}

// Owns one statement handle, so every early return in run() frees it together with its open
// cursor. Copying is deleted because two owners would free the handle twice. A failed allocation
// leaves a null handle, which run() checks before use.
class Statement {
public:
    explicit Statement(SQLHDBC hdbc)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &m_handle)))
            m_handle = nullptr;
    }
    ~Statement()
    {
        if (m_handle)
            SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    SQLHSTMT handle() const { return m_handle; }

private:
    SQLHSTMT m_handle = nullptr;
};

// Unlike SQL_SUCCEEDED this also accepts SQL_NO_DATA, which executing an UPDATE or DELETE returns
// when no row matched.
bool succeeded(SQLRETURN r)
{
    return SQL_SUCCEEDED(r) || r == SQL_NO_DATA;
}

} // namespace

// Turns an ODBC column description into the field that readCell() later reads by. Every field is
// nullable here, whatever the column declares, and a type without a case becomes a memo, read as
// text.
FieldDef outsideField(const QString &name, int sqlType, qulonglong columnSize, int decimalDigits)
{
    FieldDef f;
    f.name = name;
    f.nullable = true;
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        // A column of 254 characters is still a character field; 255, or a size reported as 0,
        // makes a memo, which has no fixed width to pad to.
        if (columnSize >= 1 && columnSize <= 254) {
            f.type = FieldType::Character;
            f.width = int(columnSize);
        } else {
            f.type = FieldType::Memo;
        }
        break;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        f.type = FieldType::Memo;
        break;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
        f.type = FieldType::Integer;
        break;
    case SQL_BIGINT:
        f.type = FieldType::Numeric;
        // 19 digits and the sign, the length of -9223372036854775808.
        f.width = 20;
        break;
    case SQL_DECIMAL:
    case SQL_NUMERIC: {
        f.type = FieldType::Numeric;
        f.decimals = std::max(decimalDigits, 0);
        // the precision's digits, the sign and the point; wider than a
        // numeric field can be: a double
        const qulonglong width = std::max<qulonglong>(columnSize, 1) + 1 + (f.decimals > 0 ? 1 : 0);
        // DECIMAL(18,2) needs 18 + 1 + 1 = 20 and stays numeric; DECIMAL(19,2) needs 21 and
        // becomes a double. The second test catches a scale larger than the precision: precision 5
        // with scale 8 gives width 7, too narrow for 8 decimals.
        if (width > 20 || f.decimals >= int(width)) {
            f.type = FieldType::Double;
        } else {
            f.width = int(width);
        }
        break;
    }
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        f.type = FieldType::Double;
        f.decimals = std::max(decimalDigits, 0);
        break;
    case SQL_BIT:
        f.type = FieldType::Logical;
        break;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        f.type = FieldType::Date;
        break;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        f.type = FieldType::DateTime;
        break;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        f.type = FieldType::Character;
        // A time of day is read as text in the form "hh:mm:ss".
        f.width = 8;
        break;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        f.type = FieldType::MemoBinary;
        break;
    default:
        f.type = FieldType::Memo;
        break;
    }
    return f;
}

// The name becomes the start of a connection string, where ';' and '=' would begin further
// attributes and braces would quote. ".dsn" is refused because Qt's ODBC driver takes a name
// containing it for a file data source.
bool isValidDataSourceName(QStringView dsn)
{
    if (dsn.trimmed().isEmpty())
        return false;
    static const QString reserved = QStringLiteral("[]{}(),;?*=!@\\");
    for (QChar c : dsn) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || reserved.contains(c))
            return false;
    }
    return !dsn.contains(QLatin1String(".dsn"), Qt::CaseInsensitive);
}

Result<std::unique_ptr<OutsideConnection>>
OutsideConnection::open(const QString &dsn, const QList<std::pair<QString, QString>> &attributes, int loginTimeoutSeconds)
{
    if (!isValidDataSourceName(dsn))
        return makeError(errc::Setup, QStringLiteral("Der Name der ODBC-Datenquelle ist nicht zulässig."));
    QString connection = dsn;
    static const QRegularExpression keyPattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    // Keys that would select another source or carry credentials. They are compared in upper case,
    // so "pwd" is refused like "PWD".
    static const QSet<QString> sourceKeys{QStringLiteral("DSN"), QStringLiteral("FILEDSN"), QStringLiteral("DRIVER"),
                                          QStringLiteral("SERVER"), QStringLiteral("SAVEFILE"), QStringLiteral("UID"),
                                          QStringLiteral("PWD")};
    for (const auto &[key, value] : attributes) {
        // Values are appended without quoting, so one that contains ';' or a brace would change
        // how the string is split.
        bool ok = keyPattern.match(key).hasMatch() && !sourceKeys.contains(key.toUpper())
                  && !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{'))
                  && !value.contains(QLatin1Char('}')) && !value.contains(QLatin1String(".dsn"), Qt::CaseInsensitive);
        for (QChar c : value)
            ok = ok && c.unicode() >= 0x20;
        if (!ok)
            return makeError(errc::Setup, QStringLiteral("Die Verbindungsangabe %1 ist nicht zulässig.").arg(key));
        // Source "lager" with DATABASE = test gives "lager;DATABASE=test".
        connection += QLatin1Char(';') + key + QLatin1Char('=') + value;
    }

    std::unique_ptr<OutsideConnection> c(new OutsideConnection);
    c->m_dsn = dsn;
    c->m_connectionName = QStringLiteral("vz_outside_%1").arg(g_serial.fetch_add(1));
    Error failure;
    bool opened = false;
    {
        // The inner block ends the life of `db` before removeDatabase() below; Qt expects no
        // QSqlDatabase object of a connection to be left when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), c->m_connectionName);
        if (!db.isValid()) {
            failure = makeError(errc::Setup, QStringLiteral("Der ODBC-Treiber von Qt SQL ist nicht vorhanden."));
        } else {
            // Qt SQL puts "DSN=" in front of a name that names no driver or server
            db.setDatabaseName(connection);
            // At least one second, because ODBC takes a login timeout of 0 as waiting without
            // limit.
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(std::max(loginTimeoutSeconds, 1)));
            if (!db.open()) {
                failure.number = errc::Engine;
                failure.text = QStringLiteral("Es konnte keine Verbindung zur ODBC-Datenquelle %1 hergestellt werden.")
                                   .arg(dsn);
                failure.nativeCode = db.lastError().nativeErrorCode();
                failure.nativeText = db.lastError().text();
            } else {
                const QVariant handle = db.driver()->handle();
                // the ODBC connection handle (SQLHANDLE, a void pointer)
                if (handle.isValid()
                    && (handle.metaType() == QMetaType::fromType<void *>() || qstrcmp(handle.typeName(), "SQLHANDLE") == 0)) {
                    // The variant stores the handle itself, so constData() points at it; the type
                    // test above must come first for this cast to hold. Qt still owns the handle,
                    // which is usable only while the Qt connection stays open.
                    c->m_hdbc = *static_cast<SQLHANDLE const *>(handle.constData());
                    opened = c->m_hdbc != nullptr;
                }
                if (!opened) {
                    db.close();
                    failure = makeError(errc::Setup, QStringLiteral("Die ODBC-Verbindung gibt keinen Zugang frei."));
                }
            }
        }
    }
    if (!opened) {
        QSqlDatabase::removeDatabase(c->m_connectionName);
        // An empty name tells the destructor that there is nothing left to roll back, close or
        // remove.
        c->m_connectionName.clear();
        return failure;
    }
    return c;
}

// The order matters: the rollback needs the handle that close() ends, and the connection is
// removed only after the local QSqlDatabase is gone. Passing false to database() keeps Qt from
// reopening a closed connection.
OutsideConnection::~OutsideConnection()
{
    if (m_connectionName.isEmpty())
        return;
    abandon();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

// Rows that the statement may produce are not fetched; they go when run() frees the statement
// handle.
Status OutsideConnection::execute(const QString &sql, const QList<QVariant> &values)
{
    return run(sql, values, false).status();
}

Result<OutsideResult> OutsideConnection::query(const QString &sql, const QList<QVariant> &values)
{
    return run(sql, values, true);
}

Result<OutsideResult> OutsideConnection::run(const QString &sql, const QList<QVariant> &values, bool fetch)
{
    Statement st(m_hdbc);
    if (!st.handle())
        return diagnostics(SQL_HANDLE_DBC, m_hdbc, refusedText());
    SQLHSTMT h = st.handle();

    SQLRETURN r = SQL_SUCCESS;
    // Sized once and never grown, since a reallocation would move the members whose addresses are
    // already bound. It also lives until run() returns, past SQLExecute.
    std::vector<Parameter> parameters(std::size_t(values.size()));
    if (values.isEmpty()) {
        // Without values there is nothing to bind, so the separate prepare step is skipped. The
        // cast drops const only because the ODBC signature lacks it.
        r = SQLExecDirectW(h, const_cast<SQLWCHAR *>(wide(sql)), SQLINTEGER(sql.size()));
    } else {
        r = SQLPrepareW(h, const_cast<SQLWCHAR *>(wide(sql)), SQLINTEGER(sql.size()));
        if (!succeeded(r))
            return diagnostics(SQL_HANDLE_STMT, h, refusedText());
        for (qsizetype i = 0; i < values.size(); ++i) {
            r = bindValue(h, SQLUSMALLINT(i + 1), parameters[std::size_t(i)], values.at(i));
            if (!succeeded(r))
                return diagnostics(SQL_HANDLE_STMT, h, refusedText());
        }
        r = SQLExecute(h);
    }
    if (!succeeded(r))
        return diagnostics(SQL_HANDLE_STMT, h, refusedText());

    OutsideResult result;
    if (!fetch || r == SQL_NO_DATA) // SQL_NO_DATA: a statement that changed no row, no result
        return result;

    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(h, &columns)))
        return diagnostics(SQL_HANDLE_STMT, h, refusedText());
    if (columns == 0)
        return result; // the statement gave no result
    QSet<QString> names;
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeColW(h, c, name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size,
                                           &digits, &nullable)))
            return diagnostics(SQL_HANDLE_STMT, h, refusedText());
        QString fieldName =
            fromWide(name, std::min<qsizetype>(nameLength, qsizetype(std::size(name)) - 1)).trimmed().toLower();
        // Field names have to be valid and unique within the result. A third column named
        // "count(*)" becomes "exp_3", and a second "id" in column 5 becomes "exp_5".
        if (!validName(fieldName) || names.contains(fieldName))
            fieldName = QStringLiteral("exp_%1").arg(c);
        names.insert(fieldName);
        result.fields << outsideField(fieldName, type, size, digits);
    }
    for (;;) {
        r = SQLFetch(h);
        if (r == SQL_NO_DATA)
            break;
        // An error while fetching returns the error alone: rows read so far are dropped, so a
        // caller gets the complete result or none.
        if (!SQL_SUCCEEDED(r))
            return diagnostics(SQL_HANDLE_STMT, h, refusedText());
        QList<QVariant> row;
        row.reserve(result.fields.size());
        // Cells are read from left to right, since many ODBC drivers allow SQLGetData only in
        // ascending column order.
        for (qsizetype c = 0; c < result.fields.size(); ++c) {
            Cell cell = readCell(h, SQLUSMALLINT(c + 1), result.fields.at(c));
            if (!cell.ok)
                return diagnostics(SQL_HANDLE_STMT, h, refusedText());
            row << std::move(cell.value);
        }
        result.rows << std::move(row);
    }
    return result;
}

// ODBC has no call to begin a transaction: with autocommit off, the next statement starts one.
// Transactions do not nest, so a second begin() is an error and leaves the open one as it is.
Status OutsideConnection::begin()
{
    if (m_transaction)
        return makeError(errc::Engine, QStringLiteral("Auf dieser Verbindung ist bereits eine Transaktion offen."));
    const SQLRETURN r = SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, SQLPOINTER(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
    if (!SQL_SUCCEEDED(r))
        return diagnostics(SQL_HANDLE_DBC, m_hdbc, QStringLiteral("Die Transaktion konnte nicht begonnen werden."));
    m_transaction = true;
    return Status();
}

Status OutsideConnection::commit()
{
    if (!m_transaction)
        return makeError(errc::Engine, QStringLiteral("Auf dieser Verbindung ist keine Transaktion offen."));
    const SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_COMMIT);
    if (!SQL_SUCCEEDED(r)) {
        // The records are read before abandon(), whose own calls on this handle would discard
        // them. `m_transaction` is still true here, so abandon() really rolls back.
        const Error e = diagnostics(SQL_HANDLE_DBC, m_hdbc, QStringLiteral("Die Transaktion konnte nicht abgeschlossen werden."));
        abandon();
        return e;
    }
    m_transaction = false;
    // Back to autocommit only after the transaction has ended, so that later statements outside
    // begin() take effect one by one.
    SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, SQLPOINTER(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
    return Status();
}

// Without an open transaction this does nothing and succeeds, so abandon() can call it without
// asking first. The flag is cleared whatever the outcome, which lets begin() be called again.
Status OutsideConnection::rollback()
{
    if (!m_transaction)
        return Status();
    const SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
    m_transaction = false;
    SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, SQLPOINTER(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
    if (!SQL_SUCCEEDED(r))
        return diagnostics(SQL_HANDLE_DBC, m_hdbc, QStringLiteral("Die Transaktion konnte nicht zurückgenommen werden."));
    return Status();
}

// For the destructor and a failed commit(), which cannot hand a second error to the caller; a
// failed rollback is logged instead.
void OutsideConnection::abandon()
{
    if (const Status s = rollback(); !s)
        logFailedRollback(s.error());
}

} // namespace vz::db
