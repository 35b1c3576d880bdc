/*
 * Checks how numbers, texts and dates are laid out after picture strings. splitXbild parts a
 * picture into function letters and a template; xbildNumber then asks a rounding callback for the
 * digits and sets them into the template with the point and separator of an XbildFormat. A second
 * way takes the double itself and a mask parsed beforehand, and has to give the same text as the
 * first.
 */
#include "platform/core/xbild.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// The number is captured by value, so the callback does not depend on the caller's variable. The
// formatting function chooses the decimals d.
XbildRounding roundingOf(double number)
{
    return [number](int d) { return xbildRounded(number, d); };
}

// Only the output changes with this format: the pictures are still written with "." for the point
// and "," for the separator.
XbildFormat german()
{
    XbildFormat f;
    f.point = u',';
    f.separator = u'.';
    return f;
}

} // namespace

TEST(Xbild, PictureSplitsIntoFunctionsAndTemplate)
{
    // The "@" and the blank belong to neither part, and the function letters come back in upper
    // case. Without "@" the whole picture is the template.
    const XbildPicture p = splitXbild(u"@zl 999.99");
    EXPECT_EQ(p.functions, QStringLiteral("ZL"));
    EXPECT_EQ(p.mask, QStringLiteral("999.99"));
    EXPECT_TRUE(splitXbild(u"@!").mask.isEmpty());
    EXPECT_EQ(splitXbild(u"##.#").mask, QStringLiteral("##.#"));
}

TEST(Xbild, NumbersTakeThePointAndSeparatorOfTheFormat)
{
    const XbildPicture p = splitXbild(u"9,999.99");
    EXPECT_EQ(xbildNumber(roundingOf(1234.5), p), QStringLiteral("1,234.50"));
    EXPECT_EQ(xbildNumber(roundingOf(1234.5), p, german()), QStringLiteral("1.234,50"));
    // "-5.50" has five characters and stands at the right of the eight places.
    EXPECT_EQ(xbildNumber(roundingOf(-5.5), p), QStringLiteral("   -5.50"));
    // 12345 needs five whole places and the mask has four, so the full width is filled with stars.
    // A callback without a result gives the same.
    EXPECT_EQ(xbildNumber(roundingOf(12345), p), QStringLiteral("********"));
    EXPECT_EQ(xbildNumber([](int) { return std::optional<QString>(); }, p), QStringLiteral("********"));
    // "12,345" would take six places; in five the decimals give way, and 12.345 is rounded to
    // 12,35. Whole digits do not give way, hence the stars below.
    EXPECT_EQ(xbildStr(roundingOf(12.345), 5, 3, german()), QStringLiteral("12,35"));
    EXPECT_EQ(xbildStr(roundingOf(123456), 3, 0), QStringLiteral("***"));
}

TEST(Xbild, TheMinusStandsRightBeforeTheFirstDigit)
{
    // Also when the digits end at a thousands separator that is not shown:
    // three, six or nine whole digits.
    const XbildPicture p = splitXbild(u"##,###,###,###.## \u20ac");
    const struct {
        double number;
        const char *shown;
    } cases[] = {
        {-5.5, "-5,50 \u20ac"},           {-125.4, "-125,40 \u20ac"},
        {-1234.5, "-1.234,50 \u20ac"},    {-125000, "-125.000,00 \u20ac"},
        {-125000000, "-125.000.000,00 \u20ac"}, {-1250000000.0, "-1.250.000.000,00 \u20ac"},
        {125.4, "125,40 \u20ac"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const QString out = xbildNumber(roundingOf(c.number), p, german());
        EXPECT_EQ(out.size(), p.mask.size());
        EXPECT_EQ(out.trimmed(), QString::fromUtf8(c.shown));
    }
    // The template has 2 + 3 + 3 + 3 = 11 whole places and the number has eleven whole digits.
    EXPECT_EQ(xbildNumber(roundingOf(-12500000000.0), p, german()), QString(p.mask.size(), u'*'))
        << "no place left for the sign";
    // With @L zeros fill the free places: the minus and "0125" take up the five places, and no
    // separator is shown.
    EXPECT_EQ(xbildNumber(roundingOf(-125), splitXbild(u"@L 9,999")), QStringLiteral("-0125"));
}

TEST(Xbild, ANumberBelowOneWithoutWholePlacesOnlyWhereTheFormatAllowsIt)
{
    const XbildPicture p = splitXbild(u".99");
    // The template has no place for the zero before the point.
    EXPECT_EQ(xbildNumber(roundingOf(0.5), p), QStringLiteral("***"));
    XbildFormat bare;
    bare.bareFraction = true;
    EXPECT_EQ(xbildNumber(roundingOf(0.5), p, bare), QStringLiteral(".50"));
}

TEST(Xbild, TextTemplatesAndTheirUpperCase)
{
    // "!" makes a into A, X takes b as it is, "-" is set without using up a character, and 99
    // takes the digits.
    EXPECT_EQ(xbildText(QStringLiteral("ab12"), splitXbild(u"!X-99")), QStringLiteral("Ab-12"));
    EXPECT_EQ(xbildText(QStringLiteral("abc"), splitXbild(u"YLX")), QStringLiteral("abc"));
    XbildFormat literal;
    // Y and L now stand for themselves, so the first character of the text goes to X.
    literal.logicalSlots = false;
    EXPECT_EQ(xbildText(QStringLiteral("abc"), splitXbild(u"YLX"), literal), QStringLiteral("YLa"));
    XbildFormat shout;
    // Stars in place of capitals show that this function was used and not the built-in one.
    shout.upper = [](QStringView t) { return QStringLiteral("*").repeated(t.size()); };
    EXPECT_EQ(xbildText(QStringLiteral("ab"), splitXbild(u"@!"), shout), QStringLiteral("**"));
}

TEST(Xbild, AParsedPictureFormatsEveryNumberAsThePictureItself)
{
    const char *const bilder[] = {"##,###,###.## €", "@Z 999.99", "@L 9,999", "##.##", "###.## Std. ", ".99", "#,###"};
    // Zero, both signs, halves at the third decimal (7.125, 0.005) and 1e15, which is too wide for
    // each of the pictures.
    const double zahlen[] = {0, 0.5, -0.5, 7.125, -1234.567, 12345678.9, 1e15, -3, 0.005};
    for (const char *b : bilder) {
        const XbildPicture p = splitXbild(QString::fromUtf8(b));
        const XbildNumberMask m(p);
        for (const double z : zahlen)
            for (const XbildFormat &f : {XbildFormat(), german()})
                EXPECT_EQ(xbildNumber(z, m, f), xbildNumber(roundingOf(z), p, f)) << b << " " << z;
    }
}

TEST(Xbild, DateTexts)
{
    EXPECT_EQ(xbildDate(QDate(2026, 3, 16)), QStringLiteral("16.03.2026"));
    // An invalid date keeps its dots and its width, with blanks for the digits.
    EXPECT_EQ(xbildDate(QDate()), QStringLiteral("  .  .    "));
    EXPECT_EQ(xbildDtos(QDate(2026, 3, 16)), QStringLiteral("20260316"));
    // the digits as the date's own texts give them, at the ends of the years' range too
    for (const QDate &d : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(2024, 2, 29), QDate(9999, 12, 31),
                           QDate(10000, 1, 5), QDate(-44, 3, 15)}) {
        EXPECT_EQ(xbildDate(d), d.toString(QStringLiteral("dd.MM.yyyy"))) << d.year();
        EXPECT_EQ(xbildDtos(d), d.toString(QStringLiteral("yyyyMMdd"))) << d.year();
    }
    EXPECT_EQ(xbildDateTime(QDateTime()), QStringLiteral("  .  .       :  :  "));
    EXPECT_TRUE(xbildDigits(u"-007.50").negative);
    EXPECT_EQ(xbildDigits(u"-007.50").whole, QStringLiteral("7"));
    EXPECT_TRUE(xbildDigits(u"0.000").isZero());
}
