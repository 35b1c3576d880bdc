#pragma once

#include <QByteArray>
#include <QString>

namespace vz {

// Windows-1252, the single-byte code page of the files that other programs
// and older installations read and write (log book, ini file, xBase files).
// Its mapping is that of vz::CodePage (codepage.h).

// Characters that Windows-1252 cannot hold become '?'; `lossless` (when given)
// tells whether that happened.
QByteArray toCp1252(QStringView text, bool *lossless = nullptr);

// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become U+FFFD; every other byte has its character.
QString fromCp1252(QByteArrayView bytes);

} // namespace vz
