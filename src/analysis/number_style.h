#pragma once

// How the numbers of the hours, rate and amount cells are written. The readers' own
// rules take a lone comma before three digits as a thousands separator, as exports in
// English do; many European exports write "2,5" for two and a half instead, which those
// rules read as 25. The user says which style the file uses; the default changes nothing.

#include "analysis/cell_values.h"
#include "analysis/descriptor_and_result.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace tallyline {

enum class NumberStyle { decimalPoint, decimalComma };

NumberStyle numberStyleOf(const FieldValues& fieldValues);

// A text with exactly one comma gets every full stop removed and the comma turned into a
// full stop ("1.234,50" gives "1234.50", "2,5 h" gives "2.5 h"); any other text is
// returned as it is.
std::string withDecimalPoint(std::string_view text);

// Whether the text holds exactly one comma, the case the rewrite above changes.
inline bool hasOneComma(std::string_view text)
{
    return std::count(text.begin(), text.end(), ',') == 1;
}

// `read` of the text, after the rewrite above when the style is a decimal comma. Callers
// pass a lambda: a function passed by name would make one copy serve every reader
// through a pointer.
template <typename Read>
bool readInStyle(NumberStyle style, std::string_view text, double& value, const Read& read)
{
    // Only a text with a comma reads differently; the rest keeps the readers' fast path.
    if (style == NumberStyle::decimalPoint || !hasOneComma(text))
        return read(text, value);
    return read(withDecimalPoint(text), value);
}

// readHours and readAmount (cell_values.h) in the style, in both their forms. They
// throw what readHours throws. Inline, as the readers are, since they run for every
// number cell.
inline bool readHoursIn(NumberStyle style, std::string_view text, double& hours)
{
    return readInStyle(style, text, hours, [](std::string_view cell, double& value) { return readHours(cell, value); });
}

inline std::optional<double> readHoursIn(NumberStyle style, std::string_view text)
{
    double hours = 0;
    return readHoursIn(style, text, hours) ? std::optional(hours) : std::nullopt;
}

inline bool readAmountIn(NumberStyle style, std::string_view text, double& amount)
{
    return readInStyle(
        style, text, amount, [](std::string_view cell, double& value) { return readAmount(cell, value); });
}

inline std::optional<double> readAmountIn(NumberStyle style, std::string_view text)
{
    double amount = 0;
    return readAmountIn(style, text, amount) ? std::optional(amount) : std::nullopt;
}

} // namespace tallyline
