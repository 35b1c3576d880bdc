#include "programs/glutil/gltext.h"

#include "platform/core/cp1252.h"

namespace {

// The unassigned Windows-1252 codes, carried as the C1 characters of the same
// number so that every byte has a character and the scrambling stays reversible.
bool isUnassigned(unsigned c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

char scramble(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return char((256 - b) & 0xFF);
}

} // namespace

QByteArray glCryptBytes(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(scramble(c));
    return out;
}

QString glCrypt(const QString &cText)
{
    QString out;
    out.reserve(cText.size());
    for (qsizetype i = 0; i < cText.size(); ++i) {
        const QChar ch = cText.at(i);
        char byte;
        if (isUnassigned(ch.unicode())) {
            byte = char(ch.unicode());
        } else {
            qsizetype len = 1;
            if (ch.isHighSurrogate() && i + 1 < cText.size() && cText.at(i + 1).isLowSurrogate())
                len = 2;
            byte = vz::toCp1252(QStringView(cText).mid(i, len)).at(0);
            i += len - 1;
        }
        const char scrambled = scramble(byte);
        const auto code = static_cast<unsigned char>(scrambled);
        if (isUnassigned(code))
            out.append(QChar(char16_t(code)));
        else
            out.append(vz::fromCp1252(QByteArrayView(&scrambled, 1)));
    }
    return out;
}

namespace vz {

QString datumText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace vz

namespace vz {

QString ohneRandBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace vz

QString glMemofilter(const QString &pmMemo)
{
    QString out(pmMemo.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (const QChar ch : pmMemo) {
        if (ch == QLatin1Char('\n'))
            continue;
        *o++ = ch == QChar(0) || ch == QLatin1Char('\r') || ch == QLatin1Char(';') ? QChar(u' ') : ch;
    }
    out.truncate(o - out.constData());
    return out;
}

QString glSonderzeichen(const QString &pcString)
{
    QString out = vz::ohneRandBlanks(glMemofilter(pcString));
    out.remove(QLatin1Char('\''));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('"'), QLatin1Char(' '));
    out.replace(QLatin1String("\\r"), QLatin1String(" "));
    out.replace(QLatin1String("\\n"), QLatin1String(" "));
    return out;
}

QString glZeichenFilter(const QString &pcText)
{
    QString out = vz::ohneRandBlanks(pcText);
    out.remove(QLatin1Char('\''));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('"'), QLatin1Char(' '));
    out.remove(QLatin1String("\\r\\n"));
    return out;
}

QString glTextUmbrechen(const QString &pcText)
{
    QString out = pcText;
    int blanks = 0;
    for (QChar &ch : out) {
        if (ch == QLatin1Char(' ') && ++blanks % 8 == 0)
            ch = QLatin1Char('\r');
    }
    return out;
}

namespace {

QStringView ohneEndBlanks(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

} // namespace

QString glSchluesselmemo(const QStringList &keys, int breite)
{
    QString memo;
    for (const QString &key : keys) {
        const QStringView k = ohneEndBlanks(key);
        if (k.isEmpty())
            continue;
        memo += k;
        for (qsizetype i = k.size(); i < breite; ++i)
            memo += u' ';
        memo += u'\r';
    }
    return memo;
}

QStringList glSchluesselLesen(const QString &memo)
{
    QStringList keys;
    qsizetype anfang = 0;
    const qsizetype n = memo.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && memo.at(i) != u'\r' && memo.at(i) != u'\n')
            continue;
        if (const QStringView k = ohneEndBlanks(QStringView(memo).mid(anfang, i - anfang)); !k.isEmpty())
            keys.append(k.toString());
        if (i + 1 < n && memo.at(i) == u'\r' && memo.at(i + 1) == u'\n')
            ++i;
        anfang = i + 1;
    }
    return keys;
}

bool glSchluesselEnthalten(const QString &memo, const QString &key)
{
    const QStringView gesucht = ohneEndBlanks(key);
    return !gesucht.isEmpty() && glSchluesselLesen(memo).contains(gesucht);
}

bool IsNumeric(const QString &pcValue)
{
    return !pcValue.isEmpty() && pcValue.front() >= QLatin1Char('0') && pcValue.front() <= QLatin1Char('9');
}
