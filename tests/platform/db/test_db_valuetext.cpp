/*
 * Pins down how database values become text: widths counted in characters, case folding, decimal
 * rounding, and the xBase functions for numbers, dates and pictures. The tests share no state and
 * can run in any order. Expected results are mostly written out as literals; the UTF-8 test
 * instead takes padText over decoded text as its reference, so it relies on the padText cases of
 * the first test.
 */
#include "platform/db/valuetext.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vz::db;

TEST(DbValueText, WidthsCountCharactersNotBytes)
{
    EXPECT_EQ(characterCount(u"Größe"), 5);
    // padText works both ways: five characters get two blanks at width 7, while the eleven of
    // Straßenbahn are cut to six below.
    EXPECT_EQ(padText(u"Größe", 7), QStringLiteral("Größe  "));
    EXPECT_EQ(padText(u"Straßenbahn", 6), QStringLiteral("Straße"));
    // a character outside the basic plane counts once and is never split
    const QString smile = QString::fromUtf8("a\xF0\x9F\x98\x80" "b");
    // In UTF-16 this string has four units, since the emoji is a surrogate pair; a count by units
    // would give 4, and a cut after two units would leave half a pair.
    EXPECT_EQ(characterCount(smile), 3);
    EXPECT_EQ(cutText(smile, 2), QString::fromUtf8("a\xF0\x9F\x98\x80"));
    EXPECT_EQ(storedText(u"ab  c   ", 10), QStringLiteral("ab  c"));
    EXPECT_EQ(storedText(u"  lead", 10), QStringLiteral("  lead"));
    // A tab is no blank here, so trimming stops at it.
    EXPECT_EQ(trimRight(u"x\t "), QStringLiteral("x\t"));
    // blanks after texts of every length against the four looked at together,
    // and characters whose low byte is a blank's
    for (int text = 0; text <= 9; ++text)
        for (int blanks = 0; blanks <= 9; ++blanks) {
            const QString t = QString(text, u'\u2020') + QString(blanks, u' ');
            EXPECT_EQ(trimRight(t), QString(text, u'\u2020')) << text << " " << blanks;
            // Leading blanks survive as long as some text follows; without text the whole string
            // is blanks and trims to nothing.
            EXPECT_EQ(trimRight(QString(blanks, u' ') + t),
                      text == 0 ? QString() : QString(blanks, u' ') + QString(text, u'\u2020'));
        }
}

TEST(DbValueText, Utf8TextsArePaddedAsTheirDecodedText)
{
    // as padText of QString::fromUtf8: cut to the width in characters, padded,
    // a byte-order mark dropped at the start only, a faulty sequence replaced
    const struct {
        // Some literals are split after an escape because a following e or b would be read as
        // another hex digit.
        QByteArray utf8;
        int width;
    } cases[] = {
        {"", 0},
        {"", 4},
        {"Zeile 7", 30},
        {"0000000001", 10},
        {"zu lang", 3},
        {"zu lang", 0},
        {"genau", 5},
        {"Gr\xC3\xB6\xC3\x9F" "e", 7},
        {"Stra\xC3\x9F" "enbahn", 6},
        {"a\xF0\x9F\x98\x80" "b", 2},
        {"a\xF0\x9F\x98\x80" "b", 10},
        {"\xF0\x9F\x98\x80", 1},
        {"\xEF\xBB\xBF" "mit Marke", 12},
        {"x\xEF\xBB\xBF" "y", 5},
        {"kaputt \xC3 \xFF\xFE", 12},
    };
    for (const auto &c : cases) {
        const QString expected = padText(QString::fromUtf8(c.utf8), c.width);
        // The bytes are shown as hex since some cases are not valid UTF-8.
        EXPECT_EQ(padUtf8(c.utf8, c.width), expected) << c.utf8.toHex().constData() << " " << c.width;
    }
}

TEST(DbValueText, UpperAndLowerFoldUmlautsButKeepSharpS)
{
    // Full Unicode upper case would turn ß into SS and change the length; here it stays one
    // letter.
    EXPECT_EQ(foldUpper(u"größe äöü é š ÿ ß abc"), QStringLiteral("GRÖßE ÄÖÜ É Š Ÿ ß ABC"));
    EXPECT_EQ(foldLower(u"GRÖßE ÄÖÜ É Š Ÿ ABC"), QStringLiteral("größe äöü é š ÿ abc"));
    // These two signs lie 0x20 apart, like the Latin-1 letter pairs around them, so a fold by
    // plain offset would swap them.
    EXPECT_EQ(foldUpper(u"÷×"), QStringLiteral("÷×"));
    EXPECT_EQ(foldLowerLetters().size(), foldUpperLetters().size());
}

struct RoundCase {
    const char *text;
    int decimals;
    const char *want;
};

TEST(DbValueText, DecimalTextRoundsHalfAwayFromZero)
{
    // Text input keeps the half exact: 1.005 gives 1.01, though the nearest double lies below it.
    // A result of zero loses its minus, 9.995 carries into a new digit, and the long case exceeds
    // a double's precision.
    const RoundCase cases[] = {
        {"2.345", 2, "2.35"},  {"-2.345", 2, "-2.35"}, {"1.005", 2, "1.01"},    {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},     {"0.004", 2, "0.00"},   {"-0.004", 2, "0.00"},   {"9.995", 2, "10.00"},
        {"12", 2, "12.00"},    {"007.10", 1, "7.1"},   {"123456789012345678.5", 0, "123456789012345679"},
    };
    for (const RoundCase &c : cases)
        EXPECT_EQ(roundDecimal(QString::fromLatin1(c.text), c.decimals), QString::fromLatin1(c.want))
            << c.text << " to " << c.decimals;
}

TEST(DbValueText, NumberValuesGiveTheirDecimalText)
{
    EXPECT_EQ(decimalText(1.005), QStringLiteral("1.005"));
    EXPECT_EQ(decimalText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(decimalText(qlonglong(1234567890123456789LL)), QStringLiteral("1234567890123456789"));
    EXPECT_EQ(decimalText(QStringLiteral(" 12,50 ")), QStringLiteral("12.50"));
    // Empty text counts as zero, whereas text that is no number gives no value at all.
    EXPECT_EQ(decimalText(QStringLiteral("")), QStringLiteral("0"));
    EXPECT_FALSE(decimalText(QStringLiteral("12a")).has_value());
    EXPECT_FALSE(decimalText(QStringLiteral("1.2.3")).has_value());
    EXPECT_FALSE(decimalText(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(decimalText(QDate(2026, 1, 1)).has_value());
    // doubles take the system's rounding (binary noise does not decide a half)
    EXPECT_EQ(roundedText(1.3 * 0.35, 2), QStringLiteral("0.46"));
    EXPECT_EQ(roundedText(QStringLiteral("-2.345"), 2), QStringLiteral("-2.35"));
    // Five characters fit a width of 4 because the zero before the point can be dropped; -10.50
    // has no such zero.
    EXPECT_TRUE(fitsWidth(u"-0.50", 4));
    EXPECT_FALSE(fitsWidth(u"-10.50", 5));
}

struct StrCase {
    double value;
    int width;
    int decimals;
    const char *want;
};

TEST(DbValueText, StrRightAlignsAndMarksOverflow)
{
    // Decimals give way before stars appear: 1234.50 needs seven places, so at width 5 it becomes
    // 1235 with a leading blank. Stars are left for a whole part that is too wide.
    const StrCase cases[] = {
        {5, 6, 0, "     5"},  {2.5, 3, 0, "  3"},       {-2.5, 3, 0, " -3"},   {123456789, 3, 0, "***"},
        {3.14159, 6, 2, "  3.14"}, {1234.5, 5, 2, " 1235"}, {0, 1, 0, "0"},     {-0.4, 2, 0, " 0"},
    };
    for (const StrCase &c : cases)
        EXPECT_EQ(xStr(c.value, c.width, c.decimals), QString::fromLatin1(c.want))
            << c.value << " " << c.width << "," << c.decimals;
    EXPECT_EQ(xStr(QVariant(), 4), QStringLiteral("   0"));
}

TEST(DbValueText, DtosAndTtocOfEmptyAndRealValues)
{
    EXPECT_EQ(xDtos(QDate(2026, 3, 16)), QStringLiteral("20260316"));
    // An empty date keeps its eight places as blanks, so a key built from it keeps its width.
    EXPECT_EQ(xDtos(QDate()), QString(8, u' '));
    EXPECT_EQ(xTtoc1(QDateTime(QDate(2026, 3, 16), QTime(9, 5, 7))), QStringLiteral("20260316090507"));
    EXPECT_EQ(xTtoc1(QDateTime()), QString(14, u' '));
}

struct TransformCase {
    QVariant value;
    const char16_t *picture;
    QString want;
};

TEST(DbValueText, TransformPictures)
{
    // In !X-99 the hyphen is inserted and uses up no character: ab12 becomes Ab-12. A comma with
    // no digit before it turns into a blank, and a number too wide fills the picture with stars.
    const TransformCase cases[] = {
        {12.5, u"#######.##", QStringLiteral("     12.50")},
        {-12.5, u"#######.##", QStringLiteral("    -12.50")},
        {123456789.0, u"#######.##", QStringLiteral("**********")},
        {1.005, u"9.99", QStringLiteral("1.01")},
        {5, u"@L 999", QStringLiteral("005")},
        {0, u"@Z 999", QStringLiteral("   ")},
        {1234567.891, u"9,999,999.99", QStringLiteral("1,234,567.89")},
        {12, u"9,999", QStringLiteral("   12")},
        {QStringLiteral("größe"), u"@!", QStringLiteral("GRÖßE")},
        {QStringLiteral("ab12"), u"!X-99", QStringLiteral("Ab-12")},
        {QDate(2026, 3, 16), u"", QStringLiteral("16.03.2026")},
        {true, u"", QStringLiteral(".T.")},
    };
    for (const TransformCase &c : cases)
        EXPECT_EQ(xTransform(c.value, QStringView(c.picture)), c.want) << c.value.toString().toStdString();
}
