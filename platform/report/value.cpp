/*
 * Builds the typed values of report expressions, turns them into text and reads numbers back from
 * text. The factories set a type tag and the member that belongs to it; comparison, isEmpty and
 * the text functions then switch on that tag. Plain number display rounds through roundedDigits
 * and joinDigits, while STR and number templates hand the xbild functions a callback that rounds
 * on request. Nothing here keeps state between calls.
 */
#include "platform/report/value.h"

#include "platform/core/runden.h"
#include "platform/core/xbild.h"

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
    // A negative count means that the decimals are unknown; numberText tests for exactly that.
    v.m_decimals = decimals;
    return v;
}

Value Value::date(QDate date)
{
    Value v;
    v.m_type = ValueType::Date;
    // Every invalid date is stored as the default QDate, so there is one form of the empty date.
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
        // empty() leaves a number's decimals at -1, so the requested count is put back: a null
        // with 2 decimals shows as "0,00", not as "0".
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
        // A variant that does not convert becomes 0 but keeps its decimals, just as a null does.
        return number(ok ? n : 0, decimals);
    }
    case ValueType::Date:
        // The time of day is dropped; the day is the one in the moment's own time zone.
        if (variant.typeId() == QMetaType::QDateTime)
            return date(variant.toDateTime().date());
        return date(variant.toDate());
    case ValueType::DateTime:
        // A plain date becomes midnight, local time, at the start of that day.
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
        // Only these four characters count as blank. A no-break space makes the text non-empty,
        // while a text of length zero skips the loop and is empty.
        for (QChar c : m_text)
            if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
                return false;
        return true;
    // The stored number counts, not the one shown: 0.001 with 2 decimals displays as "0,00" but is
    // not empty.
    case ValueType::Number: return m_number == 0;
    case ValueType::Date: return !m_date.isValid();
    case ValueType::DateTime: return !m_moment.isValid();
    case ValueType::Logical: return !m_logical;
    }
    return true;
}

bool Value::operator==(const Value &other) const
{
    // There is no conversion between types: the text "1" never equals the number 1.
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case ValueType::Text: return m_text == other.m_text;
    // Exact comparison that ignores the decimals: 1.5 shown with one decimal equals 1.5 shown with
    // two. NaN equals nothing, itself included.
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
    // Rounding comes before the split so that a carry reaches the whole part: 9.996 with 2
    // decimals gives "10" and "00". The view below points into this string, which must therefore
    // outlive it.
    const QString t = QString::fromStdString(vz::rundenText(number, decimals));
    Digits d;
    QStringView v(t);
    if (v.startsWith(u'-')) {
        d.negative = true;
        v = v.mid(1);
    }
    // No point is found when no decimals were asked for; the fraction then stays empty and
    // joinDigits writes no point either.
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
    // Infinity and NaN have no digits to split, so they must leave before any rounding.
    if (!std::isfinite(number))
        return QString(10, u'*');
    if (decimals >= 0)
        return joinDigits(roundedDigits(number, decimals), format.point);
    // Decimals unknown: all that are needed, up to ten.
    Digits d = roundedDigits(number, 10);
    // The ten places are only an upper limit: 2.5 arrives with the fraction "5000000000" and is
    // cut back to "5", and a whole number loses its fraction entirely.
    while (d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    // A tiny negative number can round to nothing but zeros; clearing the sign keeps it from
    // showing as "-0".
    if (d.whole == QLatin1String("0") && d.fraction.isEmpty())
        d.negative = false;
    return joinDigits(d, format.point);
}

vz::XbildFormat xbildFormat(const NumberFormat &format)
{
    vz::XbildFormat f;
    f.point = format.point;
    f.separator = format.separator;
    f.bareFraction = true;
    f.logicalSlots = false;
    // Pictures get the same case mapping as UPPER(), which never changes the length of a text.
    f.upper = &upperText;
    return f;
}

// T wins when both letters are given. B drops only leading spaces, whereas trimmed() removes every
// kind of white space at both ends.
QString trimmedBy(QString text, const vz::XbildPicture &p)
{
    if (p.has(u'T'))
        return text.trimmed();
    if (p.has(u'B')) {
        qsizetype i = 0;
        while (i < text.size() && text.at(i) == u' ')
            ++i;
        return text.mid(i);
    }
    return text;
}

QString transformNumber(double number, int decimals, const vz::XbildPicture &p, const NumberFormat &format)
{
    // Without a template xbildNumber is not called, so Z has to be handled here. It tests the
    // unrounded number: 0.001 with 2 decimals still shows as "0,00".
    if (p.mask.isEmpty()) {
        if (p.has(u'Z') && number == 0)
            return QString();
        return trimmedBy(numberText(number, decimals, format), p);
    }
    // With a template the value's own decimals play no part; the picture code passes the count it
    // wants to the callback.
    return trimmedBy(vz::xbildNumber([number](int d) { return vz::xbildRounded(number, d); }, p,
                                     xbildFormat(format)),
                     p);
}

} // namespace

QString dtocText(const QDate &date)
{
    return vz::xbildDate(date);
}

QString dtosText(const QDate &date)
{
    return vz::xbildDtos(date);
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
        return vz::xbildDateTime(value.toDateTime());
    case ValueType::Logical:
        return value.toLogical() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    }
    return {};
}

QString strText(double number, int width, int decimals, const NumberFormat &format)
{
    // The callback rounds from the original number each time, so trying fewer decimals never
    // rounds twice: 2.446 gives 2.4 at one decimal, while going through 2.45 would give 2.5.
    return vz::xbildStr([number](int d) { return vz::xbildRounded(number, d); }, width, decimals,
                        xbildFormat(format));
}

QString transformText(const Value &value, QStringView picture, const NumberFormat &format)
{
    const vz::XbildPicture p = vz::splitXbild(picture);
    switch (value.type()) {
    case ValueType::Text:
        // Trimming follows the template, so blanks that the template itself produced are dropped
        // too.
        return trimmedBy(vz::xbildText(value.toText(), p, xbildFormat(format)), p);
    case ValueType::Number:
        return transformNumber(value.toNumber(), value.decimals(), p, format);
    default:
        // Dates, moments and logicals ignore the template; only the letters B and T have an effect
        // on them.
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
    // The thousands separator is not skipped but ends the number, as a second point does: in the
    // default format "1.234,56" gives 1 and "1,2,3" gives 1.2.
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
    // A lone sign or point holds no digit and counts as 0.
    if (!digits)
        return 0;
    bool ok = false;
    const double n = c.toDouble(&ok);
    // Digits that overflow a double fail the conversion and also give 0.
    return ok ? n : 0;
}

QString upperText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // Each UTF-16 unit is mapped by itself, so surrogate halves pass through unchanged.
    for (QChar c : text)
        out += c.toUpper();
    return out;
}

QString lowerText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // The mapping does not depend on the locale, so results are the same on every machine's
    // language setting.
    for (QChar c : text)
        out += c.toLower();
    return out;
}

} // namespace vz::report
