#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// The text and number rules of field values and key expressions, as xBase
// applies them. Widths count characters (code points), never bytes.
namespace vz::db {

// Number of characters (code points) of `text`.
qsizetype characterCount(QStringView text);
// The first `n` characters of `text` (a surrogate pair is never split).
QString cutText(QStringView text, int n);
// `text` cut to `n` characters and padded with blanks to exactly `n`.
QString padText(QStringView text, int n);
QString padText(QString &&text, int n); // in the text's own buffer where it can
// padText() of the UTF-8 text `utf8` (as QString::fromUtf8 reads it), in one
// allocation.
QString padUtf8(QByteArrayView utf8, int n);
// `text` without its trailing blanks (U+0020 only).
QString trimRight(QStringView text);
QString trimRight(const QString &text); // shares `text` when it ends in no blank
// How a C field of width `width` stores `text`: cut to the width, trailing
// blanks removed.
QString storedText(QStringView text, int width);

// `text`, or an empty (not null) text: Qt SQL binds a null QString as NULL.
QString nonNullText(const QString &text);

// UPPER() and LOWER(): ASCII letters and the letters of Windows-1252 with
// umlauts and accents (ä Ä, é É, š Š, ÿ Ÿ, ...); ß stays as it is.
QString foldUpper(QStringView text);
QString foldLower(QStringView text);
// The lower-case letters outside ASCII that foldUpper changes, and what they
// become, position by position (for an SQL translate()).
QString foldLowerLetters();
QString foldUpperLetters();

// The shortest decimal text of a number value (double, integer, or a text
// holding a number with a decimal point or comma; a blank text is "0"):
// "-2.345", "1.005", "12". Nothing when `value` is no finite number.
std::optional<QString> decimalText(const QVariant &value);
// `decimal` (as decimalText gives it) rounded to `decimals` places, half away
// from zero, written with exactly that many decimals: ("2.345", 2) -> "2.35",
// ("-2.345", 2) -> "-2.35", ("-0.001", 2) -> "0.00". For exact decimal texts
// (integers, numbers wider than a double holds); doubles go through
// vz::rundenText.
QString roundDecimal(QStringView decimal, int decimals);
// A number value rounded to `decimals` places as exact text: a double by the
// system's one rounding (vz::rundenText), an integer or a decimal text by
// roundDecimal(). Nothing when `value` is no finite number.
std::optional<QString> roundedText(const QVariant &value, int decimals);
// Whether a rounded text (as roundedText gives it) fits a field of `width`
// characters, the sign and the point counted; the 0 before the point may be
// left out, as xBase writes it (N 4,2 holds -.50) - the rule of vz::passtInFeld.
bool fitsWidth(QStringView rounded, int width);

// STR(n, w, d): rounded to d decimals, right-aligned in w characters; fewer
// decimals where the number does not fit, w asterisks where its integer part
// does not.
QString xStr(const QVariant &number, int width, int decimals = 0);
// DTOS(d): "yyyymmdd"; eight blanks for the empty date.
QString xDtos(const QDate &date);
// TTOC(t, 1): "yyyymmddhhmmss"; fourteen blanks for the empty moment.
QString xTtoc1(const QDateTime &moment);
// TRANSFORM(x, picture) for texts, numbers, dates and logicals. Pictures:
// functions "@!" (upper case), "@L" (leading zeros), "@Z" (zero as blanks);
// in the template "9" and "#" hold digits (or characters of a text), "." the
// decimal point, "," a thousands separator, "!" an upper-cased character,
// "X", "A", "N" a character; other characters stand as written.
QString xTransform(const QVariant &value, QStringView picture);

} // namespace vz::db
