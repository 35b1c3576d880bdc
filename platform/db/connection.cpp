/*
 * Runs SQL for one thread at a time on SQLite or PostgreSQL through the engines' own C interfaces,
 * while Qt SQL opens the connection and ends its outermost transactions. A connection is looked up
 * per thread and database; it keeps prepared statements by their text, and a caller binds values,
 * runs the statement and steps through its rows, or sends rows in bulk with COPY. Transactions
 * nest: the first level is a real transaction, deeper ones are savepoints, and a process-wide
 * owner lets a single connection hold one at a time. Stacks with one entry per open level carry
 * undo actions, commit effects, the plan mode and the reason a level may no longer commit.
 * Failures come back as mapped errors, and a recorder may watch each thread's statements.
 */
#include "platform/db/connection.h"
#include "platform/db/columnorigin.h"
#include "platform/db/statementrecorder.h"

#include "platform/ui/interaction.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vz::db {

namespace {

// Upper bound of the statements a connection keeps prepared. A pointer from Connection::prepared()
// stays good until this many other texts have been prepared after its last fetch; then the
// statement is destroyed, so callers must not hold on to it for long.
constexpr std::size_t kPreparedKept = 256;

// The calling thread's connections, by database.
std::unordered_map<const Database *, std::weak_ptr<Connection>> &threadRegistry()
{
    // The entries are weak: the registry finds a living connection again but does not keep it
    // alive. When the last holder lets go, the connection ends and its destructor removes the
    // expired entry.
    thread_local std::unordered_map<const Database *, std::weak_ptr<Connection>> registry;
    return registry;
}

// The sum of open levels over all connections of this thread. It moves together with m_level in
// begin(), commit() and rollback(); a path that changes one without the other would make the
// message box guard report wrongly.
thread_local int t_openLevels = 0;

// The one write transaction of the process.
struct ProcessTransaction {
    // Guards owner and thread. It is held just while these are read or written, not for the length
    // of the transaction; the transaction's hold is the owner pointer itself.
    std::mutex mutex;
    std::condition_variable ended;
    // Null while no transaction is open. The thread below has a meaning only while this is set,
    // because releasing leaves the old id in place.
    const Connection *owner = nullptr;
    std::thread::id thread;
};

ProcessTransaction &processTransaction()
{
    static ProcessTransaction p;
    return p;
}

std::function<void(const char *)> &testHookFunction()
{
    static std::function<void(const char *)> hook;
    return hook;
}

// The statement recorder of the calling thread and, while it records, the
// text and the values bound of each statement it has seen prepared.
struct Recording {
    std::function<void(const RecordedStatement &)> recorder;
    // Keyed by the statement's address, which a later statement may get again; recordPrepared()
    // therefore clears the values when a statement is newly created.
    std::unordered_map<const Statement *, RecordedStatement> statements;
};

Recording &recording()
{
    thread_local Recording r;
    return r;
}

// In a debug build qFatal ends the program at the first message box shown with a transaction open;
// a build with QT_NO_DEBUG logs it and goes on.
void defaultViolation(const ui::MessageBox &box)
{
#ifndef QT_NO_DEBUG
    qFatal("Meldung bei offener Transaktion: %s – %s", qPrintable(box.title), qPrintable(box.text));
#else
    qCritical("Meldung bei offener Transaktion: %s – %s", qPrintable(box.title), qPrintable(box.text));
#endif
}

// begin() names the level it is about to open (m_level + 1), commit() and rollback() name the
// current one, so the names meet: the second level is lvl_2 in all three. Level 1 has no
// savepoint.
QString savepoint(int level)
{
    return QStringLiteral("lvl_%1").arg(level);
}

pg_conn *pgHandleOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // the type's name is the one it was first registered under
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The variant holds the handle itself, so constData() points at a pointer, which is read once
    // more to get the connection. The handle stays the property of the Qt driver and must not be
    // closed here.
    return *static_cast<pg_conn *const *>(v.constData());
}

sqlite3 *sqliteHandleOf(const QSqlDatabase &db)
{
    // A null answer means the connection is not an SQLite one; columnOrigins() uses this to tell
    // the engines apart.
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// A failure of the SQLite interface in the form Qt SQL reports it, so that it
// maps to the same numbers.
QSqlError sqliteError(sqlite3 *db, int code)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    // The extended code is preferred because it names the cause more closely; the code the call
    // returned stands in when the connection has none noted.
    return QSqlError(QStringLiteral("SQLite"), text, QSqlError::StatementError,
                     QString::number(sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : code));
}

// SQLite, after a failed statement: when the engine rolled the whole
// transaction back (a full disk, an I/O failure, an interrupt) while levels
// are open, what they wrote is gone and none of them may end as if it were
// kept: each refuses its commit.
void noteLostTransaction(sqlite3 *lite, int level, std::vector<std::optional<Error>> &spoiled)
{
    // Autocommit is on exactly when SQLite has no transaction open. With levels still counted
    // here, that means the engine ended the transaction by itself.
    if (level == 0 || !lite || !sqlite3_get_autocommit(lite))
        return;
    // A level that already has a reason keeps it, so the first cause is the one commit() reports.
    for (std::optional<Error> &s : spoiled)
        if (!s)
            s = makeError(errc::Engine, QStringLiteral("Die Datenbank hat die Transaktion nach einem Fehler "
                                                       "zurückgesetzt; nichts wurde gespeichert."));
}

} // namespace

// ------------------------------------------------------------ statements

namespace {

// PostgreSQL type ids (pg_type.oid) of the result columns read here.
enum PgType : Oid {
    PgBool = 16,
    PgBytea = 17,
    PgInt8 = 20,
    PgInt2 = 21,
    PgInt4 = 23,
    PgOid = 26,
    PgFloat4 = 700,
    PgFloat8 = 701,
    PgDate = 1082,
    PgTime = 1083,
    PgTimestamp = 1114,
    PgTimestampTz = 1184,
    PgNumeric = 1700,
};

// The type Qt SQL gives a PostgreSQL column of type `oid`.
QMetaType pgMetaType(Oid oid)
{
    // Numerics are typed as double here, while Statement::value() hands a numeric that is not null
    // out as exact text. Statement::utf8Text() relies on this typing to leave numerics out, as
    // they do not count as QString columns.
    switch (oid) {
    case PgBool: return QMetaType::fromType<bool>();
    case PgInt8: return QMetaType::fromType<qlonglong>();
    case PgInt2:
    case PgInt4:
    case PgOid: return QMetaType::fromType<int>();
    case PgNumeric:
    case PgFloat4:
    case PgFloat8: return QMetaType::fromType<double>();
    case PgDate: return QMetaType::fromType<QDate>();
    case PgTime: return QMetaType::fromType<QTime>();
    case PgTimestamp:
    case PgTimestampTz: return QMetaType::fromType<QDateTime>();
    case PgBytea: return QMetaType::fromType<QByteArray>();
    default: return QMetaType::fromType<QString>();
    }
}

// `sql` with its ? placeholders (outside quoted texts and names) written as
// $1, $2, ...; `count` is their number.
QByteArray pgPlaceholders(const QString &sql, int &count)
{
    QString out;
    out.reserve(sql.size() + 16);
    count = 0;
    QChar quote;
    for (const QChar c : sql) {
        // A doubled quote inside a text closes it and opens it again at once, which comes to the
        // same. In a = 'it''s ?' AND b = ? the first question mark is copied and the second
        // becomes $1, with count 1.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++count);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

// Numbers as the server writes them, read whatever the C locale says.
qint64 pgInteger(const char *text, int length)
{
    // A text without digits leaves the 0. The callers that read PQcmdTuples() depend on it, since
    // libpq gives an empty text for commands that count no rows.
    qint64 n = 0;
    std::from_chars(text, text + length, n);
    return n;
}

double pgDouble(const char *text, int length)
{
    double d = 0;
    if (std::from_chars(text, text + length, d).ec == std::errc())
        return d;
    const QByteArrayView t(text, length); // NaN, Infinity, -Infinity
    if (t == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    return t.startsWith('-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// ---- results in the binary form (network byte order)

quint64 pgBig(const char *p, int bytes)
{
    // The most significant byte comes first: 01 02 gives 1 * 256 + 2 = 258. The cast to uchar is
    // needed because a plain char may be signed, and a byte from 0x80 on would then fill the upper
    // bits with ones.
    quint64 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | uchar(p[i]);
    return v;
}

// An integer column in its binary form (2, 4 or 8 bytes).
qint64 pgBinaryInteger(const char *p, int length)
{
    // The cast to the signed type of the column's own width brings the sign back: FF FE is 65534
    // as a plain number and -2 as qint16. Widening first would lose it.
    switch (length) {
    case 2: return qint16(pgBig(p, 2));
    case 4: return qint32(pgBig(p, 4));
    case 8: return qint64(pgBig(p, 8));
    default: return 0;
    }
}

double pgBinaryFloat(const char *p, int length)
{
    // The length tells a float4 from a float8. The bits are copied with memcpy because reading an
    // integer through a floating-point pointer is undefined in C++.
    if (length == 4) {
        const quint32 bits = quint32(pgBig(p, 4));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    const quint64 bits = pgBig(p, 8);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A numeric in its binary form: base-10000 digits, the weight of the first
// (its power of 10000), the sign and the number of decimals shown.
struct PgNumericParts {
    int ndigits = 0;
    int weight = 0;
    quint16 sign = 0;
    int dscale = 0;
    // Points into the bytes of the result, so the parts are usable only as long as that result has
    // not been cleared.
    const char *digits = nullptr;
    // Groups outside the stored ones count as 0. The server leaves trailing zero groups out, so
    // 10000 arrives as the single group 1 with weight 1, and the text and number readers may ask
    // for positions beyond it.
    int digit(int i) const { return i >= 0 && i < ndigits ? int(pgBig(digits + 2 * i, 2)) : 0; }
};
constexpr quint16 kNumericNegative = 0x4000, kNumericNaN = 0xC000, kNumericPlusInf = 0xD000,
                  kNumericMinusInf = 0xF000;

PgNumericParts pgNumeric(const char *p, int length)
{
    // Eight header bytes come first, two each for the number of groups, the weight, the sign and
    // the decimals; the groups follow. Anything shorter yields the default parts, which read as 0.
    PgNumericParts n;
    if (length < 8)
        return n;
    // The group count is limited to what the length can hold, so digit() does not read past the
    // value.
    n.ndigits = qMin(int(pgBig(p, 2)), (length - 8) / 2);
    n.weight = qint16(pgBig(p + 2, 2));
    n.sign = quint16(pgBig(p + 4, 2));
    n.dscale = int(pgBig(p + 6, 2));
    n.digits = p + 8;
    return n;
}

// The numeric's exact text, as the server writes it (all its decimals).
QByteArray pgNumericText(const char *p, int length)
{
    // Example: 12345.678 arrives as the groups 1, 2345, 6780 with weight 1 and 3 decimals. The
    // first group is written without leading zeros, the next up to the weight with four digits,
    // then the point and three digits of 6780, giving 12345.678.
    const PgNumericParts n = pgNumeric(p, length);
    switch (n.sign) {
    case kNumericNaN: return QByteArrayLiteral("NaN");
    case kNumericPlusInf: return QByteArrayLiteral("Infinity");
    case kNumericMinusInf: return QByteArrayLiteral("-Infinity");
    default: break;
    }
    QByteArray out;
    out.reserve(4 * (qMax(n.weight, 0) + 1) + n.dscale + 2);
    if (n.sign == kNumericNegative)
        out += '-';
    char group[4];
    // Fills the group from its last digit to its first, so leading zeros are kept: 45 becomes
    // 0045. Inside a number they count.
    auto four = [&](int d) {
        for (int k = 3; k >= 0; --k, d /= 10)
            group[k] = char('0' + d % 10);
    };
    // A negative weight means a value below 1. The decimals then start at a negative position, for
    // which digit() gives 0: 0.00001234 is the one group 1234 with weight -2, so 0000 is written
    // first and 1234 after it.
    if (n.weight < 0) {
        out += '0';
    } else {
        out += QByteArray::number(n.digit(0));
        for (int i = 1; i <= n.weight; ++i) {
            four(n.digit(i));
            out.append(group, 4);
        }
    }
    if (n.dscale > 0) {
        out += '.';
        for (int shown = 0, i = n.weight + 1; shown < n.dscale; ++i, shown += 4) {
            four(n.digit(i));
            // The last group is cut to the decimals still wanted, which also drops the zeros that
            // only fill up its four digits.
            out.append(group, qMin(4, n.dscale - shown));
        }
    }
    return out;
}

// The double nearest to the numeric: its digits as an integer divided (or
// multiplied) by a power of ten, both exact, so the one rounding of the
// division gives what reading its exact text gives; other numerics go
// through that text.
double pgNumericDouble(const char *p, int length)
{
    // Example: 12345.678 with groups 1, 2345, 6780 becomes units 123456780 and exponent 4 * (1 - 3
    // + 1) = -4. One trailing zero goes, leaving 12345678 and -3, and 12345678 / 1000 is rounded
    // once.
    const PgNumericParts n = pgNumeric(p, length);
    if (n.sign == kNumericNegative || n.sign == 0) {
        constexpr quint64 kExact = quint64(1) << 53;
        // The powers of ten up to 1e22 have an exact double; the next ones do not. The table must
        // not be extended, or a second rounding would enter the result.
        static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        quint64 units = 0;
        bool fits = true;
        for (int i = 0; i < n.ndigits && fits; ++i) {
            // Tests before multiplying that units * 10000 + 9999 still fits in 64 bits. When it
            // does not, the product below may wrap, but the loop ends and the number is read from
            // its text instead.
            fits = units <= (std::numeric_limits<quint64>::max() - 9999) / 10000;
            units = units * 10000 + quint64(n.digit(i));
        }
        int exponent = 4 * (n.weight - n.ndigits + 1); // of ten
        // Zeros that only fill up the last group are divided away. This brings more numbers under
        // the limits tested below, and thus on to the quick way.
        while (fits && exponent < 0 && units % 10 == 0 && units != 0) {
            units /= 10;
            ++exponent;
        }
        if (fits && units <= kExact && exponent >= -22 && exponent <= 22) {
            const double v = exponent < 0 ? double(units) / kTens[-exponent] : double(units) * kTens[exponent];
            // A division of two exact values is rounded once, which is right. A product is taken
            // only when it stays below 2^53, where whole numbers are exact; larger ones go through
            // the text.
            if (exponent <= 0 || v < double(kExact)) // a product exact as well
                return n.sign == kNumericNegative ? -v : v;
        }
    }
    const QByteArray text = pgNumericText(p, length);
    return pgDouble(text.constData(), int(text.size()));
}

// PostgreSQL's days and microseconds count from 1 January 2000.
constexpr qint64 kPgEpochJulianDay = 2451545;

QTime pgBinaryTime(qint64 micros)
{
    // QTime counts milliseconds, so the microseconds below that are cut off: 1999 microseconds
    // become 1 ms.
    return QTime::fromMSecsSinceStartOfDay(int(micros / 1000));
}

QDateTime pgBinaryTimestamp(qint64 micros, bool utc)
{
    // C++ division rounds towards zero, so times before 2000 need the correction below. For -1
    // microsecond, days is 0 and rest is -1; after it, rest is 86399999999 and days is -1, which
    // gives 31 December 1999, 23:59:59.999.
    qint64 days = micros / 86400000000LL, rest = micros % 86400000000LL;
    if (rest < 0) {
        rest += 86400000000LL;
        --days;
    }
    const QDate date = QDate::fromJulianDay(kPgEpochJulianDay + days);
    const QTime time = pgBinaryTime(rest);
    // A timestamp with time zone arrives as UTC and is turned into local time, as value() does for
    // the text form; one without a zone is taken as it stands.
    return utc ? QDateTime(date, time, Qt::UTC).toLocalTime() : QDateTime(date, time);
}

// `text` as UTF-8 (as QString::toUtf8 writes it) in `out`, in the buffer it
// has where that is large enough: a statement bound again and again binds
// its texts without allocating.
void utf8Into(QByteArray &out, QStringView text)
{
    // The buffer is made large enough for the worst case first, so the loop can write without
    // checking, and is cut to the bytes written at the end. For the three characters of "für" 9
    // bytes are reserved and 4 stay.
    out.resize(3 * text.size()); // at most three bytes per UTF-16 unit
    auto *to = reinterpret_cast<uchar *>(out.data());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            *to++ = uchar(c);
        } else if (c < 0x800) {
            *to++ = uchar(0xC0 | (c >> 6));
            *to++ = uchar(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *to++ = uchar(0xE0 | (c >> 12));
            *to++ = uchar(0x80 | ((c >> 6) & 0x3F));
            *to++ = uchar(0x80 | (c & 0x3F));
        } else {
            // The whole text is converted anew, replacing what was written so far: a surrogate
            // pair needs both halves at once, which this loop does not look at.
            out = text.toUtf8(); // pairs and lone halves as Qt writes them
            return;
        }
    }
    out.truncate(reinterpret_cast<char *>(to) - out.constData());
}

// What an SQLite parameter holds, as Statement::bindValue() notes it beside
// the texts it binds: a mark byte that no UTF-8 text begins with, then the
// value's bytes.
constexpr char kBoundNull = char(0xF8);
constexpr char kBoundInteger = char(0xF9);
constexpr char kBoundReal = char(0xFA);
// The empty text needs a mark of its own, because empty bytes in the parameter's note mean that
// its value is not known.
constexpr char kBoundEmptyText = char(0xFB);

bool boundAs(const QByteArray &held, char mark, const void *bytes, qsizetype size)
{
    // The sizes must agree before the bytes are compared, and the mark keeps kinds apart: the
    // integer 0 and the real 0.0 have the same eight bytes, but must not pass for one another.
    return held.size() == size + 1 && held.front() == mark
           && (size == 0 || std::memcmp(held.constData() + 1, bytes, std::size_t(size)) == 0);
}

void markBound(QByteArray &held, char mark, const void *bytes, qsizetype size)
{
    held.resize(size + 1);
    held.data()[0] = mark;
    if (size > 0)
        std::memcpy(held.data() + 1, bytes, std::size_t(size));
}

// A number bound as text: the shortest text that reads back as the double.
QByteArray pgDoubleText(double v)
{
    // Handled before the conversion because the server expects exactly these spellings, which Qt's
    // number text does not give.
    if (std::isnan(v))
        return QByteArrayLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    return QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
}

// A PostgreSQL parameter's bytes for a value that is not null: its text, or
// (answer 1) bytes as they are.
int pgParameterText(const QVariant &value, QByteArray &text)
{
    // The answer is the parameter format libpq wants, 0 for text and 1 for binary, and goes
    // unchanged into the statement's formats. CopyIn::add() uses the same answer to tell bytes
    // from texts. The value must not be null; callers test that first.
    switch (value.typeId()) {
    case QMetaType::QString: utf8Into(text, *static_cast<const QString *>(value.constData())); break;
    case QMetaType::Bool: text = value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false"); break;
    case QMetaType::Double:
    case QMetaType::Float: text = pgDoubleText(value.toDouble()); break;
    case QMetaType::QByteArray: text = value.toByteArray(); return 1;
    case QMetaType::QDate: text = value.toDate().toString(Qt::ISODate).toLatin1(); break;
    case QMetaType::QTime: text = value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1(); break;
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    default: text = value.toString().toUtf8(); break;
    }
    return 0;
}

// `text` in COPY's text form: a backslash, tab, line feed and carriage return
// written as their escapes.
void appendCopyEscaped(QByteArray &out, const char *text, qsizetype size)
{
    // Stretches without special characters are appended in one piece. Looking at single bytes is
    // enough, since the bytes of a multi-byte UTF-8 character are all 0x80 or above. An unescaped
    // tab would end the column and an unescaped line feed the row.
    const char *end = text + size;
    while (text < end) {
        const char *p = text;
        while (p < end && *p != '\\' && *p != '\t' && *p != '\n' && *p != '\r')
            ++p;
        out.append(text, p - text);
        if (p == end)
            break;
        const char escaped[2] = {'\\', *p == '\\' ? '\\' : *p == '\t' ? 't' : *p == '\n' ? 'n' : 'r'};
        out.append(escaped, 2);
        text = p + 1;
    }
}

} // namespace

// The parameters of a PostgreSQL statement as libpq takes them.
struct PgParameters {
    explicit PgParameters(const Statement &s)
        : count(s.m_paramCount), values(std::size_t(count)), lengths(std::size_t(count))
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            // A null pointer is how libpq takes NULL. The others point into the statement's own
            // texts, so these parameters must be used before the statement is bound again.
            values[i] = s.m_nulls[i] ? nullptr : s.m_texts[i].constData();
            lengths[i] = int(s.m_texts[i].size());
        }
    }
    // Must stay the first member: members are initialised in the order of their declaration, and
    // both vectors take their size from it.
    int count;
    std::vector<const char *> values;
    std::vector<int> lengths;
};

Statement::~Statement()
{
    if (m_lite)
        sqlite3_finalize(m_lite);
    if (m_result)
        PQclear(m_result);
    // The name is empty on SQLite, after a failed PQprepare and when ~Connection() has already
    // collected it for its single call. So the server is told once per statement, and only while
    // the connection is open.
    if (!m_name.isEmpty() && m_connection && m_connection->m_pg && m_connection->m_sql.isOpen())
        PQclear(PQexec(m_connection->m_pg, ("DEALLOCATE " + m_name).constData()));
}

void Statement::bindValue(int index, const QVariant &value)
{
    if (index < 0)
        return;
    if (Recording &r = recording(); r.recorder) {
        QVariantList &values = r.statements[this].values;
        if (values.size() <= index)
            values.resize(index + 1);
        // a text bound from another's characters (QString::fromRawData) is
        // copied: the record outlives them
        if (value.typeId() == QMetaType::QString)
            values[index] = QString(QStringView(*static_cast<const QString *>(value.constData())).toString());
        else
            values[index] = value;
    }
    if (m_texts.size() <= std::size_t(index))
        m_texts.resize(std::size_t(index) + 1);
    // Taken after the resize, which may move the entries. The functions below find the slot
    // already present and do not resize again, so the reference stays good.
    QByteArray &text = m_texts[std::size_t(index)];
    if (!m_lite) {
        // A PostgreSQL statement has its slots sized when it is prepared; a value for a place
        // beyond its placeholders is dropped.
        if (index >= m_paramCount)
            return;
        const bool null = !value.isValid() || value.isNull();
        m_nulls[std::size_t(index)] = null;
        m_formats[std::size_t(index)] = 0;
        if (null) {
            text.clear();
            return;
        }
        m_formats[std::size_t(index)] = pgParameterText(value, text);
        return;
    }
    // A parameter keeps its value from one run of the statement to the next:
    // a value the same as the one it holds (the same text, a number of the
    // same kind bit for bit, NULL again) is not bound again - the rows of a
    // many-row INSERT repeat most of theirs at the same places. The
    // parameter's bytes tell what it holds: a text's UTF-8 (the bytes bound),
    // or a mark that no UTF-8 text begins with followed by the number's bytes;
    // empty: not known (never bound, bytes).
    if (!value.isValid() || value.isNull()) {
        // Called even if NULL is already bound, for its reset: a statement that has been stepped
        // must be rewound before its next run, whether or not a value changes.
        liteSlot(index);
        if (!boundAs(text, kBoundNull, nullptr, 0)) {
            sqlite3_bind_null(m_lite, index + 1);
            markBound(text, kBoundNull, nullptr, 0);
        }
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString: liteText(index, *static_cast<const QString *>(value.constData())); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long: liteInteger(index, value.toLongLong()); break;
    case QMetaType::ULongLong:
    case QMetaType::ULong: liteInteger(index, qint64(value.toULongLong())); break;
    case QMetaType::Bool: liteInteger(index, value.toBool() ? 1 : 0); break;
    case QMetaType::Double:
    case QMetaType::Float: liteReal(index, value.toDouble()); break;
    case QMetaType::QByteArray: {
        liteSlot(index);
        const QByteArray b = value.toByteArray();
        // SQLite copies the bytes here (SQLITE_TRANSIENT), because b ends with this block. Texts
        // are bound without a copy, since m_texts keeps them.
        sqlite3_bind_blob(m_lite, index + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        text.resize(0); // not compared
        break;
    }
    default: liteText(index, value.toString()); break;
    }
}

QByteArray &Statement::liteSlot(int index)
{
    // SQLite refuses to bind to a statement that is in the middle of its rows, so the first bind
    // after a run rewinds it. A row fetched but not yet handed out is gone with that.
    if (m_stepped) {
        sqlite3_reset(m_lite);
        m_stepped = false;
        m_rowPending = false;
    }
    // Growing the vector moves the QByteArray objects but not their characters, so the pointers
    // SQLite still holds for other parameters stay good.
    if (m_texts.size() <= std::size_t(index))
        m_texts.resize(std::size_t(index) + 1);
    return m_texts[std::size_t(index)];
}

// texts in the database's encoding, kept until the statement is bound again
void Statement::liteText(int index, QStringView t)
{
    QByteArray &text = liteSlot(index);
    const int i = index + 1;
    // An empty text is bound with a real pointer and length 0. A null pointer would bind NULL
    // instead, which compares differently in SQL.
    if (t.isEmpty()) {
        if (!boundAs(text, kBoundEmptyText, nullptr, 0)) {
            sqlite3_bind_text(m_lite, i, "", 0, SQLITE_STATIC);
            markBound(text, kBoundEmptyText, nullptr, 0);
        }
        return;
    }
    // an ASCII text is compared with the bytes bound and written over them in
    // one pass; others are converted
    const qsizetype n = t.size();
    // Equal length is the first condition. The slot may instead hold a mark with a number's eight
    // bytes, nine in all; a nine-character ASCII text still differs from it in the first byte, as
    // the marks are not ASCII.
    bool same = text.size() == n;
    if (!same)
        text.resize(n);
    char *b = text.data();
    const char16_t *c = t.utf16();
    qsizetype k = 0;
    for (; k < n; ++k) {
        if (c[k] >= 0x80)
            break;
        if (b[k] != char(c[k])) {
            // Writes over bytes SQLite may still have bound. That is allowed because the statement
            // has been reset and same turns false, so the text is bound again below.
            b[k] = char(c[k]);
            same = false;
        }
    }
    // A text with a character from 0x80 on is converted as a whole and bound anew each time; only
    // ASCII texts can skip the binding.
    if (k < n)
        utf8Into(text, t);
    else if (same)
        return;
    // SQLite reads the bytes where they lie (SQLITE_STATIC). They must therefore stay unchanged in
    // m_texts until this parameter is bound again.
    sqlite3_bind_text(m_lite, i, text.constData(), int(text.size()), SQLITE_STATIC);
}

void Statement::liteInteger(int index, qint64 n)
{
    QByteArray &text = liteSlot(index);
    if (!boundAs(text, kBoundInteger, &n, sizeof n)) {
        sqlite3_bind_int64(m_lite, index + 1, n);
        markBound(text, kBoundInteger, &n, sizeof n);
    }
}

void Statement::liteReal(int index, double d)
{
    QByteArray &text = liteSlot(index);
    // Compared bit for bit, not as numbers: 0.0 and -0.0 count as different and are bound again,
    // while a NaN with the same bits counts as the same, which == would deny.
    if (!boundAs(text, kBoundReal, &d, sizeof d)) {
        sqlite3_bind_double(m_lite, index + 1, d);
        markBound(text, kBoundReal, &d, sizeof d);
    }
}

void Statement::bindText(int index, QStringView text)
{
    // The short way skips the QVariant, and with it the recording, so it is taken only on SQLite
    // and while this thread has no recorder. The other cases, a negative index among them, are
    // left to bindValue().
    if (!m_lite || index < 0 || recording().recorder)
        bindValue(index, QVariant(text.toString()));
    else
        liteText(index, text);
}

void Statement::bindInteger(int index, qint64 value)
{
    if (!m_lite || index < 0 || recording().recorder)
        bindValue(index, QVariant(qlonglong(value)));
    else
        liteInteger(index, value);
}

void Statement::bindReal(int index, double value)
{
    if (!m_lite || index < 0 || recording().recorder)
        bindValue(index, QVariant(value));
    else
        liteReal(index, value);
}

void Statement::pgDrain()
{
    // libpq takes no further command on the connection until PQgetResult() has answered null, so
    // the rest is fetched and thrown away. The statement's current result is left alone; callers
    // clear it themselves where they must.
    while (PGresult *r = PQgetResult(m_connection->m_pg))
        PQclear(r);
    m_streaming = false;
    m_pendingRow = false;
}

bool Statement::pgNextRow()
{
    // Each row arrives as a result of its own, so the previous one is freed first. Data pointers
    // and utf8Text() views of that row end here.
    if (m_result)
        PQclear(m_result);
    m_result = PQgetResult(m_connection->m_pg);
    m_row = 0;
    switch (PQresultStatus(m_result)) {
    case PGRES_SINGLE_TUPLE: return true;
    case PGRES_TUPLES_OK:
        // The server's rows can also come in one result. Draining switches m_streaming off, and
        // next() then counts through this result from row 0, which is the row reported now.
        if (PQntuples(m_result) > 0) { // the rows came at once: read on from them
            pgDrain();
            return true;
        }
        break; // the end
    case PGRES_COMMAND_OK: break;
    default:
        // A failure in the middle of the rows also ends the loop with false, just like the regular
        // end; m_status is what tells the two apart.
        m_status = m_connection->driver().mapError(m_connection->pgError(m_result, QStringLiteral("Unable to fetch row")));
        break;
    }
    PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
    pgDrain();
    return false;
}

bool Statement::next()
{
    if (!m_lite) {
        // execRowByRow() has already fetched this row to learn whether the statement succeeded; it
        // is handed out here without asking the server again.
        if (m_pendingRow) {
            m_pendingRow = false;
            return true;
        }
        if (m_streaming)
            return pgNextRow();
        // m_row is -1 after exec(), so the first call moves to row 0. After the last row the
        // result is freed at once, and further calls keep answering false.
        if (!m_result || m_row + 1 >= PQntuples(m_result)) {
            finish();
            return false;
        }
        ++m_row;
        return true;
    }
    // On SQLite exec() has already stepped to the first row. Stepping again here would skip it.
    if (m_rowPending) {
        m_rowPending = false;
        return true;
    }
    // Without this test a call after the end would step a statement that has been reset, and
    // thereby run it from the start again.
    if (!m_stepped)
        return false;
    const int rc = sqlite3_step(m_lite);
    if (rc == SQLITE_ROW)
        return true;
    // The reset follows the end as well as a failed step. It ends the run, so the statement no
    // longer holds a read open; the values bound to it stay.
    sqlite3_reset(m_lite);
    m_stepped = false;
    return false;
}

QVariant Statement::value(int index) const
{
    if (!m_lite) {
        if (!m_result || m_row < 0 || m_row >= PQntuples(m_result) || index < 0 || index >= PQnfields(m_result))
            return QVariant();
        const Oid type = PQftype(m_result, index);
        // On PostgreSQL a NULL still carries its column's type; on SQLite it comes back as an
        // invalid QVariant. isNull() of the variant is true for both.
        if (PQgetisnull(m_result, m_row, index))
            return QVariant(pgMetaType(type));
        const char *text = PQgetvalue(m_result, m_row, index);
        const int length = PQgetlength(m_result, m_row, index);
        if (m_binary)
            return pgBinaryValue(type, text, length);
        switch (type) {
        case PgBool: return QVariant(text[0] == 't');
        case PgInt8: return QVariant(qlonglong(pgInteger(text, length)));
        case PgInt2:
        case PgInt4:
        case PgOid: return QVariant(int(pgInteger(text, length)));
        case PgFloat4:
        case PgFloat8: return QVariant(pgDouble(text, length));
        case PgNumeric: return QVariant(QString::fromLatin1(text, length)); // exact, however wide
        case PgDate: return QVariant(QDate::fromString(QLatin1String(text, length), Qt::ISODate));
        case PgTime: return QVariant(QTime::fromString(QLatin1String(text, length), Qt::ISODate));
        case PgTimestamp:
        case PgTimestampTz: {
            QString t = QString::fromLatin1(text, length);
            // Turns "2024-03-01 12:30:00+01" into the ISO form with T; the offset is completed
            // below to +01:00. An offset such as +05:30 has a colon at the place tested and stays
            // as it is.
            t.replace(10, 1, u'T');
            // an offset of whole hours ("+01") in the form Qt reads ("+01:00")
            if (type == PgTimestampTz && t.size() > 3 && (t[t.size() - 3] == u'+' || t[t.size() - 3] == u'-'))
                t += QStringLiteral(":00");
            const QDateTime moment = QDateTime::fromString(t, Qt::ISODate);
            return QVariant(type == PgTimestampTz ? moment.toLocalTime() : moment);
        }
        case PgBytea: {
            std::size_t size = 0;
            unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
            // The bytes are copied before libpq's buffer is released; that buffer must go back
            // through PQfreemem() and not through free().
            QByteArray b(reinterpret_cast<const char *>(bytes), qsizetype(size));
            PQfreemem(bytes);
            return QVariant(b);
        }
        default: return QVariant(QString::fromUtf8(text, length));
        }
    }
    switch (sqlite3_column_type(m_lite, index)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_lite, index)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_lite, index));
    case SQLITE_TEXT: {
        // The text is asked for before its length, because fetching it may convert the value, and
        // the byte count has to be that of the converted text.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_lite, index));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_lite, index)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_lite, index));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_lite, index)));
    }
    default: return QVariant();
    }
}

QVariant Statement::pgBinaryValue(unsigned type, const char *data, int length)
{
    // Gives the same kinds of values as the text branch of value(), so a caller need not know in
    // which form the rows came. A new type has to be added in both places and in pgMetaType().
    switch (type) {
    case PgBool: return QVariant(length > 0 && data[0] != 0);
    case PgInt8: return QVariant(qlonglong(pgBinaryInteger(data, length)));
    case PgInt2:
    case PgInt4: return QVariant(int(pgBinaryInteger(data, length)));
    case PgOid: return QVariant(int(pgBig(data, 4)));
    case PgFloat4:
    case PgFloat8: return QVariant(pgBinaryFloat(data, length));
    case PgNumeric: return QVariant(QString::fromLatin1(pgNumericText(data, length))); // exact, however wide
    case PgDate: {
        const qint32 days = qint32(pgBig(data, 4));
        if (days == std::numeric_limits<qint32>::min() || days == std::numeric_limits<qint32>::max())
            return QVariant(QDate()); // -infinity, infinity
        return QVariant(QDate::fromJulianDay(kPgEpochJulianDay + days));
    }
    case PgTime: return QVariant(pgBinaryTime(pgBinaryInteger(data, length)));
    case PgTimestamp:
    case PgTimestampTz: return QVariant(pgBinaryTimestamp(pgBinaryInteger(data, length), type == PgTimestampTz));
    case PgBytea: return QVariant(QByteArray(data, length));
    default: return QVariant(QString::fromUtf8(data, length)); // texts: their bytes
    }
}

bool Statement::isNull(int index) const
{
    // A place outside the current row or its columns counts as NULL. doubleValue(), int64Value()
    // and utf8Text() rely on this as their only range check on PostgreSQL.
    if (!m_lite)
        return !m_result || m_row < 0 || m_row >= PQntuples(m_result) || index < 0 || index >= PQnfields(m_result)
               || PQgetisnull(m_result, m_row, index);
    return sqlite3_column_type(m_lite, index) == SQLITE_NULL;
}

double Statement::doubleValue(int index) const
{
    if (!m_lite) {
        if (isNull(index))
            return 0.0;
        const char *data = PQgetvalue(m_result, m_row, index);
        const int length = PQgetlength(m_result, m_row, index);
        if (!m_binary)
            return pgDouble(data, length);
        switch (PQftype(m_result, index)) {
        // A numeric is read straight from its groups here, without the detour through the exact
        // text that value() hands out.
        case PgNumeric: return pgNumericDouble(data, length);
        case PgFloat4:
        case PgFloat8: return pgBinaryFloat(data, length);
        default: return double(pgBinaryInteger(data, length));
        }
    }
    return sqlite3_column_double(m_lite, index);
}

qint64 Statement::int64Value(int index) const
{
    if (!m_lite) {
        if (isNull(index))
            return 0;
        const char *data = PQgetvalue(m_result, m_row, index);
        const int length = PQgetlength(m_result, m_row, index);
        // In the binary form the bytes are read by their length alone, so this is for integer
        // columns; a numeric or a float would be taken for an integer made of its bits.
        return m_binary ? pgBinaryInteger(data, length) : pgInteger(data, length);
    }
    return sqlite3_column_int64(m_lite, index);
}

bool Statement::utf8Text(int index, QByteArrayView &text) const
{
    if (!m_lite) {
        // the types value() reads as texts (numerics aside)
        if (isNull(index) || pgMetaType(PQftype(m_result, index)).id() != QMetaType::QString)
            return false;
        // A view into the result, without a copy: it ends with the next row of a streamed result,
        // with finish() or with the next run.
        text = QByteArrayView(PQgetvalue(m_result, m_row, index), PQgetlength(m_result, m_row, index));
        return true;
    }
    if (sqlite3_column_type(m_lite, index) != SQLITE_TEXT)
        return false;
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_lite, index));
    text = QByteArrayView(bytes, sqlite3_column_bytes(m_lite, index));
    return true;
}

void Statement::finish()
{
    if (!m_lite) {
        // Rows not yet read must be drained before the connection can take another command, so
        // leaving a streamed result early has to go through here.
        if (m_streaming) {
            if (m_result)
                PQclear(m_result);
            m_result = nullptr;
            pgDrain();
        }
        if (m_result)
            PQclear(m_result);
        m_result = nullptr;
        m_row = -1;
        return;
    }
    if (m_stepped)
        sqlite3_reset(m_lite);
    m_stepped = false;
    m_rowPending = false;
}

int Statement::columnCount() const
{
    if (!m_lite)
        return m_result ? PQnfields(m_result) : 0;
    return sqlite3_column_count(m_lite);
}

QString Statement::columnName(int index) const
{
    if (!m_lite)
        return m_result ? QString::fromUtf8(PQfname(m_result, index)) : QString();
    return QString::fromUtf8(sqlite3_column_name(m_lite, index));
}

QMetaType Statement::columnType(int index) const
{
    if (!m_lite)
        return m_result && index >= 0 && index < PQnfields(m_result) ? pgMetaType(PQftype(m_result, index))
                                                                       : QMetaType();
    // An expression has no declared type, so this is null for it. The parts are tried in order and
    // INT wins: BIGINT reads as an integer, and so does any other name containing INT.
    const char *declared = sqlite3_column_decltype(m_lite, index);
    const QByteArray d = declared ? QByteArray(declared).toUpper() : QByteArray();
    if (d.contains("INT"))
        return QMetaType::fromType<qlonglong>();
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB"))
        return QMetaType::fromType<double>();
    if (d.contains("BLOB"))
        return QMetaType::fromType<QByteArray>();
    if (d.contains("TEXT") || d.contains("CHAR"))
        return QMetaType::fromType<QString>();
    // Without a usable declaration the first row decides, and only between exec() and the first
    // next(). Later, or without rows, the type stays unknown.
    if (m_rowPending) {
        switch (sqlite3_column_type(m_lite, index)) {
        case SQLITE_INTEGER: return QMetaType::fromType<qlonglong>();
        case SQLITE_FLOAT: return QMetaType::fromType<double>();
        case SQLITE_BLOB: return QMetaType::fromType<QByteArray>();
        case SQLITE_TEXT: return QMetaType::fromType<QString>();
        default: break;
        }
    }
    return QMetaType();
}

// ------------------------------------------------------------ connections

Result<std::shared_ptr<Connection>> Connection::of(const std::shared_ptr<Database> &db)
{
    auto &registry = threadRegistry();
    // A connection found is used again only while it lives and its database is open; otherwise the
    // entry goes and a new one is made. Calls of one thread for one database thus share a
    // connection, with its transaction levels and prepared statements.
    if (const auto it = registry.find(db.get()); it != registry.end()) {
        if (auto existing = it->second.lock(); existing && existing->m_db == db && existing->m_sql.isOpen())
            return existing;
        registry.erase(it);
    }
    auto sql = db->connection();
    if (!sql)
        return sql.error();
    std::shared_ptr<Connection> c(new Connection(db, *sql));
    c->m_lockWaitMs = db->config().lockWaitMs;
    registry[db.get()] = c;
    return c;
}

Connection::Connection(std::shared_ptr<Database> db, QSqlDatabase sql) : m_db(std::move(db)), m_sql(std::move(sql))
{
    // One of the two handles is set and the other stays null, and the code below chooses the
    // engine by that. If the PostgreSQL handle cannot be had, both are null, which prepared() and
    // execControl() report as an error.
    if (m_db->engine() == Engine::Sqlite)
        m_lite = sqliteHandleOf(m_sql);
    else
        m_pg = pgHandleOf(m_sql);
}

Connection::~Connection()
{
    // Ends even if a rollback fails, as rollback() lowers the level in either case.
    while (m_level > 0)
        abandon();
    // PostgreSQL: the statements kept on the server go in one call
    QByteArray deallocate;
    for (auto &[sql, statement] : m_prepared)
        if (!statement->m_name.isEmpty()) {
            deallocate += "DEALLOCATE " + statement->m_name + ';';
            // Clearing the name keeps ~Statement() from sending a DEALLOCATE of its own; with up
            // to 256 statements that saves as many round trips.
            statement->m_name.clear();
        }
    if (m_pg && !deallocate.isEmpty() && m_sql.isOpen())
        PQclear(PQexec(m_pg, deallocate.constData()));
    // The index holds iterators into the list, so it is emptied first.
    m_preparedIndex.clear();
    m_prepared.clear();
    auto &registry = threadRegistry();
    // During destruction the weak pointer to this connection has already expired. An entry that
    // has not expired belongs to a newer connection to the same database and must stay.
    if (const auto it = registry.find(m_db.get()); it != registry.end() && it->second.expired())
        registry.erase(it);
}

namespace {

// While the thread records: the statement's text as its engine prepares it
// (a new statement starts with no values; one kept keeps what it has bound).
Statement *recordPrepared(Statement *statement, const QString &sql, bool pg, bool created)
{
    Recording &r = recording();
    if (!r.recorder)
        return statement;
    RecordedStatement &e = r.statements[statement];
    int count = 0;
    e.sql = pg ? QString::fromUtf8(pgPlaceholders(sql, count)) : sql;
    if (created)
        e.values.clear();
    e.prepared = true;
    return statement;
}

void recordRun(const Statement *statement)
{
    // Called before the statement goes to the engine, so a run that fails is reported as well,
    // with the values it was given.
    Recording &r = recording();
    if (!r.recorder)
        return;
    if (const auto it = r.statements.find(statement); it != r.statements.end())
        r.recorder(it->second);
}

} // namespace

void setStatementRecorder(std::function<void(const RecordedStatement &)> recorder)
{
    // Concerns the calling thread alone. An empty function ends the recording; either way the
    // statements noted so far are forgotten.
    Recording &r = recording();
    r.recorder = std::move(recorder);
    r.statements.clear();
}

Result<Statement *> Connection::prepared(const QString &sql)
{
    // The same text gives the same Statement, with the values it last held. Whoever fetches a text
    // while an outer loop still reads its rows shares that loop's cursor, and running it again
    // ends the loop's result.
    if (const auto it = m_preparedIndex.constFind(sql); it != m_preparedIndex.constEnd()) {
        // The list is ordered by last use, newest first. splice() relinks the node without moving
        // it, so the iterators in the index stay valid.
        if (*it != m_prepared.begin())
            m_prepared.splice(m_prepared.begin(), m_prepared, *it);
        return recordPrepared(m_prepared.front().second.get(), sql, m_pg != nullptr, false);
    }
    std::unique_ptr<Statement> q(new Statement);
    q->m_connection = this;
    if (m_lite) {
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(m_lite, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                          &q->m_lite, nullptr);
        if (rc != SQLITE_OK)
            return driver().mapError(sqliteError(m_lite, rc));
    } else {
        if (!m_pg)
            return makeError(errc::Setup, QStringLiteral("Die PostgreSQL-Verbindung ist nicht zugänglich."));
        // Counted over the whole process and atomically, so that connections of different threads
        // draw different names.
        static std::atomic<quint64> serial{0};
        const QByteArray name = "vz_" + QByteArray::number(++serial);
        const QByteArray text = pgPlaceholders(sql, q->m_paramCount);
        PGresult *r = PQprepare(m_pg, name.constData(), text.constData(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            const QSqlError e = pgError(r, QStringLiteral("Unable to prepare statement"));
            PQclear(r);
            return driver().mapError(e);
        }
        PQclear(r);
        // Set only after the server has accepted the statement; an unnamed one is not deallocated
        // by the destructor.
        q->m_name = name;
        q->m_texts.resize(std::size_t(q->m_paramCount));
        // Parameters start as NULL, so a statement run without binding all of them sends NULL for
        // the rest.
        q->m_nulls.assign(std::size_t(q->m_paramCount), 1);
        q->m_formats.assign(std::size_t(q->m_paramCount), 0);
    }
    m_prepared.emplace_front(sql, std::move(q));
    m_preparedIndex.insert(sql, m_prepared.begin());
    while (m_prepared.size() > kPreparedKept) {
        // The index entry goes first, because its key is read from the list node that the next
        // line destroys. The statement just added is at the front and is not reached.
        m_preparedIndex.remove(m_prepared.back().first);
        m_prepared.pop_back();
    }
    return recordPrepared(m_prepared.front().second.get(), sql, m_pg != nullptr, true);
}

Status Connection::usePlan(Plan plan)
{
    const PlanState wanted = plan == Plan::Generic ? PlanState::Generic : PlanState::Auto;
    if (!m_pg || m_plan == wanted)
        return Status();
    // Unknown until the server has agreed. If the command fails, the next call finds no match and
    // sends the setting again instead of trusting a stale state.
    m_plan = PlanState::Unknown;
    ++m_planChanges;
    PGresult *r = PQexec(m_pg, plan == Plan::Generic ? "SET plan_cache_mode = force_generic_plan"
                                                      : "RESET plan_cache_mode");
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        const QSqlError e = pgError(r, QStringLiteral("Unable to create query"));
        PQclear(r);
        return driver().mapError(e);
    }
    PQclear(r);
    m_plan = wanted;
    return Status();
}

Status Connection::exec(Statement &s, Plan plan)
{
    if (!s.m_lite)
        if (const Status st = usePlan(plan); !st)
            return st;
    ++m_statements;
    recordRun(&s);
    if (!s.m_lite) {
        // Frees the last result and, after a streamed run, fetches its remaining rows; without
        // that the server connection would still be busy.
        s.finish();
        s.m_status = Status();
        s.m_binary = false;
        PgParameters p(s);
        PGresult *r = PQexecPrepared(m_pg, s.m_name.constData(), p.count, p.values.data(), p.lengths.data(),
                                     s.m_formats.data(), 0);
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK && st != PGRES_EMPTY_QUERY) {
            const QSqlError e = pgError(r, QStringLiteral("Unable to create query"));
            PQclear(r);
            return driver().mapError(e);
        }
        const char *changed = PQcmdTuples(r);
        // Rows changed, or 0 where the command counts none. For a query PQcmdTuples() gives the
        // number of rows read.
        s.m_changes = pgInteger(changed, int(std::strlen(changed)));
        if (st == PGRES_TUPLES_OK) {
            s.m_result = r;
            s.m_row = -1;
        } else {
            PQclear(r);
        }
        return Status();
    }
    if (s.m_stepped)
        sqlite3_reset(s.m_lite);
    s.m_rowPending = false;
    // The first step does the work: a statement without rows runs to its end here, a query up to
    // its first row, which next() then hands out without stepping.
    const int rc = sqlite3_step(s.m_lite);
    if (rc == SQLITE_ROW) {
        s.m_rowPending = true;
        s.m_stepped = true;
        s.m_changes = 0;
        return Status();
    }
    if (rc == SQLITE_DONE) {
        s.m_changes = sqlite3_changes64(m_lite);
        sqlite3_reset(s.m_lite);
        s.m_stepped = false;
        return Status();
    }
    const QSqlError e = sqliteError(m_lite, rc);
    sqlite3_reset(s.m_lite);
    s.m_stepped = false;
    noteLostTransaction(m_lite, m_level, m_spoiled);
    return driver().mapError(e);
}

Status Connection::execRowByRow(Statement &s, Plan plan, Results results)
{
    // SQLite produces its rows one by one in any case, so the plain run already does what is
    // asked.
    if (s.m_lite)
        return exec(s);
    if (const Status st = usePlan(plan); !st)
        return st;
    ++m_statements;
    recordRun(&s);
    s.finish();
    s.m_status = Status();
    s.m_changes = 0;
    PgParameters p(s);
    s.m_binary = results == Results::Binary;
    if (!PQsendQueryPrepared(m_pg, s.m_name.constData(), p.count, p.values.data(), p.lengths.data(),
                             s.m_formats.data(), s.m_binary ? 1 : 0))
        return driver().mapError(pgError(nullptr, QStringLiteral("Unable to create query")));
    // Has to come directly after sending and before the first PQgetResult(), or libpq ignores it.
    // From here until the last row is read or finish() is called, the connection can take no other
    // command.
    PQsetSingleRowMode(m_pg);
    s.m_streaming = true;
    // the first answer: a row, the end or a failure
    s.m_pendingRow = s.pgNextRow();
    // A statement the server refuses is reported here and not at the first next(), because its
    // answer has already been fetched.
    if (!s.m_status)
        return s.m_status;
    return Status();
}

CopyIn::~CopyIn()
{
    if (m_open && m_connection.m_pg) {
        // the server drops what it took of the rows
        PQputCopyEnd(m_connection.m_pg, "abgebrochen");
        while (PGresult *r = PQgetResult(m_connection.m_pg))
            PQclear(r);
    }
}

Status CopyIn::start(const QString &sql)
{
    Connection &c = m_connection;
    if (!c.m_pg)
        return makeError(errc::Setup, QStringLiteral("Die PostgreSQL-Verbindung ist nicht zugänglich."));
    ++c.m_statements;
    // a raw side run again from the recording counts it as a text
    if (const Recording &r = recording(); r.recorder)
        r.recorder({sql, {}, false});
    PGresult *r = PQexec(c.m_pg, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        const QSqlError e = c.pgError(r, QStringLiteral("Unable to create query"));
        PQclear(r);
        // Any results left over are fetched, so that the connection is free for the next command
        // after a failed start.
        while (PGresult *rest = PQgetResult(c.m_pg))
            PQclear(rest);
        return c.driver().mapError(e);
    }
    PQclear(r);
    m_open = true;
    m_rowBegun = false;
    m_sendFailed = false;
    // resize(0) empties the buffer but keeps its memory for the rows to come.
    m_data.resize(0);
    return Status();
}

void CopyIn::separate()
{
    // The tab stands between values, not after them: no tab before a row's first value, one before
    // each further value. endRow() sets the flag back.
    if (m_rowBegun)
        m_data.append('\t');
    m_rowBegun = true;
}

void CopyIn::add(const QVariant &value)
{
    separate();
    if (!value.isValid() || value.isNull()) {
        // COPY's sign for NULL. A text with the same two characters cannot be mistaken for it,
        // since its backslash is doubled by the escaping.
        m_data.append("\\N", 2);
        return;
    }
    if (value.typeId() == QMetaType::QString) {
        // an ASCII text without escapes goes straight into the rows' bytes
        const QString &t = *static_cast<const QString *>(value.constData());
        const char16_t *c = reinterpret_cast<const char16_t *>(t.utf16());
        const qsizetype n = t.size();
        const qsizetype at = m_data.size();
        m_data.resize(at + n);
        char *to = m_data.data() + at;
        qsizetype k = 0;
        for (; k < n; ++k) {
            const char16_t ch = c[k];
            if (ch >= 0x80 || ch == u'\\' || ch == u'\t' || ch == u'\n' || ch == u'\r')
                break;
            to[k] = char(ch);
        }
        if (k == n)
            return;
        // The first character that is not plain ASCII or needs an escape undoes the attempt: the
        // buffer goes back to where the value began, and the whole text is converted and escaped.
        m_data.resize(at);
        utf8Into(m_text, t);
        appendCopyEscaped(m_data, m_text.constData(), m_text.size());
        return;
    }
    if (pgParameterText(value, m_text) == 1) {
        // bytes in bytea's hex form, its backslash escaped
        static const char digits[] = "0123456789abcdef";
        const qsizetype at = m_data.size();
        // Three characters of prefix and two digits per byte: the bytes 0A FF are written as
        // \\x0aff. COPY takes one of the two backslashes away, and bytea reads \x0aff.
        m_data.resize(at + 3 + 2 * m_text.size());
        char *to = m_data.data() + at;
        *to++ = '\\';
        *to++ = '\\';
        *to++ = 'x';
        for (const char b : std::as_const(m_text)) {
            *to++ = digits[uchar(b) >> 4];
            *to++ = digits[uchar(b) & 0xF];
        }
        return;
    }
    appendCopyEscaped(m_data, m_text.constData(), m_text.size());
}

void CopyIn::add(qint64 number)
{
    separate();
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    m_data.append(digits, end - digits);
}

void CopyIn::endRow()
{
    m_data.append('\n');
    m_rowBegun = false;
    // Rows are gathered up to 256 KiB and sent in one piece, always after a complete row. What
    // remains below that goes out with finish().
    if (m_data.size() >= 256 * 1024)
        send();
}

void CopyIn::send()
{
    // After a failed send nothing more is sent, but the rows are still taken and dropped. add()
    // and endRow() report nothing; the failure shows in finish(), which has to be called for that.
    if (!m_sendFailed && !m_data.isEmpty() && m_open)
        m_sendFailed = PQputCopyData(m_connection.m_pg, m_data.constData(), int(m_data.size())) != 1;
    m_data.resize(0);
}

Status CopyIn::finish(qint64 &rows)
{
    rows = 0;
    if (!m_open)
        return makeError(errc::Engine, QStringLiteral("Die Zeilen wurden nicht übertragen."));
    Connection &c = m_connection;
    send();
    // Set before the end is sent, so that the destructor does not end the COPY a second time.
    m_open = false;
    // With an error text the server abandons the COPY and keeps none of its rows; a null pointer
    // ends it normally.
    const bool ended = PQputCopyEnd(c.m_pg, m_sendFailed ? "abgebrochen" : nullptr) == 1;
    Status out;
    PGresult *r = PQgetResult(c.m_pg);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        out = c.driver().mapError(c.pgError(r, QStringLiteral("Unable to create query")));
    } else {
        const char *stored = PQcmdTuples(r);
        rows = pgInteger(stored, int(std::strlen(stored)));
    }
    PQclear(r);
    while (PGresult *rest = PQgetResult(c.m_pg))
        PQclear(rest);
    // Catches a transfer that failed on this side although the server's answer was no error.
    if (out.ok() && (!ended || m_sendFailed))
        out = c.driver().mapError(c.pgError(nullptr, QStringLiteral("Unable to create query")));
    return out;
}

Status Connection::exec(const QString &sql)
{
    // Puts the plan mode back to the server's own choice before a plain text runs. Transaction
    // commands go directly to execControl(): in an aborted transaction PostgreSQL refuses any
    // setting, and the ROLLBACK TO that is to help would not get out.
    if (const Status s = usePlan(Plan::Auto); !s)
        return s;
    return execControl(sql);
}

Status Connection::execControl(const QString &sql)
{
    // the levels too: a raw side run again from the recording has them
    if (const Recording &r = recording(); r.recorder)
        r.recorder({sql, {}, false});
    if (m_lite) {
        ++m_statements;
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_exec(m_lite, text.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const QSqlError e = sqliteError(m_lite, rc);
            noteLostTransaction(m_lite, m_level, m_spoiled);
            return driver().mapError(e);
        }
        return Status();
    }
    if (!m_pg)
        return makeError(errc::Setup, QStringLiteral("Die PostgreSQL-Verbindung ist nicht zugänglich."));
    ++m_statements;
    PGresult *r = PQexec(m_pg, sql.toUtf8().constData());
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK && st != PGRES_EMPTY_QUERY) {
        const QSqlError e = pgError(r, QStringLiteral("Unable to create query"));
        PQclear(r);
        return driver().mapError(e);
    }
    PQclear(r);
    return Status();
}

QSqlError Connection::pgError(PGresult *result, const QString &what) const
{
    // as Qt SQL reports it: the server's message with its SQLSTATE
    QString text = QString::fromUtf8(PQerrorMessage(m_pg));
    // Without a result, as when sending failed, there is no SQLSTATE, and the error carries the
    // connection's message alone. The result must not have been cleared yet when this is called.
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString code = state ? QString::fromLatin1(state) : QString();
    if (!code.isEmpty())
        text += QStringLiteral("(%1)").arg(code);
    return QSqlError(what, text, QSqlError::StatementError, code);
}

namespace {

// A table's name as the engine reports it: the last part of its SQL name,
// without quotes.
QString bareTableName(const QString &sql)
{
    // Examples: main."Kunden" gives Kunden, public.kunden gives kunden. The quoted name "a.b"
    // stays whole, since its dot is not followed by a quote and it ends with one; a doubled quote
    // inside becomes a single one.
    QString n = sql;
    if (const qsizetype dot = n.lastIndexOf(QLatin1String(".\"")); dot >= 0)
        n = n.mid(dot + 1);
    else if (const qsizetype plain = n.lastIndexOf(u'.'); plain >= 0 && !n.endsWith(u'"'))
        n = n.mid(plain + 1);
    if (n.size() >= 2 && n.startsWith(u'"') && n.endsWith(u'"'))
        n = n.mid(1, n.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return n;
}

// The type a column declared so reads as (as Statement::columnType() gives it).
QMetaType declaredType(const char *declared)
{
    const QByteArray d = declared ? QByteArray(declared).toUpper() : QByteArray();
    if (d.contains("INT"))
        return QMetaType::fromType<qlonglong>();
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB"))
        return QMetaType::fromType<double>();
    if (d.contains("BLOB"))
        return QMetaType::fromType<QByteArray>();
    return QMetaType::fromType<QString>();
}

} // namespace

Result<QList<ColumnOrigin>> columnOrigins(Connection &connection, const QString &sql, const QStringList &tables)
{
    QList<ColumnOrigin> out;
    auto unknown = [] {
        return makeError(errc::Engine, QStringLiteral("Die Herkunft der Spalten der Abfrage ist nicht bekannt."));
    };
    if (sqlite3 *lite = sqliteHandleOf(connection.sql())) {
        QStringList bare;
        for (const QString &t : tables)
            bare.append(bareTableName(t));
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt *st = nullptr;
        // The query is only prepared, not run, so it changes nothing and its parameters need no
        // values.
        if (sqlite3_prepare_v2(lite, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK || !st) {
            sqlite3_finalize(st);
            return unknown();
        }
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            ColumnOrigin o;
            o.name = QString::fromUtf8(sqlite3_column_name(st, i));
            o.type = declaredType(sqlite3_column_decltype(st, i));
            const char *table = sqlite3_column_table_name(st, i);
            const char *column = sqlite3_column_origin_name(st, i);
            if (table && column) {
                // A table that is not in the list given gives -1 here, while the column's name is
                // still filled in. Computed columns have neither table nor origin name and keep
                // the defaults.
                o.table = int(bare.indexOf(QString::fromUtf8(table)));
                o.column = QString::fromUtf8(column);
            }
            out.append(o);
        }
        sqlite3_finalize(st);
        return out;
    }
    pg_conn *pg = pgHandleOf(connection.sql());
    if (!pg)
        return unknown();
    int count = 0;
    // The empty name is PostgreSQL's unnamed statement, which the next unnamed one replaces; it
    // needs no DEALLOCATE.
    PGresult *p = PQprepare(pg, "", pgPlaceholders(sql, count).constData(), 0, nullptr);
    const bool prepared = PQresultStatus(p) == PGRES_COMMAND_OK;
    PQclear(p);
    if (!prepared)
        return unknown();
    PGresult *d = PQdescribePrepared(pg, "");
    if (PQresultStatus(d) != PGRES_COMMAND_OK) {
        PQclear(d);
        return unknown();
    }
    struct Source {
        Oid table;
        int column;
    };
    std::vector<Source> sources;
    bool anyStored = false;
    for (int i = 0; i < PQnfields(d); ++i) {
        ColumnOrigin o;
        o.name = QString::fromUtf8(PQfname(d, i));
        o.type = pgMetaType(PQftype(d, i));
        out.append(o);
        sources.push_back({PQftable(d, i), PQftablecol(d, i)});
        anyStored = anyStored || (sources.back().table != InvalidOid && sources.back().column > 0);
    }
    PQclear(d);
    // When no column comes straight from a table, or no tables are given, there is nothing to look
    // up and the second query is spared.
    if (!anyStored || tables.isEmpty())
        return out;
    // the columns of the tables named, by their object ids
    QStringList values;
    for (int i = 0; i < tables.size(); ++i) {
        QString literal = tables[i];
        // The table's name goes into the query as a quoted text, so quotes in it are doubled.
        // to_regclass() answers NULL for a name it does not know, and the join then finds no
        // columns for it.
        literal.replace(u'\'', QLatin1String("''"));
        values.append(QStringLiteral("(%1, to_regclass('%2'))").arg(i).arg(literal));
    }
    const QString catalogue = QStringLiteral("SELECT t.i, t.o::oid::int8, a.attnum, a.attname FROM (VALUES %1) AS t(i, "
                                             "o) JOIN pg_catalog.pg_attribute a ON a.attrelid = t.o WHERE a.attnum > 0 "
                                             "AND NOT a.attisdropped")
                                  .arg(values.join(QStringLiteral(", ")));
    PGresult *r = PQexec(pg, catalogue.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        return unknown();
    }
    for (int row = 0; row < PQntuples(r); ++row) {
        const int table = std::atoi(PQgetvalue(r, row, 0));
        const Oid oid = Oid(std::strtoull(PQgetvalue(r, row, 1), nullptr, 10));
        const int attnum = std::atoi(PQgetvalue(r, row, 2));
        // The query may name a stored column more than once, so the loop does not stop at the
        // first match and marks each of them.
        for (size_t i = 0; i < sources.size(); ++i)
            if (sources[i].table == oid && sources[i].column == attnum) {
                out[qsizetype(i)].table = table;
                out[qsizetype(i)].column = QString::fromUtf8(PQgetvalue(r, row, 3));
            }
    }
    PQclear(r);
    return out;
}

qint64 Connection::lastInsertRowId() const
{
    return m_lite ? qint64(sqlite3_last_insert_rowid(m_lite)) : 0;
}

Status Connection::useLockWait(int ms)
{
    ms = qMax(ms, 0);
    if (ms == m_lockWaitMs)
        return Status();
    // Nothing is sent and m_lockWaitMs stays as it was, so the next call outside a transaction
    // still sees the difference. On PostgreSQL a setting made inside would also be undone by a
    // rollback.
    if (m_level > 0)
        return Status(); // applies from the next transaction on
    const Status s = engine() == Engine::Sqlite ? exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms))
                                                : exec(QStringLiteral("SET lock_timeout = %1").arg(ms));
    if (s)
        m_lockWaitMs = ms;
    return s;
}

Status Connection::begin(int lockWaitMs)
{
    if (m_level == 0) {
        // Must come before the transaction opens, since useLockWait() changes nothing inside one.
        if (const Status s = useLockWait(lockWaitMs); !s)
            return s;
        ProcessTransaction &p = processTransaction();
        std::unique_lock lock(p.mutex);
        // The other connection belongs to this same thread, so waiting could not succeed: the
        // thread would wait for itself. It is refused at once instead of after the whole wait.
        if (p.owner && p.owner != this && p.thread == std::this_thread::get_id())
            return makeError(errc::Engine, QStringLiteral("Auf einer anderen Datenbank ist bereits eine Transaktion "
                                                          "offen; es kann nur eine zur Zeit offen sein."));
        // Another thread's transaction is waited for, at most as long as for a lock in the
        // database. The predicate is tested again after each wake-up, so of several waiting
        // threads one goes on.
        if (!p.ended.wait_for(lock, std::chrono::milliseconds(qMax(lockWaitMs, 0)),
                              [&] { return p.owner == nullptr || p.owner == this; }))
            return makeError(errc::Locked, lockedText());
        p.owner = this;
        p.thread = std::this_thread::get_id();
        // The mutex is let go before the database is asked, so that others can wait on the
        // condition meanwhile; the owner entry keeps them out.
        lock.unlock();
        if (const Status s = execControl(driver().beginStatement()); !s) {
            // Without this the process would stay blocked for every other connection by a
            // transaction that never began.
            releaseProcessTransaction();
            return s;
        }
        m_transactionLocks.clear(); // a new transaction holds none
    } else {
        if (const Status s = execControl(QStringLiteral("SAVEPOINT ") + savepoint(m_level + 1)); !s)
            return s;
    }
    // From here on the five stacks and counters move together: each per-level list has exactly
    // m_level entries, and commit() and rollback() take one off each. They are pushed only after
    // the engine has opened the level.
    m_planAtLevel.push_back(m_plan);
    ++m_level;
    ++t_openLevels;
    m_rollbackActions.emplace_back();
    m_commitActions.emplace_back();
    m_spoiled.emplace_back();
    return Status();
}

Status Connection::commit()
{
    if (m_level == 0)
        return makeError(errc::Engine, QStringLiteral("Es ist keine Transaktion offen."));
    // Copied before abandon(), which removes the entry it comes from. The commit turns into a
    // rollback and answers with the reason noted by rollback() or noteLostTransaction().
    if (m_spoiled.back()) {
        // a level inside it could not be undone: none of it is kept
        const Error spoiled = *m_spoiled.back();
        abandon();
        return spoiled;
    }
    if (m_level == 1) {
        ++m_statements;
        // PostgreSQL answers the COMMIT of a transaction that a failed
        // statement has aborted with a silent ROLLBACK: that is no save
        const bool abgebrochen = m_pg && PQtransactionStatus(m_pg) == PQTRANS_INERROR;
        const Status s = abgebrochen ? makeError(errc::Engine, QStringLiteral("Nach einem Fehler wurde die Transaktion "
                                                                             "abgebrochen; nichts wurde gespeichert."))
                                     : driver().commit(m_sql); // rolls back when the commit fails
        if (abgebrochen)
            driver().abandon(m_sql);
        // The level is taken down completely before any action runs. An action therefore finds the
        // connection without a transaction and may open one of its own.
        std::vector<std::function<void()>> actions = std::move(m_rollbackActions.back());
        m_rollbackActions.pop_back();
        auto effects = std::move(m_commitActions.back());
        m_commitActions.pop_back();
        m_spoiled.pop_back();
        m_transactionLocks.clear();
        if (!s) // rolled back: so are the plan mode settings made in it
            m_plan = m_planAtLevel.back();
        m_planAtLevel.pop_back();
        --m_level;
        --t_openLevels;
        releaseProcessTransaction();
        if (!s) {
            // Last registered, first undone, so that each action finds the state its own change
            // left behind.
            for (auto it = actions.rbegin(); it != actions.rend(); ++it)
                (*it)();
            return s;
        }
        // Runs after the process transaction has been released and only when the data is stored;
        // effects are dropped when the commit failed.
        runCommitEffects(effects);
        return s;
    }
    if (const Status s = execControl(QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level)); !s) {
        abandon();
        return s;
    }
    std::vector<std::function<void()>> actions = std::move(m_rollbackActions.back());
    m_rollbackActions.pop_back();
    m_spoiled.pop_back();
    m_planAtLevel.pop_back();
    --m_level;
    --t_openLevels;
    // The inner level's work now belongs to the outer one and can still be undone with it. The
    // actions go to the end in their order: with A from level 1 and B from level 2, a rollback of
    // level 1 runs B, then A.
    auto &outer = m_rollbackActions.back();
    for (auto &a : actions)
        outer.push_back(std::move(a));
    auto effects = std::move(m_commitActions.back());
    m_commitActions.pop_back();
    // Effects wait likewise for the outermost commit; releasing a savepoint stores nothing yet.
    auto &outerEffects = m_commitActions.back();
    for (auto &e : effects)
        outerEffects.push_back(std::move(e));
    return Status();
}

Status Connection::rollback()
{
    if (m_level == 0)
        return makeError(errc::Engine, QStringLiteral("Es ist keine Transaktion offen."));
    Status s;
    if (m_level == 1) {
        ++m_statements;
        s = driver().rollback(m_sql);
    } else {
        // ROLLBACK TO undoes the changes but leaves the savepoint in place, so it is released
        // afterwards. Otherwise the engine would have one level more than is counted here.
        s = execControl(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint(m_level));
        if (s)
            s = execControl(QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level));
    }
    // the server undoes the plan mode settings made in the level (unknown
    // when the rollback itself failed)
    m_plan = s ? m_planAtLevel.back() : PlanState::Unknown;
    m_planAtLevel.pop_back();
    std::vector<std::function<void()>> actions = std::move(m_rollbackActions.back());
    m_rollbackActions.pop_back();
    m_commitActions.pop_back(); // what the level wrote is gone: so are its effects
    m_spoiled.pop_back();
    --m_level;
    --t_openLevels;
    // A reason already noted for the enclosing level is kept. At level 0 there is no such level
    // left to warn.
    if (!s && m_level > 0 && !m_spoiled.back()) {
        // what it wrote stays in the enclosing level, which must not commit it
        Error e = makeError(errc::Engine, QStringLiteral("Eine innere Transaktionsebene ließ sich nicht zurücksetzen; "
                                                         "nichts wurde gespeichert."));
        e.nativeCode = s.error().nativeCode;
        e.nativeText = s.error().nativeText.isEmpty() ? s.error().text : s.error().nativeText;
        m_spoiled.back() = std::move(e);
    }
    if (m_level == 0) {
        m_transactionLocks.clear();
        releaseProcessTransaction();
    }
    // Runs even when the rollback failed, and after all bookkeeping, so the program's own state is
    // undone in either case.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        (*it)();
    return s;
}

void Connection::abandon()
{
    // For places that already have an error to return or cannot return one, such as the
    // destructor: the failure is logged. The level is closed afterwards in any case.
    if (const Status s = rollback(); !s)
        logFailedRollback(s.error());
}

void Connection::noteTransactionLock(const QString &key)
{
    if (m_level == 0 || m_transactionLocks.contains(key))
        return;
    m_transactionLocks.insert(key);
    // If the lock was taken inside a savepoint that is rolled back, the engine lets it go, so the
    // note has to go as well. After an inner commit the action moves to the outer level and still
    // applies there.
    atRollback([this, key] { m_transactionLocks.remove(key); });
}

void Connection::atRollback(std::function<void()> action)
{
    // Outside a transaction the action is dropped, as no rollback could follow.
    if (m_level > 0)
        m_rollbackActions.back().push_back(std::move(action));
}

void Connection::atCommit(std::function<void()> action, const QString &key)
{
    if (!action)
        return;
    // Without a transaction the change is already stored, so the effect runs at once and its key
    // plays no part.
    if (m_level == 0) {
        action();
        return;
    }
    m_commitActions.back().emplace_back(key, std::move(action));
}

void Connection::runCommitEffects(std::vector<std::pair<QString, std::function<void()>>> &effects)
{
    // of several effects with one key only the last one runs
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const QString &key = effects[i].first;
        bool later = false;
        if (!key.isEmpty())
            for (std::size_t j = i + 1; j < effects.size() && !later; ++j)
                later = effects[j].first == key;
        // Example: the keys a, b, a and an empty one run as b, the second a, and the last. Effects
        // without a key are not merged. The order of those that run is kept.
        if (!later)
            effects[i].second();
    }
}

void Connection::releaseProcessTransaction()
{
    ProcessTransaction &p = processTransaction();
    {
        std::lock_guard lock(p.mutex);
        // Lets go only of this connection's own hold; a call from a connection that does not own
        // the transaction changes nothing.
        if (p.owner != this)
            return;
        p.owner = nullptr;
    }
    // Notified after the mutex is free, so the threads woken can take it directly. All are woken
    // because each tests for itself whether it may go on.
    p.ended.notify_all();
}

int openLevelsOnThisThread()
{
    return t_openLevels;
}

void installTransactionBoxGuard(std::function<void(const ui::MessageBox &)> onViolation)
{
    // The check runs on the thread that shows the box and looks at that thread's levels. A box
    // waits for the user, and for that time an open transaction would keep its locks and hold up
    // the other connections of the process.
    ui::setBeforeShowHook([onViolation = std::move(onViolation)](const ui::MessageBox &box) {
        if (openLevelsOnThisThread() == 0)
            return;
        if (onViolation)
            onViolation(box);
        else
            defaultViolation(box);
    });
}

void setTestHook(std::function<void(const char *point)> hook)
{
    // One hook for the whole process, unlike the recorder, which each thread has for itself. It is
    // stored without a lock, so it has to be set before other threads reach testHook().
    testHookFunction() = std::move(hook);
}

void testHook(const char *point)
{
    if (const auto &h = testHookFunction())
        h(point);
}

} // namespace vz::db
