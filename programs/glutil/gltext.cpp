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
