/*
 * Checks the small helper functions for rounding, working hours, dates, money, number texts,
 * export texts, IBANs and key memos, mostly by running a table of inputs and expected results
 * through a loop. SCOPED_TRACE or a streamed message names the row that failed. Cases that need
 * settings or message boxes use a fixture that registers a settings object and a scripted
 * interaction first, so a refusal can be checked by its text as well as by its return value. One
 * case sets the shared clock to fixed moments and must put the default back for the cases after
 * it.
 */
#include "platform/core/clock.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/environment.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vz;
using namespace vz::ui;
using namespace Qt::StringLiterals;

namespace {

// Parses strictly by the pattern, so a mistyped date in a table becomes an invalid QDate, for
// which glEom gives 0 and glDifInMonate gives 0 too.
QDate tag(const char *ddmmyyyy)
{
    return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd.MM.yyyy"));
}

// The settings object and the scripted boxes, with messages shown.
class GlWerte : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hands out the address of a member. TearDown withdraws it because the settings object
        // dies with the fixture, and a later test would otherwise reach through a dangling
        // pointer.
        setProjektUmgebung(&env);
        // With this setting at "1" messages go to the log book and not to a box, and the checks on
        // shown boxes would find nothing.
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        ui.install();
    }
    void TearDown() override { setProjektUmgebung(nullptr); }

    QStringList texte() const
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out.append(s.box.text);
        return out;
    }

    projektumgebung env;
    ScriptedInteraction ui;
};

} // namespace

// ---- Rounding -------------------------------------------------------------------

TEST(GlRound, HalvesAwayFromZeroDefaultTwoDecimals)
{
    // The row 1.005 is the hard one: the nearest double lies slightly below it, so multiplying by
    // 100 and rounding gives 1.00, yet 1.01 is required. The row 1e18 guards the range: scaled by
    // 100 it is 1e20, too large for a 64-bit integer.
    struct {
        double wert;
        int stellen;
        double ergebnis;
    } const faelle[] = {
        {0.125, 2, 0.13},   {-0.125, 2, -0.13}, {2.5, 0, 3},       {-2.5, 0, -3},
        {0.0049, 2, 0},     {1.005, 2, 1.01},   {1234.5678, 3, 1234.568},
        {-0.0049, 2, 0},    {19.999, 2, 20},    {1e18 + 0.0, 2, 1e18},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.wert << " to " << f.stellen);
        // Compared exactly, not within a tolerance: the result must be the same double that the
        // compiler makes of the literal.
        EXPECT_EQ(glRound(f.wert, f.stellen), f.ergebnis);
    }
    EXPECT_EQ(glRound(2.675), 2.68);
    EXPECT_EQ(glRound(-0.005), -0.01);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is tested separately. A negative
    // zero could otherwise show up as "-0.00" in formatted text.
    EXPECT_FALSE(std::signbit(glRound(-0.0049)));
}

TEST(GlTime, HoursAreRoundedToWholeMinutesFirst)
{
    // The pair 0.0083 and 0.0084 straddles half a minute: 0.498 minutes become 0 and 0.504 become
    // 1. Exact halves go away from zero, as with 8.325 hours, which are 499.5 minutes and count as
    // 500.
    struct {
        double stunden;
        double minuten; // glTimeExact × 60
    } const faelle[] = {
        {7 + 30.5 / 60, 451}, {7.5083, 450}, {0.0083, 0},  {0.0084, 1},   {1.025, 62}, // 61.5 minutes, though 1.025 × 60 < 61.5 as doubles
        {-1.025, -62}, {1.0 / 3, 20}, {8.325, 500}, {0, 0},      {24, 1440},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.stunden);
        // Multiplying by 60 rounds once more, so this check allows a few units in the last place.
        // The exact comparisons below use the quotient itself.
        EXPECT_DOUBLE_EQ(glTimeExact(f.stunden) * 60, f.minuten);
    }
    // 7 hours 30.5 minutes (7.50833...) are 451 minutes, with no rounding after the division
    const double siebenDreissigEinhalb = 7 + 30.5 / 60;
    EXPECT_EQ(glTimeExact(siebenDreissigEinhalb), 451 / 60.0);
    EXPECT_EQ(glTimeExact(0.0084), 1 / 60.0);

    // Rounding to minutes comes first: 451 / 60 is 7.5167 and gives 7.52. Rounding 7.50833 hours
    // directly would give 7.51.
    EXPECT_EQ(glTimeRound(siebenDreissigEinhalb), 7.52);
    EXPECT_EQ(glTimeRound(7.5083), 7.5); // exactly 450.498 minutes
    EXPECT_EQ(glTimeRound(1.0 / 3), 0.33);
    EXPECT_EQ(glTimeRound(1.0 / 3, 4), 0.3333);
    EXPECT_EQ(glTimeRound(0.0083), 0);
    EXPECT_EQ(glTimeRound(1.0 / 60, 4), 0.0167);
    // 7.508 hours are 450.48 minutes: 450 minutes, 7.5 hours, not 7.51
    EXPECT_EQ(glTimeRound(7.508), 7.5);
}

// ---- Dates ----------------------------------------------------------------------

TEST(GlEom, LastDayOfTheMonth)
{
    // Walks through every day of a leap February, so that the result cannot depend on the day of
    // the month, the 29th included.
    for (int tagImFebruar = 1; tagImFebruar <= 29; ++tagImFebruar) {
        const QDate d(2024, 2, tagImFebruar);
        EXPECT_EQ(glEom(d), 29);
        EXPECT_EQ(glEomDatum(d), QDate(2024, 2, 29));
    }
    // 2000 is a leap year because 400 divides it; 1900 is not, since 100 divides it but 400 does
    // not. The 31st of January starts from a day that the following month lacks.
    struct {
        const char *datum;
        int letzter;
    } const faelle[] = {
        {"15.02.2026", 28}, {"01.02.2000", 29}, {"10.02.1900", 28}, {"31.12.2025", 31},
        {"01.04.2026", 30}, {"31.01.2026", 31}, {"16.03.2026", 31},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.datum);
        const QDate d = tag(f.datum);
        EXPECT_EQ(glEom(d), f.letzter);
        EXPECT_EQ(glEomDatum(d), QDate(d.year(), d.month(), f.letzter));
    }
    // An invalid date gives 0 and an invalid date in return, so a caller can recognise it without
    // a message.
    EXPECT_EQ(glEom(QDate()), 0);
    EXPECT_FALSE(glEomDatum(QDate()).isValid());
}

TEST(GlDifInMonate, BothMonthsCountedDaysIgnored)
{
    // The expected values follow 12 times the difference in years plus the difference in months
    // plus 1. From 31.12.2025 to 01.01.2026 that is 12 - 11 + 1 = 2, although just one day lies
    // between them. An end in the month before the start gives 0, and one earlier still gives a
    // negative count.
    struct {
        const char *von;
        const char *bis;
        int monate;
    } const faelle[] = {
        {"15.01.2026", "02.01.2026", 1},  {"31.12.2025", "01.01.2026", 2},
        {"01.01.2025", "31.12.2026", 24}, {"15.03.2026", "01.02.2026", 0},
        {"15.03.2026", "20.01.2026", -1}, {"01.06.2026", "30.06.2027", 13},
        {"01.01.2027", "31.12.2026", 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.von << " - " << f.bis);
        EXPECT_EQ(glDifInMonate(tag(f.von), tag(f.bis)), f.monate);
    }
    // A missing date gives 0 as well, so 0 alone does not tell a caller whether a date was missing
    // or the end lay one month before the start.
    EXPECT_EQ(glDifInMonate(QDate(), tag("01.01.2026")), 0);
    EXPECT_EQ(glDifInMonate(tag("01.01.2026"), QDate()), 0);
}

TEST(GlStd, HoursBetweenClockTimes)
{
    // A day is added when the hour of the end is smaller than the hour of the beginning: 12:00 to
    // 11:59 gives 23 hours 59 minutes. Within the same hour nothing is added, so 10:30 to 10:15
    // stays at minus a quarter of an hour. Equal times give 0, not 24.
    struct {
        const char *beginn;
        const char *ende;
        double stunden;
    } const faelle[] = {
        {"22:00", "06:00", 8},    {"10:30", "10:15", -0.25}, {"08:00", "16:30", 8.5},
        {"23:45", "00:15", 0.5},  {"00:00", "00:00", 0},     {"07:20", "07:40", 1.0 / 3},
        {"06:00", "06:00", 0},    {"12:00", "11:59", 23 + 59 / 60.0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.beginn << " - " << f.ende);
        EXPECT_DOUBLE_EQ(glStd(QString::fromLatin1(f.beginn), QString::fromLatin1(f.ende)), f.stunden);
    }
}

// ---- Money ----------------------------------------------------------------------

TEST_F(GlWerte, EuroAcceptsTheFactorInEitherForm)
{
    // The direction comes from the way, not from the form of the factor. Way 1 yields 51.13 for
    // 100 whether it divides by 1.95583 or multiplies by 0.51129; ways 0 and 2 yield 195.58. A
    // factor of 1 leaves the amount as it is.
    struct {
        double wert;
        double faktor;
        int wie;
        int nk;
        double ergebnis;
    } const faelle[] = {
        {100, 1.95583, 1, 2, 51.13},  {100, 0.51129, 1, 2, 51.13},  {100, 1.95583, 2, 2, 195.58},
        {100, 0.51129, 2, 2, 195.58}, {100, 1.95583, 0, 2, 195.58}, {1, 1.95583, 1, 4, 0.5113},
        {-100, 1.95583, 1, 2, -51.13}, {100, 1, 1, 2, 100},         {100, 1, 2, 2, 100},
        {0, 1.95583, 1, 2, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.wert << " factor " << f.faktor << " way " << f.wie);
        EXPECT_EQ(glEuroUmrechnen(f.wert, f.faktor, f.wie, f.nk), f.ergebnis);
    }
    // Leaving out the last two arguments means way 1 and two decimals.
    EXPECT_EQ(glEuroUmrechnen(100, 1.95583), 51.13);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(GlWerte, EuroWithoutInstallationRowOrFactorGivesZeroAndSaysWhy)
{
    // No value at all stands for an installation record that could not be read, a value of 0 for a
    // record whose field is empty. Both return 0, so the text of the box is what tells them apart.
    EXPECT_EQ(glEuroUmrechnen(100, std::nullopt), 0);
    EXPECT_EQ(glEuroUmrechnen(100, 0.0, 2), 0);
    EXPECT_EQ(texte(), QStringList({QStringLiteral("Datei Info konnte nicht gelesen werden!"),
                                    QStringLiteral("Das Feld Euro ist nicht gefüllt!")}));
}

TEST_F(GlWerte, EuroTakesTheFactorOfTheSetting)
{
    env.set(QStringLiteral("euro"), 1.95583); // as start-up copies it from the installation record
    EXPECT_EQ(glEuro(100), 51.13);
    EXPECT_EQ(glEuro(100, 2), 195.58);
    // The same setting can arrive as a number or as text with a decimal comma; a plain conversion
    // with a decimal point would fail on the text.
    env.set(QStringLiteral("euro"), QStringLiteral("1,95583")); // as a memo line sets it
    EXPECT_EQ(glEuro(100), 51.13);
    EXPECT_TRUE(ui.shown().isEmpty());

    env.set(QStringLiteral("euro"), QString());
    EXPECT_EQ(glEuro(100), 0);
    EXPECT_EQ(texte(), QStringList(QStringLiteral("Das Feld Euro ist nicht gefüllt!")));
}

TEST(GlBetragInWorten, DigitByDigit)
{
    // The amount is rounded to cents before it is split: 7.999 becomes 8.00 and reads "ACHT"
    // without a cents part, and -0.004 becomes 0 and loses its minus. Cents are added as two
    // digits over 100 when they are not zero.
    struct {
        double betrag;
        const char16_t *worte;
    } const faelle[] = {
        {1000, u"EINS - NULL - NULL - NULL"},
        {123.05, u"EINS - ZWEI - DREI   05/100"},
        {0.5, u"NULL   50/100"},
        {7.999, u"ACHT"},
        {45.678, u"VIER - FÜNF   68/100"},
        {9876543210.01, u"NEUN - ACHT - SIEBEN - SECHS - FÜNF - VIER - DREI - ZWEI - EINS - NULL   01/100"},
        {-12.5, u"MINUS - EINS - ZWEI   50/100"},
        {-0.004, u"NULL"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.betrag);
        EXPECT_EQ(glBetragInWorten(f.betrag, 2), QString::fromUtf16(f.worte));
    }
}

TEST(GlBetragInWorten, InGermanWordsByDefault)
{
    // The form of "one" depends on its place: EINS at the end, EIN inside a compound, EINE before
    // MILLION or MILLIARDE. Thousands are joined to the rest without a blank, millions and
    // milliards are set apart. Words reach up to 999999999999; from 1e12 on the amount is spelled
    // digit by digit.
    struct {
        double betrag;
        const char16_t *worte;
    } const faelle[] = {
        {0, u"NULL"},
        {1, u"EINS"},
        {12, u"ZWÖLF"},
        {16, u"SECHZEHN"},
        {17, u"SIEBZEHN"},
        {21, u"EINUNDZWANZIG"},
        {30, u"DREISSIG"},
        {99, u"NEUNUNDNEUNZIG"},
        {100, u"EINHUNDERT"},
        {101, u"EINHUNDERTEINS"},
        {123.05, u"EINHUNDERTDREIUNDZWANZIG   05/100"},
        {1000, u"EINTAUSEND"},
        {1001, u"EINTAUSENDEINS"},
        {21000, u"EINUNDZWANZIGTAUSEND"},
        {101000, u"EINHUNDERTEINTAUSEND"},
        {1000000, u"EINE MILLION"},
        {2000001, u"ZWEI MILLIONEN EINS"},
        {21000000, u"EINUNDZWANZIG MILLIONEN"},
        {1234567.89, u"EINE MILLION ZWEIHUNDERTVIERUNDDREISSIGTAUSENDFÜNFHUNDERTSIEBENUNDSECHZIG   89/100"},
        {1000000000, u"EINE MILLIARDE"},
        {3001000000.5, u"DREI MILLIARDEN EINE MILLION   50/100"},
        {999999999999, u"NEUNHUNDERTNEUNUNDNEUNZIG MILLIARDEN NEUNHUNDERTNEUNUNDNEUNZIG MILLIONEN "
                       u"NEUNHUNDERTNEUNUNDNEUNZIGTAUSENDNEUNHUNDERTNEUNUNDNEUNZIG"},
        {1e12, u"EINS - NULL - NULL - NULL - NULL - NULL - NULL - NULL - NULL - NULL - NULL - NULL - NULL"},
        {-5, u"MINUS FÜNF"},
        {0.999, u"EINS"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.betrag);
        EXPECT_EQ(glBetragInWorten(f.betrag), QString::fromUtf16(f.worte));
    }
}

// ---- Numbers as text ------------------------------------------------------------

TEST(GlVornullen, LeadingZerosNeverCutting)
{
    // The number is rounded to an integer first, and the minus sign counts towards the width: -42
    // in 5 places is "-0042". The width is a minimum, so 99999.5 rounds to 100000 and keeps its
    // six digits. -0.4 rounds to 0 and shows no sign.
    struct {
        double zahl;
        int anzahl;
        const char *text;
    } const faelle[] = {
        {42, 5, "00042"},   {42.5, 5, "00043"},     {42.4, 5, "00042"}, {-42, 5, "-0042"},
        {123456, 5, "123456"}, {0, 3, "000"},       {7, 0, "7"},        {-0.4, 3, "000"},
        {99999.5, 5, "100000"}, {12345678, 8, "12345678"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zahl << " in " << f.anzahl);
        EXPECT_EQ(glVornullen(f.zahl, f.anzahl), QString::fromLatin1(f.text));
    }
}

TEST(IsNumeric, OnlyTheFirstCharacterCounts)
{
    // The digits 0 to 9 alone count. The Arabic-Indic three is a digit for QChar::isDigit, so a
    // test built on that function would wrongly accept it. The empty text must be handled before
    // its first character is read.
    struct {
        const char16_t *text;
        bool numerisch;
    } const faelle[] = {
        {u"1abc", true}, {u"a123", false}, {u"", false},  {u" 1", false},
        {u"9", true},    {u"0815", true},  {u"-1", false}, {u"\u0663", false}, // an Arabic-Indic three
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(QString::fromUtf16(f.text).toStdString());
        EXPECT_EQ(IsNumeric(QString::fromUtf16(f.text)), f.numerisch);
    }
}

TEST(ZahlToRGB, ThreeNumbersJoinedByComma)
{
    // Red sits in the lowest byte and blue in the highest of the three: 0x123456 splits into 0x56
    // = 86, 0x34 = 52 and 0x12 = 18, in that order.
    struct {
        qint64 farbe;
        const char *rgb;
    } const faelle[] = {
        {255, "255,0,0"}, {65536, "0,0,1"},           {0, "0,0,0"},
        {256, "0,1,0"},   {16777215, "255,255,255"},  {0x123456, "86,52,18"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.farbe);
        EXPECT_EQ(ZahlToRGB(f.farbe), QString::fromLatin1(f.rgb));
    }
}

TEST(GlEindeutigeNummer, EightDigitsFromTheTimeDifferingFromTheGivenOne)
{
    // One second and 234 milliseconds after midnight are 1234 milliseconds, padded to eight
    // digits. The date plays no part in the expected number.
    Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(0, 0, 1, 234)));
    const QString nr = glEindeutigeNummer(QString());
    EXPECT_EQ(nr, QStringLiteral("00001234"));
    // A given number that differs from the one made from the time has no effect on the result.
    EXPECT_EQ(glEindeutigeNummer(QStringLiteral("12345678")), nr);
    // The clock stands still: the next number is made, not waited for.
    const QString andere = glEindeutigeNummer(nr);
    EXPECT_EQ(andere, QStringLiteral("00001235"));

    Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(23, 59, 59, 999)));
    // The last millisecond of the day is 86399999. The next number simply counts on to 86400000,
    // which no time of day can produce, and does not wrap to zero.
    EXPECT_EQ(glEindeutigeNummer(QStringLiteral("86399999")), QStringLiteral("86400000"));
    // The fixed time is shared by the whole test program, so it is put back to the moment that
    // other tests expect.
    Clock::setFixed(test::defaultMoment());
}

// ---- Texts ----------------------------------------------------------------------

TEST(GlMemofilter, RecordSeparatorsAndLineBreaksBecomeBlanks)
{
    EXPECT_EQ(glMemofilter(QStringLiteral("Zeile 1\r\nZeile 2")), QStringLiteral("Zeile 1 Zeile 2"));
    // The two line characters are treated differently: a carriage return becomes a blank and a
    // line feed is dropped. So "b\nc" closes up to "bc" while "c\rd" becomes "c d", and a CR LF
    // pair leaves a single blank.
    EXPECT_EQ(glMemofilter(QStringLiteral("a;b\nc\rd")), QStringLiteral("a bc d"));
    EXPECT_EQ(glMemofilter(QStringLiteral("x") + QChar(0) + QStringLiteral("y")), QStringLiteral("x y"));
    EXPECT_EQ(glMemofilter(QString()), QString());
}

TEST(GlSonderzeichen, CleansOneFieldOfTheMobileExport)
{
    // The order of the steps shows in the results. Semicolons turn into blanks before the
    // trimming, so " ;x; " shrinks to "x"; quotes do so after it, so a blank remains at the end. A
    // backslash followed by r or n, written as two characters, is replaced too, even inside
    // "C:\neu", but a backslash with t stays.
    struct {
        const char16_t *text;
        const char16_t *sauber;
    } const faelle[] = {
        {u"  O'Brien  ", u"OBrien"},
        {u"Kanal;Süd", u"Kanal Süd"},
        {u"Zeile1\r\nZeile2", u"Zeile1 Zeile2"},
        {u"sagt \"ja\"", u"sagt  ja "}, // quotes become blanks after the trimming
        {u"a\\rb\\nc", u"a b c"},
        {u"C:\\neu", u"C: eu"},
        {u" ;x; ", u"x"},
        {u"\r\n", u""},
        {u"Straße \\t", u"Straße \\t"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(QString::fromUtf16(f.text).toStdString());
        EXPECT_EQ(glSonderzeichen(QString::fromUtf16(f.text)), QString::fromUtf16(f.sauber));
    }
}

TEST(GlTextUmbrechen, EveryEighthBlankBreaksTheLine)
{
    // Twenty words have 19 blanks; the 8th and the 16th become carriage returns, which leaves
    // lines of 8, 8 and 4 words.
    QStringList woerter;
    for (int i = 1; i <= 20; ++i)
        woerter.append(QStringLiteral("w%1").arg(i));
    const QStringList zeilen = glTextUmbrechen(woerter.join(QLatin1Char(' '))).split(QLatin1Char('\r'));
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0].split(QLatin1Char(' ')).size(), 8);
    EXPECT_EQ(zeilen[1].split(QLatin1Char(' ')).size(), 8);
    EXPECT_EQ(zeilen[2].split(QLatin1Char(' ')).size(), 4);
    EXPECT_EQ(zeilen[1].front(), QLatin1Char('w')); // the blank is replaced, not kept

    EXPECT_EQ(glTextUmbrechen(QStringLiteral("a b c d e f g h")), QStringLiteral("a b c d e f g h"));
    EXPECT_EQ(glTextUmbrechen(QStringLiteral("a b c d e f g h i")), QStringLiteral("a b c d e f g h\ri"));
    // Blanks are counted, not words: the double blank after "a" uses up two, so the eighth blank
    // falls before "h" and the line breaks one word earlier.
    EXPECT_EQ(glTextUmbrechen(QStringLiteral("a  b c d e f g h")), QStringLiteral("a  b c d e f g\rh"));
}

// ---- Others ---------------------------------------------------------------------

TEST_F(GlWerte, ZwischensummeSetsTheFlag)
{
    // The return value is true for both arguments, so it does not tell the state of the flag; that
    // has to be read from the setting.
    EXPECT_TRUE(glZwischensumme(true));
    EXPECT_EQ(env.value(QStringLiteral("zwischensumme")), QVariant(true));
    EXPECT_TRUE(glZwischensumme(false));
    EXPECT_EQ(env.value(QStringLiteral("zwischensumme")), QVariant(false));
}

TEST_F(GlWerte, IbanFromBankCodeAndAccount)
{
    // The account is padded on the left to ten digits, so 532013000 becomes 0532013000 behind the
    // eight digits of the bank code. The two check digits are 98 minus the remainder modulo 97,
    // here 98 - 9 = 89.
    EXPECT_EQ(glIBAN(QStringLiteral("COBADEFFXXX"), QStringLiteral("532013000"), QStringLiteral("37040044")),
              QStringLiteral("DE89370400440532013000"));
    // Blanks around the three arguments and a BIC in lower case must not change the result; the
    // country code DE is still found in it.
    EXPECT_EQ(glIBAN(QStringLiteral(" cobadeffxxx "), QStringLiteral("0532013000 "), QStringLiteral(" 37040044")),
              QStringLiteral("DE89370400440532013000"));
    // another bank and a short account number
    EXPECT_EQ(glIBAN(QStringLiteral("MARKDEF1100"), QStringLiteral("1"), QStringLiteral("10000000")),
              QStringLiteral("DE50100000000000000001"));
    // check digits below 10 keep their leading zero
    EXPECT_EQ(glIBAN(QStringLiteral("COBADEFFXXX"), QStringLiteral("6"), QStringLiteral("37040044")),
              QStringLiteral("DE03370400440000000006"));
    // a BIC of 8 characters (the bank's head office) as the BIC check accepts it
    EXPECT_EQ(glIBAN(QStringLiteral("COBADEFF"), QStringLiteral("532013000"), QStringLiteral("37040044")),
              QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(glIBAN(QStringLiteral(" markdef1 "), QStringLiteral("1"), QStringLiteral("10000000")),
              QStringLiteral("DE50100000000000000001"));
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(GlWerte, IbanRefusesBadInputWithOneLineEach)
{
    // The lengths 7, 10 and 12 lie next to the permitted 8 and 11. When both BIC and account are
    // wrong, the two lines are collected in one box, each ending in a carriage return. The
    // Austrian BIC passes the check of its form and fails later, because no country number is
    // found for it, with a text that has no line end.
    struct {
        const char *bic;
        const char *kto;
        const char16_t *meldung;
    } const faelle[] = {
        {"COBADEF", "532013000", u"COBADEF - Ungültige BIC - 8 oder 11 Stellen\r"},
        {"COBADEFFXX", "532013000", u"COBADEFFXX - Ungültige BIC - 8 oder 11 Stellen\r"},
        {"COBADEFFXXXX", "532013000", u"COBADEFFXXXX - Ungültige BIC - 8 oder 11 Stellen\r"},
        {"COBADEFFXXX", "", u" - Ungültige Kontonummer\r"},
        {"COBADEFFXXX", "12345678901", u"12345678901 - Ungültige Kontonummer\r"},
        {"COBADEFFXXX", "12A45", u"12A45 - Ungültige Kontonummer\r"},
        {"", "", u" - Ungültige BIC - 8 oder 11 Stellen\r - Ungültige Kontonummer\r"},
        {"BKAUATWWXXX", "532013000", u"Länderkennzeichen konnte nicht ermittelt werden für Prüfziffer!"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.bic << " / " << f.kto);
        // Cleared for each row, so that the count of one box below belongs to this row alone.
        ui.clear();
        EXPECT_EQ(glIBAN(QString::fromLatin1(f.bic), QString::fromLatin1(f.kto), QStringLiteral("37040044")),
                  QString());
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown()[0].box.title, QStringLiteral("Fehler"));
        EXPECT_EQ(ui.shown()[0].box.text, QString::fromUtf16(f.meldung));
    }

    ui.clear();
    EXPECT_EQ(glIBAN(QStringLiteral("COBADEFFXXX"), QStringLiteral("532013000"), QStringLiteral("3704004")),
              QString());
    EXPECT_EQ(texte(), QStringList(QStringLiteral("3704004 - Ungültige BLZ - 8 Stellen\r")));
}

TEST(GlSchluesselmemo, LiestZeilenenden)
{
    // Blanks at the end of a key are dropped but leading ones belong to it, so " A01" and "A01"
    // are different keys. Lines that are empty or blank give no key, which also makes CR LF, or a
    // stray extra CR, harmless. Repeated keys stay, in their order.
    struct Fall {
        const char *memo;
        QStringList keys;
    } faelle[] = {
        {"A01 \rB02 \r", {u"A01"_s, u"B02"_s}},
        {"A01 \r\nB02 \r\n", {u"A01"_s, u"B02"_s}},
        {"A01\nB02", {u"A01"_s, u"B02"_s}},
        {"A01   \r\r\n   \r\nB02", {u"A01"_s, u"B02"_s}},
        {" A01 \rA01\rA01  \r", {u" A01"_s, u"A01"_s, u"A01"_s}},
        {"\r\n\r", {}},
        {"", {}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(glSchluesselLesen(QString::fromLatin1(f.memo)), f.keys) << f.memo;
}

TEST(GlSchluesselmemo, SchreibtVolleBreiteUndLiestZurueck)
{
    // Keys are filled up to the width and each one is closed with a carriage return, the last
    // included. A key longer than the width is written in full, empty and blank ones are left out,
    // and a repeated key is kept.
    const QString memo = glSchluesselmemo({u"T1"_s, u"T22   "_s, u""_s, u"   "_s, u"LANGER_SCHLUESSEL"_s, u"T1"_s}, 6);
    EXPECT_EQ(memo, u"T1    \rT22   \rLANGER_SCHLUESSEL\rT1    \r"_s);
    // Reading back drops the padding again, so the result is the input without its blank entries
    // and without the trailing blanks of "T22   ".
    EXPECT_EQ(glSchluesselLesen(memo), (QStringList{u"T1"_s, u"T22"_s, u"LANGER_SCHLUESSEL"_s, u"T1"_s}));
    EXPECT_EQ(glSchluesselmemo({}, 6), QString());
}

TEST(GlSchluesselmemo, EnthaltenOhneEndBlanks)
{
    const QString memo = u"T1    \r\nT22   \r"_s;
    // A key has to match a complete line: "T2" is not found although "T22" contains it. Upper and
    // lower case and leading blanks matter, trailing blanks do not. A blank key is reported as not
    // contained, so an empty field never counts as a hit.
    struct Fall {
        QString key;
        bool enthalten;
    } faelle[] = {
        {u"T1"_s, true}, {u"T1        "_s, true}, {u"T22"_s, true}, {u"T2"_s, false},
        {u" T1"_s, false}, {u"t1"_s, false},  {u""_s, false},   {u"   "_s, false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(glSchluesselEnthalten(memo, f.key), f.enthalten) << qPrintable(f.key);
}
