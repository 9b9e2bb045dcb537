#pragma once

// Whether a column of numbers is written with decimal commas ("2,5", "1.234,50"), which
// the readers' default rules take for thousands separators.

#include "analysis/number_style.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

enum class NumberReader { hours, amount };

struct DecimalCommaSign {
    // The first value that reads differently with a decimal comma, as written.
    std::string value;
    // What the default rules make of it: "25" for "2,5".
    std::string reading;
    bool operator==(const DecimalCommaSign&) const = default;
};

// Finds a value with a comma followed by a single digit, or a full stop before its
// comma, that the reader takes differently once the comma is the decimal point. A value
// that only makes sense with comma thousands ("1,234.50", "1,234,567") anywhere among
// the cells means the column is not written with decimal commas, so nothing is found.
std::optional<DecimalCommaSign> findDecimalComma(const std::vector<std::string_view>& cells, NumberReader reader);

} // namespace tallyline
