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

// Signed cents after their currency code, when there is one: "EUR -1,215.00".
std::string moneyText(std::int64_t cents, const std::string& currency);

// Cents as a plain number for files other programs read: a point, no thousands
// separator; 121500 is "1215.00", -5 is "-0.05".
std::string plainCentsText(std::int64_t cents);

// Ten-thousandths as a plain unit price with two to four decimals: 12345678 is
// "1234.5678", 600000 is "60.00".
std::string plainUnitPriceText(std::int64_t tenThousandths);

} // namespace tallyline
