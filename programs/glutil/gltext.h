#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

// Text and date helpers of the global procedure library.

// Scrambles a text character by character: every character is taken as its
// Windows-1252 code c and replaced by the character of code 256 - c (code 0
// stays 0, code 128 stays 128). The substitution is its own inverse and keeps
// the length. The five codes that Windows-1252 leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the characters U+0081, U+008D, U+008F, U+0090
// and U+009D, so that scrambling "s", "q", "p" or "c" (which give those codes)
// and scrambling again gives the text back. A character outside the code page
// becomes "?" first.
QString glCrypt(const QString &cText);

// The same substitution on bytes that already are Windows-1252 (log records).
QByteArray glCryptBytes(QByteArrayView bytes);

namespace vz {

// A date as the data settings write it. Today this is always dd.mm.yyyy (the
// default data settings); once the data settings exist, this is the one place
// to make it follow their date format.
QString datumText(const QDate &date);

} // namespace vz
