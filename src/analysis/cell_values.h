#pragma once

// Readers of single cell and option texts. They never fail on what a cell says:
// unreadable text gives absent (or the given default), and absent is never zero.

#include "analysis/descriptor_and_result.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallyline {

// The one failure a reader raises: an integer in an hours cell (before the colon of
// "H:MM", or before the "m" of a minutes part) beyond the signed 64-bit range. It is
// deliberately not an AnalysisError: the run stops and is reported in generic form.
class OversizedNumberError : public std::runtime_error {
public:
    explicit OversizedNumberError(const std::string& message)
        : std::runtime_error(message)
    { }
};

// Hours from "6.5", "3:30", "3:30:36", "1h 45m", "90 min", "2 hours" and the like.
// Zero and negative results are returned as they are; blank or unreadable text is nullopt.
std::optional<double> readHours(std::string_view text);

// An amount with currency signs, codes, thousands separators and accounting
// parentheses stripped ("(1,234.50)" is -1234.5). Blank or unreadable text is nullopt.
std::optional<double> readAmount(std::string_view text);

// False exactly for "no", "n", "false", "0", "non-billable", "nonbillable" and
// "internal" (trimmed, any case); every other text, the empty one included, is true.
bool isBillable(std::string_view text);

// A number typed by hand, such as an option or a rate rule: trimmed, a comma being a
// decimal point. Nullopt when the text is not one number.
std::optional<double> readTypedNumber(std::string_view text);

// The field's text read as a number, a comma being a decimal point; `defaultValue`
// when the key is missing or the text does not read.
double readOptionNumber(const FieldValues& fieldValues, std::string_view key, double defaultValue);

} // namespace tallyline
