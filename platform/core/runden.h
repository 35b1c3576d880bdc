#pragma once

#include <string>

namespace vz {

// The one rounding of the system: amounts and quantities are rounded half away
// from zero, on the number's decimal text, not on its binary value.
//
// The decimal text of a double is the shortest text that reads back as the
// same double (1.005 is "1.005", although its binary value lies a little below
// 1.005). Where that text has more than 15 significant digits and the rounding
// place lies within the first 15, the value is written with 15 significant
// digits instead: every decimal of up to 15 digits survives a double, and the
// digits behind are the noise of binary arithmetic (1.3 * 0.35 is
// 0.45499999999999996 as doubles, 1.025 * 60 is 61.49999999999999; they stand
// for 0.455 and 61.5).
//
// The digits of that text are rounded at the place asked for: when the first
// digit dropped is 5 or more, the last digit kept goes up by one (away from
// zero). So 1.005 gives 1.01, 0.125 gives 0.13, -0.125 gives -0.13 and 2.5
// with no decimals gives 3. This works for every finite value, however large
// (a value with no digit behind the rounding place comes back unchanged); a
// value that rounds to zero is +0, never -0.
//
// `stellen` is the number of decimals: a negative number counts as 0; more
// decimals than any double holds (over 340) change nothing.

// The value rounded to `stellen` decimals. NaN and infinities come back as
// they are.
double runden(double wert, int stellen = 2);

// The rounded value as text with exactly `stellen` decimals: "-" for a
// negative value, the whole digits (at least one), and "." followed by the
// decimals when `stellen` > 0 ("1.01", "-0.13", "3", "0.00"). Empty for NaN
// and infinities. The text is exact: a database can take it as a numeric value
// without a further binary step.
std::string rundenText(double wert, int stellen);

// Whether `wert` fits a numeric field N breite,stellen once rounded to
// `stellen` decimals. The width counts the sign and the decimal point: N 6,2
// holds -99.99 to 999.99. As xBase writes such fields, the 0 before the
// point may be left out when the field is too narrow for it (N 4,2 holds
// -.50). Never true for NaN and infinities.
bool passtInFeld(double wert, int breite, int stellen);

} // namespace vz
