#include "platform/db/values.h"

#include "platform/db/storedform.h"
#include "platform/db/valuetext.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vz::db {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kMomentFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Digits `from` to `from + width` of `text` as a number; -1 when one is no digit.
int digitsAt(const QString &text, int from, int width)
{
    int n = 0;
    for (int i = from; i < from + width; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// A stored date "yyyy-MM-dd" read without the format parser (the common
// case: every date this layer writes); any other text goes through it.
QDate storedDate(const QString &text)
{
    if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-')
        if (const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2); y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    return QDate::fromString(text.left(10), kDateFormat);
}

// A moment as stored, "yyyy-MM-dd HH:mm:ss" (PostgreSQL's "T" or fraction
// after the seconds ignored), as the format parser reads it, a local time;
// the parser itself for any other text.
QDateTime storedMoment(const QString &text)
{
    if (text.size() >= 19 && text[4] == u'-' && text[7] == u'-' && (text[10] == u' ' || text[10] == u'T')
        && text[13] == u':' && text[16] == u':') {
        const int y = digitsAt(text, 0, 4), mo = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
        const int h = digitsAt(text, 11, 2), mi = digitsAt(text, 14, 2), se = digitsAt(text, 17, 2);
        if (y >= 0 && mo >= 0 && d >= 0 && h >= 0 && mi >= 0 && se >= 0) {
            const QDate datum(y, mo, d);
            const QTime zeit(h, mi, se);
            if (datum.isValid() && zeit.isValid())
                return QDateTime(datum, zeit);
        }
    }
    return QDateTime::fromString(text.left(19).replace(u'T', u' '), kMomentFormat);
}

// A date as stored, "yyyy-MM-dd" (years 1000 to 9999 without the format
// writer).
QString storedDateText(const QDate &d)
{
    char16_t text[10];
    if (!storedDateChars(d, text))
        return d.toString(kDateFormat);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

// A moment as stored, "yyyy-MM-dd HH:mm:ss" of its local time (years 1000 to
// 9999 without the format writer).
QString storedMomentText(const QDateTime &t)
{
    const QDate d = t.date();
    if (d.year() < 1000 || d.year() > 9999)
        return t.toString(kMomentFormat);
    const QTime z = t.time();
    const char16_t text[9] = {u' ',
                              char16_t(u'0' + z.hour() / 10),   char16_t(u'0' + z.hour() % 10),   u':',
                              char16_t(u'0' + z.minute() / 10), char16_t(u'0' + z.minute() % 10), u':',
                              char16_t(u'0' + z.second() / 10), char16_t(u'0' + z.second() % 10)};
    QString out = storedDateText(d);
    out.append(reinterpret_cast<const QChar *>(text), 9);
    return out;
}

QMetaType programType(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo: return QMetaType::fromType<QString>();
    case FieldType::Numeric:
        return f.readsAsDecimalText() ? QMetaType::fromType<QString>() : QMetaType::fromType<double>();
    case FieldType::Integer: return QMetaType::fromType<int>();
    case FieldType::Double: return QMetaType::fromType<double>();
    case FieldType::Logical: return QMetaType::fromType<bool>();
    case FieldType::Date: return QMetaType::fromType<QDate>();
    case FieldType::DateTime: return QMetaType::fromType<QDateTime>();
    case FieldType::MemoBinary: return QMetaType::fromType<QByteArray>();
    }
    return {};
}

// The type a bound NULL carries for the column.
QVariant nullFor(Engine engine, const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo:
    case FieldType::Date:
    case FieldType::DateTime: return QVariant(QMetaType::fromType<QString>());
    case FieldType::Numeric:
        if (engine == Engine::Postgres)
            return QVariant(QMetaType::fromType<QString>());
        return f.decimals == 0 ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(QMetaType::fromType<double>());
    case FieldType::Integer: return QVariant(QMetaType::fromType<int>());
    case FieldType::Double: return QVariant(QMetaType::fromType<double>());
    case FieldType::Logical:
        return engine == Engine::Postgres ? QVariant(QMetaType::fromType<bool>())
                                          : QVariant(QMetaType::fromType<int>());
    case FieldType::MemoBinary: return QVariant(QMetaType::fromType<QByteArray>());
    }
    return {};
}

bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

Error typeError(const FieldDef &f, const QString &what)
{
    return makeError(errc::DataType,
                     QStringLiteral("Das Feld „%1“ nimmt nur %2 auf.").arg(f.name, what));
}

QString shown(const QVariant &v)
{
    const QString s = v.toString();
    return s.size() > 40 ? s.left(40) + QStringLiteral("…") : s;
}

Error notANumber(const FieldDef &f, const QVariant &v)
{
    return makeError(errc::DataType,
                     QStringLiteral("„%1“ ist keine Zahl für das Feld „%2“.").arg(shown(v), f.name));
}

// A text value, checked for what no engine can hold alike.
Result<QString> textOf(const FieldDef &f, const QVariant &v)
{
    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QChar)
        return typeError(f, QStringLiteral("Text"));
    QString s = v.toString();
    if (s.contains(QChar(0)))
        return makeError(errc::DataType,
                         QStringLiteral("Der Text für das Feld „%1“ enthält ein Nullzeichen.").arg(f.name));
    return s;
}

// The decimal text of a number for an N field, rounded once to the field's
// decimals and checked against its width.
Result<QString> numericText(const FieldDef &f, const QVariant &v)
{
    if (!isNumberType(v.typeId()) && v.typeId() != QMetaType::QString)
        return typeError(f, QStringLiteral("Zahlen"));
    const auto rounded = roundedText(v, f.decimals);
    if (!rounded)
        return notANumber(f, v);
    if (!fitsWidth(*rounded, f.width)) {
        const QString form = f.decimals > 0
                                 ? QStringLiteral("%1 Stellen, davon %2 nach dem Komma").arg(f.width).arg(f.decimals)
                                 : QStringLiteral("%1 Stellen").arg(f.width);
        return makeError(errc::NumericOverflow, QStringLiteral("Die Zahl %1 ist zu groß für das Feld „%2“ (%3).")
                                                    .arg(QString(*rounded).replace(u'.', u','), f.name, form));
    }
    return *rounded;
}

// A number that needs no rounding at the field's decimals: `units` times
// 10^-scale, with fewer than 16 significant digits. Its shortest decimal text
// is exactly those digits, so rounding it changes nothing and the decimal
// text need not be written to be rounded.
struct ExactNumber {
    qint64 units = 0;
    int scale = 0;
    double value = 0; // the number itself (+0 for zero)
};

constexpr qint64 kExactLimit = 1000000000000000; // 10^15

std::optional<ExactNumber> exactNumber(const QVariant &v, int decimals)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (decimals < 0 || decimals > 15)
        return std::nullopt;
    // the common kinds read from the variant's own storage
    const int type = v.typeId();
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // the units must give back the very double: then the number's
        // shortest text has at most `decimals` decimals (the double is
        // narrower than one unit, so no other text of that many decimals
        // reads as it)
        const double x = type == QMetaType::Double ? *static_cast<const double *>(v.constData()) : v.toDouble();
        const double p = kPowers[decimals];
        const double k = std::nearbyint(x * p);
        if (!(std::fabs(k) < double(kExactLimit)) || k / p != x)
            return std::nullopt;
        const auto units = qint64(k);
        return ExactNumber{units, decimals, units == 0 ? 0.0 : x};
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::UShort: {
        const qint64 n = type == QMetaType::Int        ? qint64(*static_cast<const int *>(v.constData()))
                         : type == QMetaType::LongLong ? *static_cast<const qint64 *>(v.constData())
                                                       : v.toLongLong();
        if (n <= -kExactLimit || n >= kExactLimit)
            return std::nullopt;
        return ExactNumber{n, 0, double(n)};
    }
    default: return std::nullopt;
    }
}

// Whether the rounded text of `e` with `decimals` decimals fits `width`
// (the rule of fitsWidth()).
bool exactFits(const ExactNumber &e, int decimals, int width)
{
    const quint64 magnitude = quint64(e.units < 0 ? -e.units : e.units);
    int digits = 1;
    for (quint64 m = magnitude; m >= 10; m /= 10)
        ++digits;
    const int whole = magnitude != 0 && digits > e.scale ? digits - e.scale : 0; // 0: the whole part is 0
    const int length = (e.units < 0 ? 1 : 0) + qMax(whole, 1) + (decimals > 0 ? decimals + 1 : 0);
    // the 0 before the point may be left out (vz::passtInFeld)
    return length <= width || (whole == 0 && decimals > 0 && length - 1 <= width);
}

// The rounded text of `e` with exactly `decimals` decimals ("-12.50").
QString exactText(const ExactNumber &e, int decimals)
{
    QString digits = QString::number(e.units < 0 ? -e.units : e.units);
    if (digits.size() <= e.scale)
        digits.prepend(QString(e.scale - digits.size() + 1, u'0'));
    QString out = e.units < 0 ? QStringLiteral("-") : QString();
    out += QStringView(digits).left(digits.size() - e.scale);
    if (decimals > 0) {
        out += u'.';
        out += QStringView(digits).right(e.scale);
        out += QString(decimals - e.scale, u'0');
    }
    return out;
}

// The stored form of a number that needs no rounding (exactNumber) and fits.
QVariant exactStored(Engine engine, const FieldDef &f, const ExactNumber &e)
{
    if (engine == Engine::Postgres)
        return QVariant(exactText(e, f.decimals));
    if (f.decimals == 0)
        return QVariant(qlonglong(e.units));
    return QVariant(e.value);
}

Result<QDate> dateOf(const FieldDef &f, const QVariant &v)
{
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else
        return typeError(f, QStringLiteral("Datumswerte"));
    if (d.isValid() && (d.year() < 1 || d.year() > 9999))
        return makeError(errc::DataType, QStringLiteral("Das Datum für das Feld „%1“ liegt außerhalb der Jahre 1 "
                                                        "bis 9999.")
                                             .arg(f.name));
    return d;
}

Result<QDateTime> momentOf(const FieldDef &f, const QVariant &v)
{
    QDateTime t;
    if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime();
    else if (v.typeId() == QMetaType::QDate)
        t = v.toDate().isValid() ? QDateTime(v.toDate(), QTime(0, 0)) : QDateTime();
    else
        return typeError(f, QStringLiteral("Zeitpunkte"));
    if (t.isValid()) {
        t = t.toLocalTime();
        const QTime time = t.time();
        t = QDateTime(t.date(), QTime(time.hour(), time.minute(), time.second()));
        if (t.date().year() < 1 || t.date().year() > 9999)
            return makeError(errc::DataType, QStringLiteral("Der Zeitpunkt für das Feld „%1“ liegt außerhalb der "
                                                            "Jahre 1 bis 9999.")
                                                 .arg(f.name));
    }
    return t;
}

bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

QVariant emptyValue(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Character: return QString(f.width, u' ');
    case FieldType::Numeric:
        return f.readsAsDecimalText() ? QVariant(roundDecimal(u"0", f.decimals)) : QVariant(0.0);
    case FieldType::Integer: return 0;
    case FieldType::Double: return 0.0;
    case FieldType::Logical: return false;
    case FieldType::Date: return QDate();
    case FieldType::DateTime: return QDateTime();
    case FieldType::Memo: return QString();
    case FieldType::MemoBinary: return QByteArray();
    }
    return {};
}

namespace {

// The stored form of a value and, with `held`, what the field then holds:
// the conversions of toStorage() followed by those of fromStorage(), each
// done once. `heldOnly`: the stored form of a text or date is not made where
// the held value does without it (an invalid QVariant answered for it).
Result<QVariant> storageOf(Engine engine, const FieldDef &f, const QVariant &value, QVariant *held,
                           bool heldOnly = false)
{
    // null: NULL where the field accepts it (and for the empty date), the
    // empty value otherwise
    if (isNullValue(value) && value.typeId() != QMetaType::QDate && value.typeId() != QMetaType::QDateTime) {
        if (f.nullable || f.isDateLike()) {
            QVariant stored = nullFor(engine, f);
            if (held)
                *held = fromStorage(engine, f, stored);
            return stored;
        }
        return storageOf(engine, f, emptyValue(f), held, heldOnly);
    }
    if (f.type == FieldType::Character) {
        // a text given is looked at once: its characters counted, a null
        // character refused
        QString other;
        const QString *s = &other;
        qsizetype count = 0;
        if (value.typeId() == QMetaType::QString) {
            s = static_cast<const QString *>(value.constData());
            const char16_t *u = QStringView(*s).utf16();
            const qsizetype units = s->size();
            bool nul = false;
            // the units up to the first null character or surrogate are
            // characters each
            qsizetype i = 0;
            while (i < units && u[i] != 0 && (u[i] < 0xD800 || u[i] > 0xDFFF))
                ++i;
            count = i;
            for (; i < units; ++i, ++count) {
                nul = nul || u[i] == 0;
                if (QChar::isHighSurrogate(u[i]) && i + 1 < units && QChar::isLowSurrogate(u[i + 1]))
                    ++i;
            }
            if (nul)
                return textOf(f, value).error();
        } else {
            auto t = textOf(f, value);
            if (!t)
                return t.error();
            other = std::move(*t);
            count = characterCount(other);
        }
        if (count <= f.width) {
            // the stored text first: `held` may be where the value is
            QVariant stored = heldOnly ? QVariant() : QVariant(nonNullText(trimRight(*s)));
            if (held && count == f.width) {
                *held = QVariant(*s);
            } else if (held) {
                // the characters are counted: the blanks go after the text
                QString padded(s->size() + (f.width - count), Qt::Uninitialized);
                QChar *out = std::copy(s->cbegin(), s->cend(), padded.data());
                std::fill(out, padded.data() + padded.size(), u' ');
                *held = std::move(padded);
            }
            return stored;
        }
        QString stored = nonNullText(storedText(*s, f.width));
        if (held)
            *held = padText(stored, f.width);
        return QVariant(stored);
    }
    if (f.type == FieldType::Date && held && heldOnly) {
        // the date itself (the empty date for a null): what its stored text reads back as
        auto d = dateOf(f, value);
        if (!d)
            return d.error();
        *held = d->isValid() ? QVariant(*d) : QVariant(QDate());
        return QVariant();
    }
    if (f.type == FieldType::Numeric && held && !f.readsAsDecimalText()) {
        if (const auto exact = exactNumber(value, f.decimals); exact && exactFits(*exact, f.decimals, f.width)) {
            *held = exact->value;
            return exactStored(engine, f, *exact);
        }
    }
    auto stored = toStorage(engine, f, value);
    if (stored && held)
        *held = fromStorage(engine, f, *stored);
    return stored;
}

} // namespace

Result<QVariant> toStorage(Engine engine, const FieldDef &f, const QVariant &value, QVariant &held)
{
    return storageOf(engine, f, value, &held);
}

std::optional<double> exactStoredDouble(double x, int width, int decimals)
{
    if (decimals <= 0)
        return std::nullopt;
    const auto exact = exactNumber(QVariant(x), decimals);
    if (!exact || !exactFits(*exact, decimals, width))
        return std::nullopt;
    return exact->value;
}

Result<QVariant> toStorage(Engine engine, const FieldDef &f, const QVariant &value)
{
    // null: NULL where the field accepts it (and for the empty date), the
    // empty value otherwise
    if (isNullValue(value) && value.typeId() != QMetaType::QDate && value.typeId() != QMetaType::QDateTime) {
        if (f.nullable || f.isDateLike())
            return nullFor(engine, f);
        return toStorage(engine, f, emptyValue(f));
    }
    switch (f.type) {
    case FieldType::Character: return storageOf(engine, f, value, nullptr);
    case FieldType::Memo: {
        auto s = textOf(f, value);
        if (!s)
            return s.error();
        return QVariant(nonNullText(*s));
    }
    case FieldType::Numeric: {
        if (const auto exact = exactNumber(value, f.decimals); exact && exactFits(*exact, f.decimals, f.width))
            return exactStored(engine, f, *exact);
        auto text = numericText(f, value);
        if (!text)
            return text.error();
        if (engine == Engine::Postgres)
            return QVariant(*text);
        if (f.decimals == 0) {
            bool ok = false;
            const qlonglong n = text->toLongLong(&ok);
            if (!ok)
                return makeError(errc::NumericOverflow,
                                 QStringLiteral("Die Zahl %1 ist zu groß für das Feld „%2“.").arg(*text, f.name));
            return QVariant(n);
        }
        return QVariant(text->toDouble());
    }
    case FieldType::Integer: {
        if (value.typeId() == QMetaType::Int) // what its rounded text reads back as
            return QVariant(*static_cast<const int *>(value.constData()));
        if (!isNumberType(value.typeId()) && value.typeId() != QMetaType::QString)
            return typeError(f, QStringLiteral("ganze Zahlen"));
        const auto rounded = roundedText(value, 0);
        if (!rounded)
            return notANumber(f, value);
        bool ok = false;
        const qlonglong n = rounded->toLongLong(&ok);
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return makeError(errc::NumericOverflow,
                             QStringLiteral("Die Zahl %1 ist zu groß für das Feld „%2“ (ganze Zahl, 32 Bit).")
                                 .arg(*rounded, f.name));
        return QVariant(int(n));
    }
    case FieldType::Double: {
        if (engine == Engine::Sqlite && value.typeId() == QMetaType::Double) {
            // the shortest text of a double reads back as the very double (-0 as 0)
            const double d = *static_cast<const double *>(value.constData());
            if (!std::isfinite(d))
                return notANumber(f, value);
            return QVariant(d == 0 ? 0.0 : d);
        }
        if (!isNumberType(value.typeId()) && value.typeId() != QMetaType::QString)
            return typeError(f, QStringLiteral("Zahlen"));
        const auto dec = decimalText(value);
        if (!dec)
            return notANumber(f, value);
        if (!std::isfinite(dec->toDouble()))
            return notANumber(f, value);
        if (engine == Engine::Postgres)
            return QVariant(*dec);
        return QVariant(dec->toDouble());
    }
    case FieldType::Logical: {
        if (value.typeId() != QMetaType::Bool && !isNumberType(value.typeId()))
            return typeError(f, QStringLiteral("Wahrheitswerte"));
        const bool b = value.typeId() == QMetaType::Bool ? value.toBool() : value.toDouble() != 0;
        return engine == Engine::Postgres ? QVariant(b) : QVariant(b ? 1 : 0);
    }
    case FieldType::Date: {
        auto d = dateOf(f, value);
        if (!d)
            return d.error();
        return d->isValid() ? QVariant(storedDateText(*d)) : nullFor(engine, f);
    }
    case FieldType::DateTime: {
        auto t = momentOf(f, value);
        if (!t)
            return t.error();
        return t->isValid() ? QVariant(storedMomentText(*t)) : nullFor(engine, f);
    }
    case FieldType::MemoBinary:
        if (value.typeId() != QMetaType::QByteArray)
            return typeError(f, QStringLiteral("Bytes"));
        return value.toByteArray().isNull() ? QVariant(QByteArray("")) : QVariant(value.toByteArray());
    }
    return typeError(f, QStringLiteral("Werte seines Typs"));
}

QVariant fromStorage(Engine engine, const FieldDef &f, const QVariant &stored)
{
    Q_UNUSED(engine);
    if (isNullValue(stored)) {
        if (f.type == FieldType::Date)
            return QDate();
        if (f.type == FieldType::DateTime)
            return QDateTime();
        if (f.nullable)
            return QVariant(programType(f));
        return emptyValue(f);
    }
    switch (f.type) {
    case FieldType::Character: return padText(stored.toString(), f.width);
    case FieldType::Memo: return stored.toString();
    case FieldType::Numeric:
        if (f.readsAsDecimalText()) {
            const auto dec = decimalText(stored);
            return roundDecimal(dec.value_or(QStringLiteral("0")), f.decimals);
        }
        return stored.toDouble();
    case FieldType::Integer: return stored.toInt();
    case FieldType::Double: return stored.toDouble();
    case FieldType::Logical:
        if (stored.typeId() == QMetaType::QString) // PostgreSQL boolean read as text
            return stored.toString() == QLatin1String("t") || stored.toString() == QLatin1String("true");
        return stored.toBool();
    case FieldType::Date:
        if (stored.typeId() == QMetaType::QDate)
            return stored.toDate();
        return storedDate(stored.toString());
    case FieldType::DateTime:
        if (stored.typeId() == QMetaType::QDateTime)
            return stored.toDateTime();
        return storedMoment(stored.toString());
    case FieldType::MemoBinary: return stored.toByteArray();
    }
    return stored;
}

QVariant fromStorage(Engine engine, const FieldDef &f, QVariant &&stored)
{
    if (f.type == FieldType::Character && stored.typeId() == QMetaType::QString && !isNullValue(stored))
        return QVariant(padText(std::move(*static_cast<QString *>(stored.data())), f.width));
    return fromStorage(engine, f, std::as_const(stored));
}

Result<QVariant> normalized(const FieldDef &f, const QVariant &value)
{
    QVariant held;
    auto stored = toStorage(Engine::Postgres, f, value, held);
    if (!stored)
        return stored.error();
    return held;
}

Result<QVariant> toHeld(Engine engine, const FieldDef &f, const QVariant &value, QVariant &held)
{
    return storageOf(engine, f, value, &held, true);
}

bool heldNumberStored(Engine engine, const FieldDef &f, const QVariant &held, QVariant &out)
{
    if (f.type != FieldType::Numeric || f.readsAsDecimalText() || held.typeId() != QMetaType::Double || held.isNull())
        return false;
    const auto exact = exactNumber(held, f.decimals);
    if (!exact)
        return false;
    out = exactStored(engine, f, *exact);
    return true;
}

int heldNumberOnSqlite(const FieldDef &f, const QVariant &held, qint64 &integer, double &real)
{
    // a double's variant is null by its own mark alone (isNull() asks no more)
    if (f.type != FieldType::Numeric || held.typeId() != QMetaType::Double || held.data_ptr().is_null
        || f.readsAsDecimalText())
        return 0;
    const auto exact = exactNumber(held, f.decimals);
    if (!exact)
        return 0;
    if (f.decimals == 0) {
        integer = exact->units;
        return 1;
    }
    real = exact->value;
    return 2;
}

bool storedDateChars(const QDate &d, char16_t (&out)[10])
{
    int y = 0, m = 0, t = 0;
    d.getDate(&y, &m, &t);
    if (y < 1000 || y > 9999)
        return false;
    const char16_t text[10] = {char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),   u'-',
                               char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),
                               u'-',                      char16_t(u'0' + t / 10),
                               char16_t(u'0' + t % 10)};
    std::copy(std::begin(text), std::end(text), out);
    return true;
}

} // namespace vz::db
