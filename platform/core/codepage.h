#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vz {

// The single-byte code pages of the files that other programs write (xBase
// tables of DOS and Windows programs, the log book, the ini file): 437, 850,
// 852, 865 and 866 (DOS), 1250, 1251 and 1252 (Windows). Bytes below 0x80
// are ASCII in every one of them. Qt offers no codec for them without ICU,
// so the mappings live here.
class CodePage {
public:
    // The code page of that number; nullptr for one this module does not know.
    static const CodePage *byNumber(int number);
    // The numbers known, ascending.
    static QList<int> numbers();

    int number() const { return m_number; }

    // The character of every byte; the bytes a code page leaves undefined
    // become U+FFFD.
    QString decode(QByteArrayView bytes) const;
    // The byte of one character (a code point); -1 when the code page cannot
    // hold it.
    int encodeChar(char32_t c) const;
    // The bytes of `text`. A character the code page cannot hold becomes '?'
    // (a surrogate pair counts as one character); `lossless` (when given)
    // tells whether that happened.
    QByteArray encode(QStringView text, bool *lossless = nullptr) const;

private:
    CodePage(int number, const char16_t *high) : m_number(number), m_high(high) {}
    int m_number;
    const char16_t *m_high; // the characters of 0x80..0xFF
};

} // namespace vz
