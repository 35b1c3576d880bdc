#include "platform/core/runden.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vz {

namespace {

constexpr int kMaxStellen = 340;

// A decimal number: the digits d1 d2 ... dn with the decimal point after
// `punkt` of them (punkt may be 0, negative or beyond the last digit), that is
// 0.d1d2...dn × 10^punkt.
struct Dezimal {
    bool negativ = false;
    std::string ziffern;
    int punkt = 0;
};

constexpr int kSignifikant = 15;

// The decimal text of `wert` (finite values only): with `genauigkeit` < 0 the
// shortest text that reads back as the same double, otherwise with
// `genauigkeit` + 1 significant digits, correctly rounded.
Dezimal dezimal(double wert, int genauigkeit = -1)
{
    char buf[64];
    const auto res = genauigkeit < 0
        ? std::to_chars(buf, buf + sizeof buf, wert, std::chars_format::scientific)
        : std::to_chars(buf, buf + sizeof buf, wert, std::chars_format::scientific, genauigkeit);
    const char *p = buf;
    const char *const end = res.ptr;
    Dezimal d;
    if (p < end && *p == '-') {
        d.negativ = true;
        ++p;
    }
    while (p < end && *p != 'e') {
        if (*p != '.')
            d.ziffern.push_back(*p);
        ++p;
    }
    int exponent = 0;
    if (p < end) { // 'e', then the signed exponent
        ++p;
        std::from_chars(*p == '+' ? p + 1 : p, end, exponent);
    }
    d.punkt = exponent + 1;
    return d;
}

// The digits that decide the rounding of `wert` at `stellen` decimals: the
// shortest text; but when that has more than 15 significant digits and the
// rounding place lies within the first 15, the value written with 15 of them
// (the digits behind them are the noise of binary arithmetic).
Dezimal massgeblich(double wert, int stellen)
{
    Dezimal d = dezimal(wert);
    const long long behalten = static_cast<long long>(d.punkt) + stellen;
    if (d.ziffern.size() > static_cast<size_t>(kSignifikant) && behalten < kSignifikant)
        d = dezimal(wert, kSignifikant - 1);
    return d;
}

int begrenzt(int stellen) { return std::clamp(stellen, 0, kMaxStellen); }

// The decimal number rounded half away from zero to `stellen` decimals, as text.
std::string text(const Dezimal &d, int stellen)
{
    // The digits of the rounded value × 10^stellen.
    const long long behalten = static_cast<long long>(d.punkt) + stellen;
    const auto anzahl = static_cast<long long>(d.ziffern.size());
    std::string n;
    if (behalten <= 0) {
        // Every digit lies behind the rounding place; only when the first of
        // them stands right behind it can it round up.
        n.assign(1, (behalten == 0 && d.ziffern.front() >= '5') ? '1' : '0');
    } else {
        n = d.ziffern.substr(0, static_cast<size_t>(std::min(behalten, anzahl)));
        n.append(static_cast<size_t>(std::max(0LL, behalten - anzahl)), '0');
        if (behalten < anzahl && d.ziffern[static_cast<size_t>(behalten)] >= '5') {
            auto it = n.rbegin();
            for (; it != n.rend() && *it == '9'; ++it)
                *it = '0';
            if (it == n.rend())
                n.insert(n.begin(), '1');
            else
                ++*it;
        }
    }

    const size_t erste = n.find_first_not_of('0');
    n.erase(0, erste == std::string::npos ? n.size() : erste);
    const bool null = n.empty();
    if (n.size() < static_cast<size_t>(stellen) + 1)
        n.insert(0, static_cast<size_t>(stellen) + 1 - n.size(), '0');

    std::string out;
    if (d.negativ && !null)
        out.push_back('-');
    out.append(n, 0, n.size() - static_cast<size_t>(stellen));
    if (stellen > 0) {
        out.push_back('.');
        out.append(n, n.size() - static_cast<size_t>(stellen), std::string::npos);
    }
    return out;
}

double lesen(const std::string &s)
{
    double wert = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), wert);
    return wert;
}

} // namespace

std::string rundenText(double wert, int stellen)
{
    if (!std::isfinite(wert))
        return {};
    stellen = begrenzt(stellen);
    return text(massgeblich(wert, stellen), stellen);
}

// The rounding decided on the binary value where it cannot differ from the one
// on the decimal text: x = |wert| × 10^stellen is the scaled value, and the
// decimal text D that decides (the shortest, or the one of 15 significant
// digits) lies within 5e-15 × |wert| of wert, so D × 10^stellen lies within
// 1e-14 × x of the computed x (with the product's own rounding). The rounded
// digits are floor(D × 10^stellen + 0.5); unless x's fraction lies within that
// distance of a half, they are floor(x) and one more when the fraction is over
// a half. Below 2^52 the fraction is exact, the digits n are exact, and the text
// "n / 10^stellen" reads back as the correctly rounded quotient of the two exact
// doubles n and 10^stellen, which is what one division gives. False where it
// cannot tell (near a half that is not one exactly, too large, too many
// decimals): the text decides.
bool rundenSchnell(double wert, int stellen, double &ergebnis)
{
    static constexpr double kZehnHoch[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (stellen < 0)
        stellen = 0;
    if (stellen > 15)
        return false;
    const double faktor = kZehnHoch[stellen];
    const double x = std::fabs(wert) * faktor;
    if (!(x < 1e15))
        return false;
    const double ganz = std::floor(x);
    const double bruch = x - ganz; // exact below 2^52
    double n;
    if (std::fabs(bruch - 0.5) > 1e-14 * x + 1e-300) {
        n = bruch > 0.5 ? ganz + 1 : ganz;
    } else if (bruch == 0.5 && x < 1e14 && std::fma(std::fabs(wert), faktor, -x) == 0) {
        // |wert| is exactly the half (ganz + 0.5) / 10^stellen, a decimal of at
        // most 15 digits: the shortest text is that decimal, and a half goes up
        n = ganz + 1;
    } else {
        return false;
    }
    if (n == 0) {
        ergebnis = 0.0;
        return true;
    }
    const double betrag = n / faktor;
    ergebnis = wert < 0 ? -betrag : betrag;
    return true;
}

double runden(double wert, int stellen)
{
    if (!std::isfinite(wert))
        return wert;
    double ergebnis;
    if (rundenSchnell(wert, stellen, ergebnis))
        return ergebnis;
    return lesen(rundenText(wert, stellen));
}

bool passtInFeld(double wert, int breite, int stellen)
{
    const std::string s = rundenText(wert, stellen);
    if (s.empty())
        return false;
    auto laenge = static_cast<long long>(s.size());
    const bool fuehrendeNull = s.compare(0, 2, "0.") == 0 || s.compare(0, 3, "-0.") == 0;
    if (fuehrendeNull && laenge > breite)
        --laenge;
    return laenge <= breite;
}

} // namespace vz
