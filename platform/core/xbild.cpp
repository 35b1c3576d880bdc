#include "platform/core/xbild.h"

#include "platform/core/runden.h"

namespace vz {

namespace {

bool allZero(QStringView digits)
{
    for (QChar c : digits)
        if (c != u'0')
            return false;
    return true;
}

bool isDigitSlot(QChar c)
{
    return c == u'9' || c == u'#';
}

QString upperOf(QStringView text, const XbildFormat &format)
{
    if (format.upper)
        return format.upper(text);
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += c.toUpper();
    return out;
}

} // namespace

XbildDigits xbildDigits(QStringView text)
{
    XbildDigits d;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        d.negative = text.front() == u'-';
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(u'.');
    d.whole = (point < 0 ? text : text.left(point)).toString();
    d.fraction = point < 0 ? QString() : text.mid(point + 1).toString();
    while (d.whole.size() > 1 && d.whole.front() == u'0')
        d.whole.remove(0, 1);
    if (d.whole.isEmpty())
        d.whole = QStringLiteral("0");
    return d;
}

bool XbildDigits::isZero() const
{
    return allZero(whole) && allZero(fraction);
}

XbildPicture splitXbild(QStringView picture)
{
    XbildPicture p;
    if (picture.startsWith(u'@')) {
        const qsizetype blank = picture.indexOf(u' ');
        p.functions = (blank < 0 ? picture.mid(1) : picture.mid(1, blank - 1)).toString().toUpper();
        p.mask = blank < 0 ? QString() : picture.mid(blank + 1).toString();
    } else {
        p.mask = picture.toString();
    }
    return p;
}

std::optional<QString> xbildRounded(double number, int decimals)
{
    const std::string s = vz::rundenText(number, decimals);
    if (s.empty())
        return std::nullopt;
    return QString::fromStdString(s);
}

QString xbildStr(const XbildRounding &rounded, int width, int decimals, const XbildFormat &format)
{
    if (width <= 0)
        return QString();
    // A text with d > 0 decimals needs at least d + 2 characters ("0.5"), so
    // the first that can fit has at most width - 2 (a huge count of
    // decimals costs nothing).
    for (int d = qMax(qMin(decimals, width - 2), 0); d >= 0; --d) {
        auto s = rounded(d);
        if (!s)
            break;
        if (s->size() <= width) {
            s->replace(u'.', format.point);
            return QString(width - s->size(), u' ') + *s;
        }
    }
    return QString(width, u'*');
}

XbildNumberMask::XbildNumberMask(const XbildPicture &p)
    : mask(p.mask), point(p.mask.indexOf(u'.')), leadingZeros(p.has(u'L')), zeroBlank(p.has(u'Z'))
{
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (isDigitSlot(mask[i]))
            ++(point < 0 || i < point ? intSlots : fracSlots);
}

QString xbildNumber(const XbildRounding &rounded, const XbildPicture &p, const XbildFormat &format)
{
    return xbildNumber(rounded, XbildNumberMask(p), format);
}

QString xbildNumber(double number, const XbildNumberMask &mask, const XbildFormat &format)
{
    return xbildNumber([number](int d) { return xbildRounded(number, d); }, mask, format);
}

QString xbildNumber(const XbildRounding &rounded, const XbildNumberMask &p, const XbildFormat &format)
{
    const bool leadingZeros = p.leadingZeros;
    const bool zeroBlank = p.zeroBlank;
    const qsizetype point = p.point;
    const QStringView intMask = point < 0 ? QStringView(p.mask) : QStringView(p.mask).left(point);
    const QStringView fracMask = point < 0 ? QStringView() : QStringView(p.mask).mid(point + 1);
    const int intSlots = p.intSlots, fracSlots = p.fracSlots;

    const auto text = rounded(fracSlots);
    if (!text)
        return QString(p.mask.size(), u'*');
    XbildDigits d = xbildDigits(*text);
    if (zeroBlank && d.isZero())
        return QString(p.mask.size(), u' ');
    if (format.bareFraction && d.whole == QLatin1String("0") && intSlots == 0)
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
            if (next >= 0) {
                out[i] = format.separator;
            } else if (!signPlaced && !leadingZeros) {
                // The sign stands right before the first digit, also where
                // the separator before it is not shown ("-125,40", never
                // "- 125,40").
                out[i] = u'-';
                signPlaced = true;
            } else {
                out[i] = leadingZeros ? u'0' : u' ';
            }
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
    return out;
}

QString xbildText(const QString &text, const XbildPicture &p, const XbildFormat &format)
{
    const bool upper = p.has(u'!');
    if (p.mask.isEmpty())
        return upper ? upperOf(text, format) : text;
    QString out;
    qsizetype in = 0;
    for (QChar m : p.mask) {
        bool slot = false;
        switch (m.unicode()) {
        case u'!':
        case u'X':
        case u'9':
        case u'#':
        case u'A':
        case u'N':
            slot = true;
            break;
        case u'Y':
        case u'L':
            slot = format.logicalSlots;
            break;
        default:
            break;
        }
        if (!slot) {
            out += m;
            continue;
        }
        const QString c = in < text.size() ? text.mid(in, 1) : QStringLiteral(" ");
        out += (upper || m == u'!') ? upperOf(c, format) : c;
        ++in;
    }
    return out;
}

namespace {

// The digits of a date of the years 1 to 9999 as `format` ('d', 'M', 'y'
// stand for the day's two, the month's two and the year's four digits, every
// other character as written), without parsing a format per call; nothing for
// other dates.
std::optional<QString> datumsziffern(const QDate &date, const char *format)
{
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 1 || y > 9999)
        return std::nullopt;
    QString out;
    out.reserve(qsizetype(qstrlen(format)));
    int tage = 0, monate = 0, jahre = 0;
    for (const char *f = format; *f; ++f) {
        switch (*f) {
        case 'd':
            out += QChar(u'0' + (tage++ == 0 ? d / 10 : d % 10));
            break;
        case 'M':
            out += QChar(u'0' + (monate++ == 0 ? m / 10 : m % 10));
            break;
        case 'y': {
            static const int teiler[] = {1000, 100, 10, 1};
            out += QChar(u'0' + y / teiler[jahre++] % 10);
            break;
        }
        default:
            out += QLatin1Char(*f);
        }
    }
    return out;
}

} // namespace

QString xbildDate(const QDate &date)
{
    if (!date.isValid())
        return QStringLiteral("  .  .    ");
    if (auto s = datumsziffern(date, "dd.MM.yyyy"))
        return *std::move(s);
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString xbildDateTime(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                            : QStringLiteral("  .  .       :  :  ");
}

QString xbildDtos(const QDate &date)
{
    if (!date.isValid())
        return QString(8, u' ');
    if (auto s = datumsziffern(date, "yyyyMMdd"))
        return *std::move(s);
    return date.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace vz
