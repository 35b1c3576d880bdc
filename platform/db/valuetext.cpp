#include "platform/db/valuetext.h"

#include "platform/core/runden.h"

#include <QLocale>

#include <cmath>

namespace vz::db {

namespace {

// Length in UTF-16 units of the first `n` code points of `text`.
qsizetype unitsOf(QStringView text, qsizetype n)
{
    qsizetype i = 0;
    while (n > 0 && i < text.size()) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            i += 2;
        else
            ++i;
        --n;
    }
    return i;
}

char16_t upperOf(char16_t c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return char16_t(c - 0x20);
    switch (c) {
    case 0xFF: return 0x178;
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    default: return c;
    }
}

char16_t lowerOf(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 0x20) : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return char16_t(c + 0x20);
    switch (c) {
    case 0x178: return 0xFF;
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    default: return c;
    }
}

struct Decimal {
    bool negative = false;
    QString integer;  // digits, no leading zeros except a single "0"
    QString fraction; // digits
};

Decimal splitDecimal(QStringView text)
{
    Decimal d;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        d.negative = text[i] == u'-';
        ++i;
    }
    const qsizetype point = text.indexOf(u'.', i);
    d.integer = (point < 0 ? text.mid(i) : text.mid(i, point - i)).toString();
    d.fraction = point < 0 ? QString() : text.mid(point + 1).toString();
    while (d.integer.size() > 1 && d.integer.front() == u'0')
        d.integer.remove(0, 1);
    if (d.integer.isEmpty())
        d.integer = QStringLiteral("0");
    return d;
}

// Adds one to the decimal digits in `digits` (may grow by one digit).
void increment(QString &digits)
{
    qsizetype i = digits.size() - 1;
    while (i >= 0) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
            --i;
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
    }
    digits.prepend(u'1');
}

bool allZero(QStringView digits)
{
    for (QChar c : digits)
        if (c != u'0')
            return false;
    return true;
}

} // namespace

qsizetype characterCount(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

QString cutText(QStringView text, int n)
{
    return text.left(unitsOf(text, qMax(n, 0))).toString();
}

QString padText(QStringView text, int n)
{
    QString s = cutText(text, n);
    const qsizetype have = characterCount(s);
    if (have < n)
        s += QString(n - have, u' ');
    return s;
}

QString trimRight(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end).toString();
}

QString storedText(QStringView text, int width)
{
    return trimRight(cutText(text, width));
}

QString nonNullText(const QString &text)
{
    return text.isNull() ? QString::fromLatin1("", 0) : text;
}

QString foldUpper(QStringView text)
{
    QString s = text.toString();
    for (QChar &c : s)
        c = QChar(upperOf(c.unicode()));
    return s;
}

QString foldLower(QStringView text)
{
    QString s = text.toString();
    for (QChar &c : s)
        c = QChar(lowerOf(c.unicode()));
    return s;
}

QString foldLowerLetters()
{
    QString s;
    for (char16_t c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)
            s += QChar(c);
    s += QChar(0xFF);
    s += QChar(0x161);
    s += QChar(0x153);
    s += QChar(0x17E);
    return s;
}

QString foldUpperLetters()
{
    return foldUpper(foldLowerLetters());
}

std::optional<QString> decimalText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        if (!std::isfinite(v))
            return std::nullopt;
        QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
        if (s == QLatin1String("-0"))
            s = QStringLiteral("0");
        return s;
    }
    case QMetaType::QString: {
        QString s = value.toString().trimmed();
        if (s.isEmpty())
            return QStringLiteral("0");
        s.replace(u',', u'.');
        qsizetype i = (s.front() == u'-' || s.front() == u'+') ? 1 : 0;
        int digits = 0, points = 0;
        for (; i < s.size(); ++i) {
            if (s[i].isDigit() && s[i].unicode() < 0x80)
                ++digits;
            else if (s[i] == u'.' && ++points == 1)
                continue;
            else
                return std::nullopt;
        }
        if (digits == 0)
            return std::nullopt;
        if (s.front() == u'+')
            s.remove(0, 1);
        return s;
    }
    default:
        return std::nullopt;
    }
}

QString roundDecimal(QStringView decimal, int decimals)
{
    Decimal d = splitDecimal(decimal);
    decimals = qMax(decimals, 0);
    if (d.fraction.size() > decimals) {
        const bool up = d.fraction[decimals] >= u'5';
        QString digits = d.integer + d.fraction.left(decimals);
        if (up)
            increment(digits);
        d.integer = digits.left(digits.size() - decimals);
        d.fraction = digits.right(decimals);
        while (d.integer.size() > 1 && d.integer.front() == u'0')
            d.integer.remove(0, 1);
        if (d.integer.isEmpty())
            d.integer = QStringLiteral("0");
    } else {
        d.fraction += QString(decimals - d.fraction.size(), u'0');
    }
    const bool zero = allZero(d.integer) && allZero(d.fraction);
    QString s = (d.negative && !zero) ? QStringLiteral("-") : QString();
    s += d.integer;
    if (decimals > 0)
        s += u'.' + d.fraction;
    return s;
}

std::optional<QString> roundedText(const QVariant &value, int decimals)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const std::string s = vz::rundenText(value.toDouble(), decimals);
        if (s.empty())
            return std::nullopt;
        return QString::fromStdString(s);
    }
    const auto dec = decimalText(value);
    if (!dec)
        return std::nullopt;
    return roundDecimal(*dec, decimals);
}

bool fitsWidth(QStringView rounded, int width)
{
    qsizetype length = rounded.size();
    const bool leadingZero = rounded.startsWith(u"0.") || rounded.startsWith(u"-0.");
    if (leadingZero && length > width)
        --length;
    return length <= width;
}

QString xStr(const QVariant &number, int width, int decimals)
{
    if (width <= 0)
        return QString();
    const QVariant n = number.isNull() ? QVariant(0) : number;
    for (int d = qMax(decimals, 0); d >= 0; --d) {
        const auto s = roundedText(n, d);
        if (!s)
            break;
        if (s->size() <= width)
            return QString(width - s->size(), u' ') + *s;
    }
    return QString(width, u'*');
}

QString xDtos(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' ');
}

QString xTtoc1(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("yyyyMMddHHmmss")) : QString(14, u' ');
}

namespace {

struct Picture {
    QString functions; // letters after "@"
    QString mask;      // the template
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

QString transformNumber(const QVariant &value, const Picture &p)
{
    const bool leadingZeros = p.functions.contains(u'L');
    const bool zeroBlank = p.functions.contains(u'Z');
    if (p.mask.isEmpty()) {
        const QString decimal = decimalText(value).value_or(QString());
        const Decimal d = splitDecimal(decimal);
        if (zeroBlank && allZero(d.integer) && allZero(d.fraction))
            return QString();
        return decimal;
    }
    const qsizetype point = p.mask.indexOf(u'.');
    const QStringView intMask = point < 0 ? QStringView(p.mask) : QStringView(p.mask).left(point);
    const QStringView fracMask = point < 0 ? QStringView() : QStringView(p.mask).mid(point + 1);
    int fracSlots = 0, intSlots = 0;
    for (QChar c : fracMask)
        fracSlots += isDigitSlot(c) ? 1 : 0;
    for (QChar c : intMask)
        intSlots += isDigitSlot(c) ? 1 : 0;

    const auto rounded = roundedText(value, fracSlots);
    if (!rounded)
        return QString();
    const Decimal d = splitDecimal(*rounded);
    if (zeroBlank && allZero(d.integer) && allZero(d.fraction))
        return QString(p.mask.size(), u' ');
    const QString intDigits = d.integer;
    if (intDigits.size() + (d.negative ? 1 : 0) > intSlots)
        return QString(p.mask.size(), u'*');

    QString out(p.mask.size(), u' ');
    qsizetype next = intDigits.size() - 1; // next digit to place, right to left
    bool signPlaced = !d.negative;
    for (qsizetype i = intMask.size() - 1; i >= 0; --i) {
        const QChar m = intMask[i];
        if (isDigitSlot(m)) {
            if (next >= 0)
                out[i] = intDigits[next--];
            else if (!signPlaced && !leadingZeros) {
                out[i] = u'-';
                signPlaced = true;
            } else
                out[i] = leadingZeros ? u'0' : u' ';
        } else if (m == u',') {
            out[i] = next >= 0 ? u',' : (leadingZeros ? u'0' : u' ');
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
        out[point] = u'.';
        qsizetype f = 0;
        for (qsizetype i = 0; i < fracMask.size(); ++i) {
            const QChar m = fracMask[i];
            out[point + 1 + i] = isDigitSlot(m) ? (f < d.fraction.size() ? d.fraction[f++] : u'0') : m;
        }
    }
    return out;
}

QString transformText(const QString &text, const Picture &p)
{
    const bool upper = p.functions.contains(u'!');
    if (p.mask.isEmpty())
        return upper ? foldUpper(text) : text;
    QString out;
    qsizetype in = 0;
    for (QChar m : p.mask) {
        switch (m.unicode()) {
        case u'!':
        case u'X':
        case u'9':
        case u'#':
        case u'A':
        case u'N':
        case u'Y':
        case u'L': {
            const QString c = in < text.size() ? text.mid(in, 1) : QStringLiteral(" ");
            out += (upper || m == u'!') ? foldUpper(c) : c;
            ++in;
            break;
        }
        default:
            out += m;
            break;
        }
    }
    return out;
}

} // namespace

QString xTransform(const QVariant &value, QStringView picture)
{
    const Picture p = splitPicture(picture);
    switch (value.typeId()) {
    case QMetaType::QString:
        return transformText(value.toString(), p);
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ");
    }
    case QMetaType::QDateTime: {
        const QDateTime t = value.toDateTime();
        return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                           : QStringLiteral("  .  .       :  :  ");
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    default: {
        const QVariant n = value.isNull() ? QVariant(0) : value;
        return decimalText(n) ? transformNumber(n, p) : QString();
    }
    }
}

} // namespace vz::db
