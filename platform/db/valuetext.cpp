/*
 * Turns texts, numbers and moments into the exact character forms that fields hold, that columns
 * store and that programs print. Widths count code points while QString counts UTF-16 units, so
 * cutting and padding first translate one into the other, and a surrogate pair is never split.
 * Numbers go through decimal text: decimalText() validates and spells a value, roundDecimal()
 * rounds that spelling, and fitsWidth() judges the result. The printing functions at the end feed
 * these results to the vz::xbild helpers. No function keeps state between calls.
 */
#include "platform/db/valuetext.h"
#include "platform/db/storedform.h"

#include "platform/core/xbild.h"

#include <QLocale>
#include <QStringDecoder>

#include <cmath>
#include <cstring>

namespace vz::db {

namespace {

// Length in UTF-16 units of the first `n` code points of `text`.
qsizetype unitsOf(QStringView text, qsizetype n)
{
    // An unpaired surrogate counts as one character, exactly as in characterCount(); padText()
    // relies on both counting alike. A text shorter than `n` gives its full size, and `n` of 0 or
    // less gives 0.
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

// Maps one unit to one unit, so folding never changes a text's length. 0xF7 is the division sign
// amid the Latin-1 letters and stays; so does 0xDF (ß), which has no single-unit partner here.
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

// The inverse of upperOf(), pair for pair, with 0xD7 (the multiplication sign) left alone. A
// letter added to one table belongs in the other and in foldLowerLetters().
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
    // Reached only when every digit was a 9 and is now 0: "99" became "00" and ends as "100".
    digits.prepend(u'1');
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

// `have` falls short of `n` only when the whole text was taken, so blanks never follow a cut. The
// blanks are added to the units, not the characters: one surrogate pair padded to 3 gives 2 + (3 -
// 1) = 4 units.
QString padText(QStringView text, int n)
{
    n = qMax(n, 0);
    const qsizetype units = unitsOf(text, n);
    const qsizetype have = characterCount(text.left(units));
    QString s;
    s.reserve(units + qMax<qsizetype>(n - have, 0));
    s.append(text.left(units));
    if (have < n)
        s.resize(units + (n - have), u' ');
    return s;
}

QString padText(QString &&text, int n)
{
    n = qMax(n, 0);
    const qsizetype units = unitsOf(text, n);
    const qsizetype have = characterCount(QStringView(text).left(units));
    text.truncate(units);
    if (have < n)
        text.resize(units + (n - have), u' ');
    // `text` is a named reference, so the move is what hands its buffer to the result; the
    // caller's string must not be read for its old value afterwards.
    return std::move(text);
}

QString padUtf8(QByteArrayView utf8, int n)
{
    // UTF-8 gives at most one UTF-16 unit per byte: the buffer takes the text
    // and the blanks
    QString s(qMax<qsizetype>(utf8.size(), qMax(n, 0)), Qt::Uninitialized);
    QChar *out = s.data();
    qsizetype units = 0;
    // Bytes below 0x80 are characters of their own and are widened directly; the decoder is needed
    // only from the first other byte on.
    while (units < utf8.size() && uchar(utf8[units]) < 0x80) {
        out[units] = QChar(uchar(utf8[units]));
        ++units;
    }
    if (units == utf8.size()) {
        // ASCII only: a character per unit, cut or padded in place
        n = qMax(n, 0);
        for (qsizetype i = units; i < n; ++i)
            out[i] = u' ';
        s.truncate(n);
        return s;
    }
    // the rest as QString::fromUtf8 reads it: a byte-order mark dropped at
    // the start only
    QStringDecoder decoder(QStringConverter::Utf8, units == 0 ? QStringConverter::Flag::Stateless
                                                              : QStringConverter::Flag::Stateless
                                                                    | QStringConverter::Flag::ConvertInitialBom);
    // appendToBuffer() returns the end of what it wrote, so the difference from `out` counts the
    // ASCII prefix too. From here units and characters may differ, which is why padText() does the
    // counting.
    units = decoder.appendToBuffer(out + units, utf8.sliced(units)) - out;
    s.truncate(units);
    return padText(std::move(s), n);
}

qsizetype withoutTrailingBlanks(QStringView text)
{
    // four blanks at a time: a padded field is mostly blanks
    constexpr quint64 kFourBlanks = 0x0020002000200020ULL;
    const char16_t *u = text.utf16();
    qsizetype end = text.size();
    for (quint64 w = 0; end >= 4; end -= 4) {
        // memcpy reads the four units without asking for 8-byte alignment. All four are the same,
        // so the constant holds in either byte order.
        std::memcpy(&w, u + end - 4, sizeof w);
        if (w != kFourBlanks)
            break;
    }
    // At most three blanks are left here. "ab" with ten blanks goes 12, 8, 4, stops at the block
    // "ab  ", and this loop brings it to 2. A text of blanks gives 0.
    while (end > 0 && u[end - 1] == u' ')
        --end;
    return end;
}

QString trimRight(QStringView text)
{
    return text.left(withoutTrailingBlanks(text)).toString();
}

QString trimRight(const QString &text)
{
    const qsizetype end = withoutTrailingBlanks(text);
    // With nothing to trim, the string itself is returned and shares its data instead of being
    // copied.
    return end == text.size() ? text : text.left(end);
}

// Cutting comes before trimming, because the cut can expose blanks: "ab  cd" at width 4 becomes
// "ab  " and then "ab".
QString storedText(QStringView text, int width)
{
    const QStringView cut = text.left(unitsOf(text, qMax(width, 0)));
    return cut.left(withoutTrailingBlanks(cut)).toString();
}

QString nonNullText(const QString &text)
{
    // An empty and a null QString compare equal, but isNull() tells them apart; toStorage() passes
    // its texts through here so that an empty one is not null.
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

// The letters outside ASCII that upperOf() changes, in a fixed order. foldUpperLetters() folds
// this very string, so the letters at equal positions in the two results are partners.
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

// Gives plain digits with a point and no exponent, or none for a value that is no number. The text
// is neither rounded nor padded.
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
        // A blank text counts as zero, not as an error.
        if (s.isEmpty())
            return QStringLiteral("0");
        // Comma and point both serve as the decimal point, and only one may occur: "1,5" gives
        // "1.5", while "1.234,5" is refused.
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
    vz::XbildDigits d = vz::xbildDigits(decimal);
    decimals = qMax(decimals, 0);
    if (d.fraction.size() > decimals) {
        // Only the first dropped digit decides, and the sign is kept apart, so halves go away from
        // zero. 9.995 at 2 decimals: the digits "999" grow to "1000", which splits into "10" and
        // "00".
        const bool up = d.fraction[decimals] >= u'5';
        QString digits = d.whole + d.fraction.left(decimals);
        if (up)
            increment(digits);
        d.whole = digits.left(digits.size() - decimals);
        d.fraction = digits.right(decimals);
        while (d.whole.size() > 1 && d.whole.front() == u'0')
            d.whole.remove(0, 1);
        if (d.whole.isEmpty())
            d.whole = QStringLiteral("0");
    } else {
        d.fraction += QString(decimals - d.fraction.size(), u'0');
    }
    // Tested after rounding, so that -0.004 at 2 decimals gives "0.00" without a sign.
    const bool zero = d.isZero();
    QString s = (d.negative && !zero) ? QStringLiteral("-") : QString();
    s += d.whole;
    if (decimals > 0)
        s += u'.' + d.fraction;
    return s;
}

std::optional<QString> roundedText(const QVariant &value, int decimals)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        return vz::xbildRounded(value.toDouble(), decimals);
    }
    const auto dec = decimalText(value);
    if (!dec)
        return std::nullopt;
    return roundDecimal(*dec, decimals);
}

// The zero before the point may be dropped to make a number fit: "0.50" passes at width 3.
// exactFits() applies the same rule to unwritten numbers, so the two must change together.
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
    const QVariant n = number.isNull() ? QVariant(0) : number;
    // The callback rounds from the original number for whatever decimals are asked, never from an
    // already rounded text.
    return vz::xbildStr([&](int d) { return roundedText(n, d); }, width, decimals);
}

QString xDtos(const QDate &date)
{
    return vz::xbildDtos(date);
}

QString xTtoc1(const QDateTime &moment)
{
    // An invalid moment gives 14 blanks, the length of a written one.
    return moment.isValid() ? moment.toString(QStringLiteral("yyyyMMddHHmmss")) : QString(14, u' ');
}

QString xTransform(const QVariant &value, QStringView picture)
{
    const vz::XbildPicture p = vz::splitXbild(picture);
    switch (value.typeId()) {
    case QMetaType::QString: {
        vz::XbildFormat format;
        format.upper = &foldUpper;
        return vz::xbildText(value.toString(), p, format);
    }
    case QMetaType::QDate:
        return vz::xbildDate(value.toDate());
    case QMetaType::QDateTime:
        return vz::xbildDateTime(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    default: {
        // An invalid variant lands here and prints as 0; a value that is no number gives an empty
        // text before any mask is applied.
        const QVariant n = value.isNull() ? QVariant(0) : value;
        const auto decimal = decimalText(n);
        if (!decimal)
            return QString();
        if (!p.mask.isEmpty())
            return vz::xbildNumber([&](int d) { return roundedText(n, d); }, p);
        if (p.has(u'Z') && vz::xbildDigits(*decimal).isZero())
            return QString();
        return *decimal;
    }
    }
}

} // namespace vz::db
