#pragma once

// Whole cents and hundredths of an hour, so that a line's amount is exactly what the
// reader gets from its shown quantity and rate, and a subtotal exactly its lines' sum.

#include <cstdint>
#include <string>

namespace tallyline {

// The value as shown with two decimals, in hundredths (2.675 shows as "2.67": 267).
std::int64_t inHundredths(double value);

// Hundredths of an hour at an hourly rate, in cents, rounded half away from zero.
std::int64_t lineCents(std::int64_t hundredths, double rate);

// Cents as money: 121500 is "1,215.00".
std::string centsText(std::int64_t cents);

} // namespace tallyline
