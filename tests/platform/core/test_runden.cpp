#include "platform/core/runden.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <string>
#include <vector>
#include <limits>

using namespace vz;

namespace {

// Reads C notation whatever the process locale says.
double zahl(const char *text)
{
    double wert = 0;
    std::from_chars(text, text + std::strlen(text), wert);
    return wert;
}

struct Fall {
    double wert;
    int stellen;
    const char *text; // the rounded value as rundenText writes it
};

// Halves on the decimal text go away from zero, also where the binary value of
// the double lies just below the half (1.005, 2.675, 1.45).
const Fall kFaelle[] = {
    {1.005, 2, "1.01"},
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {0.5, 0, "1"},
    {0.49999999999999994, 0, "1"}, // the double next to 0.5: 0.5 to 15 digits
    {0.499999999999999, 0, "0"},
    {0.0049, 2, "0.00"},
    {0.005, 2, "0.01"},
    {2.675, 2, "2.68"},
    {1.45, 1, "1.5"},
    {-1.45, 1, "-1.5"},
    {1.0049999, 2, "1.00"},
    {99.995, 2, "100.00"},
    {-999.995, 2, "-1000.00"},
    {9.5, 0, "10"},
    {-7, 2, "-7.00"},
    {0, 3, "0.000"},
    {0.5, 4, "0.5000"},
    {123456789.125, 2, "123456789.13"},
    {0.12345678905, 10, "0.1234567891"},
    {0.00000000005, 10, "0.0000000001"},
    {0.000000000049, 10, "0.0000000000"},
    {1.5e20, 0, "150000000000000000000"},
    {1e21, 2, "1000000000000000000000.00"},
    {5e-324, 2, "0.00"},
    {2.5, -1, "3"}, // a negative number of decimals counts as 0
};

} // namespace

TEST(Runden, HalvesAwayFromZeroOnTheDecimalText)
{
    for (const Fall &f : kFaelle) {
        SCOPED_TRACE(testing::Message() << f.wert << " to " << f.stellen);
        EXPECT_EQ(rundenText(f.wert, f.stellen), f.text);
        EXPECT_EQ(runden(f.wert, f.stellen), zahl(f.text));
    }
}

TEST(Runden, DefaultIsTwoDecimalsAndZeroHasNoSign)
{
    EXPECT_EQ(runden(1.005), 1.01);
    EXPECT_FALSE(std::signbit(runden(-0.001, 2)));
    EXPECT_FALSE(std::signbit(runden(-0.0, 0)));
    EXPECT_EQ(rundenText(-0.001, 2), "0.00");
    EXPECT_EQ(rundenText(-0.0, 0), "0");
}

TEST(Runden, LargeValuesAndManyDecimalsStayAsTheyAre)
{
    for (double v : {1e300, -1e300, 1.2345678901234567e17, std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::denorm_min(), 0.1 + 0.2}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(runden(v, 400), v);
    }
    EXPECT_EQ(runden(1e300, 2), 1e300);
    EXPECT_EQ(runden(1.2345678901234567e17, 0), 1.2345678901234567e17);
    EXPECT_EQ(runden(0.1 + 0.2, 10), 0.3);
}

TEST(Runden, NotANumberAndInfinity)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(runden(std::nan(""), 2)));
    EXPECT_EQ(runden(-inf, 2), -inf);
    EXPECT_EQ(rundenText(std::nan(""), 2), "");
    EXPECT_EQ(rundenText(inf, 0), "");
}

TEST(Runden, NoiseOfBinaryArithmeticDoesNotDecide)
{
    struct {
        double wert;
        int stellen;
        const char *text;
    } const faelle[] = {
        {1.3 * 0.35, 2, "0.46"},      // 0.45499999999999996 as doubles
        {19.99 * 0.15, 3, "2.999"},   // 2.9984999999999995
        {1.025 * 60, 0, "62"},        // 61.49999999999999
        {2.075 * 60, 0, "125"},
        {4.35 * 100, 0, "435"},       // 434.99999999999994
        {-(1.3 * 0.35), 2, "-0.46"},
        {0.1 + 0.2, 16, "0.3000000000000000"},
        {0.535 * 5, 2, "2.68"},       // 2.6750000000000003
        {(7 + 30.5 / 60) * 60, 0, "451"},
        {7.5083 * 60, 0, "450"},      // 450.498
        // where the rounding place lies beyond the 15th digit, the shortest text decides
        {123456789012345.67, 1, "123456789012345.7"},
        {0.1 + 0.2, 17, "0.30000000000000004"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.wert << " to " << f.stellen);
        EXPECT_EQ(rundenText(f.wert, f.stellen), f.text);
    }
}

// The rounding decides on the binary value where it cannot differ and on the
// text elsewhere: over halves and their neighbouring doubles, products of
// amounts, negatives, large values and every number of decimals, the value is
// always the one its text reads back as.
TEST(Runden, ValueIsAlwaysTheOneItsTextReadsBackAs)
{
    std::vector<double> werte = {0.0, -0.0, 0.5, 1.5, 2.5, 0.125, 1.005, 2.675, 1.45, 1e15, 1e16, 4.5e14,
                                 999999999999999.5, 123456789012345.67, 0.1 + 0.2, 5e-324, 1e-300, 1e300};
    // halves and their neighbours at 0 to 6 decimals
    for (int s = 0; s <= 6; ++s) {
        for (long long k = 0; k < 2000; k += 7) {
            const double h = (static_cast<double>(k) + 0.5) / std::pow(10.0, s);
            werte.push_back(h);
            werte.push_back(std::nextafter(h, 0.0));
            werte.push_back(std::nextafter(h, 1e300));
        }
    }
    // products and sums of amounts, as bookings compute them
    for (int a = 1; a < 4000; a += 13) {
        for (int b = 1; b < 400; b += 11) {
            werte.push_back(a / 100.0 * (b / 100.0));
            werte.push_back(a / 100.0 * b * 1.19);
            werte.push_back((a + b / 60.0) * 60);
        }
    }
    // values of every magnitude
    std::uint64_t zustand = 88172645463325252ULL;
    for (int i = 0; i < 20000; ++i) {
        zustand ^= zustand << 13;
        zustand ^= zustand >> 7;
        zustand ^= zustand << 17;
        const double mantisse = static_cast<double>(zustand >> 11) / 9007199254740992.0;
        werte.push_back(std::ldexp(mantisse, static_cast<int>(zustand % 120) - 60));
    }
    for (const double w : werte) {
        for (const double v : {w, -w}) {
            for (int stellen = -1; stellen <= 18; ++stellen) {
                const std::string text = rundenText(v, stellen);
                const double erwartet = zahl(text.c_str());
                const double ist = runden(v, stellen);
                if (ist != erwartet || std::signbit(ist) != std::signbit(erwartet)) {
                    ADD_FAILURE() << std::setprecision(17) << v << " to " << stellen << ": " << ist << " against "
                                  << text;
                    return;
                }
            }
        }
    }
}

TEST(Runden, FitsANumericFieldAfterRounding)
{
    struct {
        double wert;
        int breite;
        int stellen;
        bool passt;
    } const faelle[] = {
        {999.99, 6, 2, true},
        {-99.99, 6, 2, true},
        {-999.99, 6, 2, false}, // the sign counts
        {999.994, 6, 2, true},
        {999.995, 6, 2, false}, // rounds to 1000.00
        {0.5, 4, 2, true},
        {-0.5, 4, 2, true},     // written as -.50
        {0.5, 3, 2, true},      // written as .50
        {-0.5, 3, 2, false},
        {-0.004, 4, 2, true},   // rounds to 0.00, no sign
        {12345, 5, 0, true},
        {-12345, 5, 0, false},
        {99999.4, 5, 0, true},
        {99999.5, 5, 0, false},
        {0, 1, 0, true},
        {1e300, 20, 2, false},
        {std::nan(""), 20, 2, false},
        {std::numeric_limits<double>::infinity(), 20, 2, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.wert << " in N " << f.breite << "," << f.stellen);
        EXPECT_EQ(passtInFeld(f.wert, f.breite, f.stellen), f.passt);
    }
}
