#include "platform/report/value.h"

#include "platform/core/runden.h"

#include <cmath>

namespace vz::report {

QString typeName(ValueType type)
{
    switch (type) {
    case ValueType::Text: return QStringLiteral("Text");
    case ValueType::Number: return QStringLiteral("Zahl");
    case ValueType::Date: return QStringLiteral("Datum");
    case ValueType::DateTime: return QStringLiteral("Datum mit Uhrzeit");
    case ValueType::Logical: return QStringLiteral("Wahrheitswert");
    }
    return {};
}

Value Value::text(QString text)
{
    Value v;
    v.m_text = std::move(text);
    return v;
}

Value Value::number(double number, int decimals)
{
    Value v;
    v.m_type = ValueType::Number;
    v.m_number = number;
    v.m_decimals = decimals;
    return v;
}

Value Value::date(QDate date)
{
    Value v;
    v.m_type = ValueType::Date;
    v.m_date = date.isValid() ? date : QDate();
    return v;
}

Value Value::dateTime(QDateTime moment)
{
    Value v;
    v.m_type = ValueType::DateTime;
    v.m_moment = moment.isValid() ? moment : QDateTime();
    return v;
}

Value Value::logical(bool value)
{
    Value v;
    v.m_type = ValueType::Logical;
    v.m_logical = value;
    return v;
}

Value Value::empty(ValueType type)
{
    switch (type) {
    case ValueType::Text: return Value();
    case ValueType::Number: return number(0);
    case ValueType::Date: return date(QDate());
    case ValueType::DateTime: return dateTime(QDateTime());
    case ValueType::Logical: return logical(false);
    }
    return Value();
}

Value Value::fromVariant(const QVariant &variant, ValueType type, int decimals)
{
    if (variant.isNull() || !variant.isValid()) {
        Value v = empty(type);
        if (type == ValueType::Number)
            v.m_decimals = decimals;
        return v;
    }
    switch (type) {
    case ValueType::Text:
        return text(variant.toString());
    case ValueType::Number: {
        bool ok = false;
        const double n = variant.toDouble(&ok);
        return number(ok ? n : 0, decimals);
    }
    case ValueType::Date:
        if (variant.typeId() == QMetaType::QDateTime)
            return date(variant.toDateTime().date());
        return date(variant.toDate());
    case ValueType::DateTime:
        if (variant.typeId() == QMetaType::QDate)
            return dateTime(QDateTime(variant.toDate(), QTime(0, 0)));
        return dateTime(variant.toDateTime());
    case ValueType::Logical:
        return logical(variant.toBool());
    }
    return Value();
}

bool Value::isEmpty() const
{
    switch (m_type) {
    case ValueType::Text:
        for (QChar c : m_text)
            if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
                return false;
        return true;
    case ValueType::Number: return m_number == 0;
    case ValueType::Date: return !m_date.isValid();
    case ValueType::DateTime: return !m_moment.isValid();
    case ValueType::Logical: return !m_logical;
    }
    return true;
}

bool Value::operator==(const Value &other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case ValueType::Text: return m_text == other.m_text;
    case ValueType::Number: return m_number == other.m_number;
    case ValueType::Date: return m_date == other.m_date;
    case ValueType::DateTime: return m_moment == other.m_moment;
    case ValueType::Logical: return m_logical == other.m_logical;
    }
    return false;
}

namespace {

struct Digits {
    bool negative = false;
    QString whole;    // at least one digit
    QString fraction; // exactly the decimals asked for
};

// `number` rounded half away from zero to `decimals` places, as digits.
Digits roundedDigits(double number, int decimals)
{
    const QString t = QString::fromStdString(vz::rundenText(number, decimals));
    Digits d;
    QStringView v(t);
    if (v.startsWith(u'-')) {
        d.negative = true;
        v = v.mid(1);
    }
    const qsizetype point = v.indexOf(u'.');
    d.whole = (point < 0 ? v : v.left(point)).toString();
    d.fraction = point < 0 ? QString() : v.mid(point + 1).toString();
    if (d.whole.isEmpty())
        d.whole = QStringLiteral("0");
    return d;
}

QString joinDigits(const Digits &d, QChar point)
{
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += d.whole;
    if (!d.fraction.isEmpty())
        out += point + d.fraction;
    return out;
}

QString numberText(double number, int decimals, const NumberFormat &format)
{
    if (!std::isfinite(number))
        return QString(10, u'*');
    if (decimals >= 0)
        return joinDigits(roundedDigits(number, decimals), format.point);
    // Decimals unknown: all that are needed, up to ten.
    Digits d = roundedDigits(number, 10);
    while (d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    if (d.whole == QLatin1String("0") && d.fraction.isEmpty())
        d.negative = false;
    return joinDigits(d, format.point);
}

struct Picture {
    QString functions; // upper-cased letters after "@"
    QString mask;
};

Picture splitPicture(QStringView picture)
{
    Picture p;
    if (picture.startsWith(u'@')) {
        const qsizetype blank = picture.indexOf(u' ');
        p.functions = (blank < 0 ? picture.mid(1) : picture.mid(1, blank - 1)).toString().toUpper();
        p.mask = blank < 0 ? QString() : picture.mid(blank + 1).toString();
    } else {
        p.mask = picture.toString();
    }
    return p;
}

bool isDigitSlot(QChar c)
{
    return c == u'9' || c == u'#';
}

QString trimmedBy(QString text, const Picture &p)
{
    if (p.functions.contains(u'T'))
        return text.trimmed();
    if (p.functions.contains(u'B')) {
        qsizetype i = 0;
        while (i < text.size() && text.at(i) == u' ')
            ++i;
        return text.mid(i);
    }
    return text;
}

QString transformNumber(double number, int decimals, const Picture &p, const NumberFormat &format)
{
    const bool leadingZeros = p.functions.contains(u'L');
    const bool zeroBlank = p.functions.contains(u'Z');
    if (p.mask.isEmpty()) {
        if (zeroBlank && number == 0)
            return QString();
        return trimmedBy(numberText(number, decimals, format), p);
    }
    if (!std::isfinite(number))
        return QString(p.mask.size(), u'*');

    const qsizetype point = p.mask.indexOf(u'.');
    const QStringView intMask = point < 0 ? QStringView(p.mask) : QStringView(p.mask).left(point);
    const QStringView fracMask = point < 0 ? QStringView() : QStringView(p.mask).mid(point + 1);
    int intSlots = 0, fracSlots = 0;
    for (QChar c : intMask)
        intSlots += isDigitSlot(c) ? 1 : 0;
    for (QChar c : fracMask)
        fracSlots += isDigitSlot(c) ? 1 : 0;

    Digits d = roundedDigits(number, fracSlots);
    bool zero = d.whole == QLatin1String("0");
    for (QChar c : d.fraction)
        zero = zero && c == u'0';
    if (zeroBlank && zero)
        return trimmedBy(QString(p.mask.size(), u' '), p);
    if (d.whole == QLatin1String("0") && intSlots == 0)
        d.whole.clear(); // ".99": no place for the 0 before the point
    if (d.whole.size() + (d.negative ? 1 : 0) > intSlots)
        return QString(p.mask.size(), u'*');

    QString out(p.mask.size(), u' ');
    qsizetype next = d.whole.size() - 1; // the next digit to place, right to left
    bool signPlaced = !d.negative;
    for (qsizetype i = intMask.size() - 1; i >= 0; --i) {
        const QChar m = intMask[i];
        if (isDigitSlot(m)) {
            if (next >= 0)
                out[i] = d.whole[next--];
            else if (!signPlaced && !leadingZeros) {
                out[i] = u'-';
                signPlaced = true;
            } else
                out[i] = leadingZeros ? u'0' : u' ';
        } else if (m == u',') {
            out[i] = next >= 0 ? format.separator : (leadingZeros ? u'0' : u' ');
        } else {
            out[i] = m;
        }
    }
    if (!signPlaced) // leading zeros: the sign takes the first digit place
        for (qsizetype i = 0; i < intMask.size(); ++i)
            if (isDigitSlot(intMask[i])) {
                out[i] = u'-';
                break;
            }
    if (point >= 0) {
        out[point] = format.point;
        qsizetype f = 0;
        for (qsizetype i = 0; i < fracMask.size(); ++i) {
            const QChar m = fracMask[i];
            if (isDigitSlot(m))
                out[point + 1 + i] = f < d.fraction.size() ? d.fraction[f++] : u'0';
            else if (m == u',')
                out[point + 1 + i] = format.separator;
            else
                out[point + 1 + i] = m;
        }
    }
    return trimmedBy(out, p);
}

QString transformString(const QString &text, const Picture &p)
{
    const bool upper = p.functions.contains(u'!');
    if (p.mask.isEmpty())
        return trimmedBy(upper ? upperText(text) : text, p);
    QString out;
    qsizetype in = 0;
    for (QChar m : p.mask) {
        switch (m.unicode()) {
        case u'!':
        case u'X':
        case u'9':
        case u'#':
        case u'A':
        case u'N': {
            const QChar c = in < text.size() ? text.at(in) : u' ';
            out += (upper || m == u'!') ? c.toUpper() : c;
            ++in;
            break;
        }
        default:
            out += m;
            break;
        }
    }
    return trimmedBy(out, p);
}

} // namespace

QString dtocText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ");
}

QString dtosText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' ');
}

QString displayText(const Value &value, const NumberFormat &format)
{
    switch (value.type()) {
    case ValueType::Text:
        return value.toText();
    case ValueType::Number:
        return numberText(value.toNumber(), value.decimals(), format);
    case ValueType::Date:
        return dtocText(value.toDate());
    case ValueType::DateTime:
        return value.toDateTime().isValid()
                   ? value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                   : QStringLiteral("  .  .       :  :  ");
    case ValueType::Logical:
        return value.toLogical() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    }
    return {};
}

QString strText(double number, int width, int decimals, const NumberFormat &format)
{
    if (width <= 0)
        return QString();
    if (!std::isfinite(number))
        return QString(width, u'*');
    for (int d = qMax(decimals, 0);; --d) {
        const QString t = joinDigits(roundedDigits(number, d), format.point);
        if (t.size() <= width)
            return t.rightJustified(width, u' ');
        if (d == 0)
            return QString(width, u'*');
    }
}

QString transformText(const Value &value, QStringView picture, const NumberFormat &format)
{
    const Picture p = splitPicture(picture);
    switch (value.type()) {
    case ValueType::Text:
        return transformString(value.toText(), p);
    case ValueType::Number:
        return transformNumber(value.toNumber(), value.decimals(), p, format);
    default:
        return trimmedBy(displayText(value, format), p);
    }
}

double valNumber(QStringView text, const NumberFormat &format)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString c;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        c += text[i++];
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch >= u'0' && ch <= u'9') {
            c += ch;
            digits = true;
        } else if (ch == format.point && !point) {
            c += u'.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double n = c.toDouble(&ok);
    return ok ? n : 0;
}

QString upperText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += c.toUpper();
    return out;
}

QString lowerText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += c.toLower();
    return out;
}

} // namespace vz::report
