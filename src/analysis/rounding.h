#pragma once

// Billable time rounded to whole increments, as invoices are.

#include "analysis/descriptor_and_result.h"
#include "analysis/invoice_rules.h"

#include <optional>

namespace tallyline {

// The hours as a whole number of increments: up takes the ceiling of hours × 60 /
// increment, down the floor and nearest the floor of that plus a half (halves go up).
// A tolerance of 1e-9 increments keeps exact multiples in place, where the binary
// value of 1.1 × 60 / 6 lies a hair above 11. With rounding off the hours come back
// unchanged; callers never round unreadable, zero or negative hours.
double roundHours(double hours, const Rounding& rounding);

// The sentence the summary ends with, by its key: "Rounded up to 15 minutes per entry."
// Nothing when rounding is off.
std::optional<KeyedText> roundingText(const Rounding& rounding);

} // namespace tallyline
