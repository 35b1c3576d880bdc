#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// The picture formatting of xBase: STR() and TRANSFORM() of numbers and
// texts, the date texts of DTOC() and DTOS(). One implementation for key
// expressions (plain format) and reports (the number format of the data
// settings).
namespace vz {

// How numbers and pictures are written.
struct XbildFormat {
    // The decimal point and the thousands separator put where the template
    // has "." and ",".
    QChar point = u'.';
    QChar separator = u',';
    // Whether a number below 1 fits a template without whole places (".99"
    // shows 0.5 as ".50"); otherwise its 0 needs a place and it overflows.
    bool bareFraction = false;
    // Whether "Y" and "L" in a text template take a character of the text;
    // otherwise they stand as written.
    bool logicalSlots = true;
    // Upper case for "!" and "@!"; nullptr: QChar::toUpper one character at
    // a time.
    QString (*upper)(QStringView) = nullptr;
};

// A picture: the function letters after "@" (upper-cased) and, after a
// blank, the template.
struct XbildPicture {
    QString functions;
    QString mask;

    bool has(QChar function) const { return functions.contains(function); }
};

XbildPicture splitXbild(QStringView picture);

// A decimal text ("-12.50", "+3", "007.5") in its parts: the sign, the
// whole digits (no leading zeros, at least "0") and the decimals.
struct XbildDigits {
    bool negative = false;
    QString whole;
    QString fraction;

    // Whether all digits are 0.
    bool isZero() const;
};

XbildDigits xbildDigits(QStringView decimal);

// A number rounded to a count of decimals as exact decimal text ("-12.50",
// "3", with "." as the point); nothing where it is no finite number.
using XbildRounding = std::function<std::optional<QString>(int decimals)>;

// `number` by the system's one rounding (vz::rundenText); nothing for NaN
// and infinities.
std::optional<QString> xbildRounded(double number, int decimals);

// STR(n, width, decimals): rounded to `decimals` places, right-aligned in
// `width` characters; fewer decimals where the number does not fit, `width`
// asterisks where its whole part does not (or it is no finite number).
QString xbildStr(const XbildRounding &rounded, int width, int decimals, const XbildFormat &format = {});

// TRANSFORM of a number with a template (`picture.mask` not empty): "9" and
// "#" hold digits, "," the thousands separator (shown between digits only),
// "." the decimal point, every other character stands as written; functions
// Z (zero as blanks) and L (leading zeros). A number too wide for the
// template, or no finite number, fills it with asterisks.
QString xbildNumber(const XbildRounding &rounded, const XbildPicture &picture, const XbildFormat &format = {});

// A number picture parsed once: its functions, the template split at the
// decimal point and the digit places on either side. A caller that formats
// many numbers by one picture keeps one (xbildNumber of a picture makes one
// per call).
struct XbildNumberMask {
    XbildNumberMask() = default;
    explicit XbildNumberMask(const XbildPicture &picture);

    QString mask;
    qsizetype point = -1; // the decimal point's place in the template, -1 none
    int intSlots = 0, fracSlots = 0;
    bool leadingZeros = false, zeroBlank = false;
};

QString xbildNumber(const XbildRounding &rounded, const XbildNumberMask &mask, const XbildFormat &format = {});
// The same for a number rounded by the system's one rounding (xbildRounded).
QString xbildNumber(double number, const XbildNumberMask &mask, const XbildFormat &format = {});

// TRANSFORM of a text: "X", "9", "#", "A", "N" (and "Y", "L" where the
// format says so) take the next character, "!" takes it in upper case, other
// characters stand as written; function "!" upper-cases all. Without a
// template the text as it is (upper-cased for "@!").
QString xbildText(const QString &text, const XbildPicture &picture, const XbildFormat &format = {});

// dd.mm.yyyy, "  .  .    " for the empty date.
QString xbildDate(const QDate &date);
// dd.mm.yyyy hh:mm:ss, "  .  .       :  :  " for the empty moment.
QString xbildDateTime(const QDateTime &moment);
// yyyymmdd, eight blanks for the empty date.
QString xbildDtos(const QDate &date);

} // namespace vz
