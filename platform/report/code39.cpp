#include "platform/report/code39.h"

namespace vz::report {

namespace {

struct Zeichen {
    char16_t zeichen;
    const char *muster; // nine elements, '1' wide
};

// The character table of Code 39.
constexpr Zeichen kTabelle[] = {
    {u'0', "000110100"}, {u'1', "100100001"}, {u'2', "001100001"}, {u'3', "101100000"}, {u'4', "000110001"},
    {u'5', "100110000"}, {u'6', "001110000"}, {u'7', "000100101"}, {u'8', "100100100"}, {u'9', "001100100"},
    {u'A', "100001001"}, {u'B', "001001001"}, {u'C', "101001000"}, {u'D', "000011001"}, {u'E', "100011000"},
    {u'F', "001011000"}, {u'G', "000001101"}, {u'H', "100001100"}, {u'I', "001001100"}, {u'J', "000011100"},
    {u'K', "100000011"}, {u'L', "001000011"}, {u'M', "101000010"}, {u'N', "000010011"}, {u'O', "100010010"},
    {u'P', "001010010"}, {u'Q', "000000111"}, {u'R', "100000110"}, {u'S', "001000110"}, {u'T', "000010110"},
    {u'U', "110000001"}, {u'V', "011000001"}, {u'W', "111000000"}, {u'X', "010010001"}, {u'Y', "110010000"},
    {u'Z', "011010000"}, {u'-', "010000101"}, {u'.', "110000100"}, {u' ', "011000100"}, {u'$', "010101000"},
    {u'/', "010100010"}, {u'+', "010001010"}, {u'%', "000101010"}, {u'*', "010010100"},
};

std::optional<QList<bool>> elemente(QChar c)
{
    for (const Zeichen &z : kTabelle)
        if (c == QChar(z.zeichen)) {
            QList<bool> e;
            for (const char *p = z.muster; *p; ++p)
                e.append(*p == '1');
            return e;
        }
    return std::nullopt;
}

} // namespace

std::optional<QList<bool>> code39Elements(QChar c)
{
    if (c == u'*')
        return std::nullopt;
    return elemente(c);
}

std::optional<QString> code39Text(const QString &text)
{
    QString t = text.trimmed();
    if (t.size() >= 2 && t.startsWith(u'*') && t.endsWith(u'*'))
        t = t.mid(1, t.size() - 2);
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (!code39Elements(c))
            return std::nullopt;
    return t;
}

double code39Width(int characters, double ratio)
{
    // each character: six narrow and three wide elements; a narrow gap between
    return (characters + 2) * (6 + 3 * ratio) + (characters + 1);
}

QList<Code39Bar> code39Bars(const QString &text, double ratio)
{
    const std::optional<QString> t = code39Text(text);
    if (!t)
        return {};
    QList<Code39Bar> bars;
    double x = 0;
    const QString symbol = u'*' + *t + u'*';
    for (qsizetype i = 0; i < symbol.size(); ++i) {
        if (i > 0)
            x += 1; // the gap between characters
        const QList<bool> e = *elemente(symbol.at(i));
        for (int k = 0; k < e.size(); ++k) {
            const double w = e.at(k) ? ratio : 1;
            if (k % 2 == 0)
                bars.append({x, w});
            x += w;
        }
    }
    return bars;
}

} // namespace vz::report
