#pragma once

// Locale-independent number texts: "." before decimals, "," between thousands, no
// currency symbol.

#include <string>

namespace tallyline {

// Exactly `decimals` digits after the point (0..20), rounding the exact value of the
// double half away from zero; "NaN"; |x| >= 1e21 in shortest exponent form
// ("1e+21", "Infinity"). Negative zero has no sign.
std::string formatFixed(double value, int decimals);

// Two decimals with thousands commas: 1977.5 is "1,977.50", -0.001 is "-0.00".
std::string formatMoney(double value);

// A share as a percentage with one decimal: 0.855 is "85.5%".
std::string formatPercent(double share);

} // namespace tallyline
