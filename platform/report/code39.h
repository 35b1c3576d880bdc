#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vz::report {

// Code 39 barcodes (the barcode element of the layouts). A symbol is the
// start character "*", the characters of the text and the stop character "*";
// each character is nine elements, bar and space in turn beginning with a
// bar, three of them wide, and the characters are separated by one narrow
// space. The set: digits, capital letters A to Z, blank and - . $ / + %.

// The nine elements of one character: true for a wide element. No value for a
// character outside the set (also for "*", which only starts and stops).
std::optional<QList<bool>> code39Elements(QChar c);

// The text a symbol encodes: without surrounding blanks, and without the
// start and stop asterisks when the text carries them ("*T10*" and "T10"
// make the same symbol). No value when a character lies outside the set or
// nothing is left to encode.
std::optional<QString> code39Text(const QString &text);

// The bars of a symbol, left to right: the left edge and the width of each,
// in units of the narrow element, for a wide element `ratio` times as wide.
// Empty when the text cannot be encoded (code39Text).
struct Code39Bar {
    double left = 0;
    double width = 0;
};
QList<Code39Bar> code39Bars(const QString &text, double ratio = 3);
// The width of a symbol of `characters` characters (start and stop not
// counted) in units of the narrow element.
double code39Width(int characters, double ratio = 3);

} // namespace vz::report
