/*
 * Picks the number style from the field values, and rewrites a one-comma text into point form so
 * that the readers take "2,5" as 2.5.
 */
#include "analysis/number_style.h"

#include "analysis/cell_values.h"
#include "analysis/field_keys.h"

#include <algorithm>

namespace tallyline {

NumberStyle numberStyleOf(const FieldValues& fieldValues)
{
    // Only the exact value "yes" turns the decimal comma on; any other value keeps the point
    // style.
    const bool decimalComma = fieldValueOf(fieldValues, field_keys::decimalComma) == "yes";
    return decimalComma ? NumberStyle::decimalComma : NumberStyle::decimalPoint;
}

std::string withDecimalPoint(std::string_view text)
{
    if (!hasOneComma(text))
        return std::string(text);
    std::string rewritten;
    rewritten.reserve(text.size());
    for (const char c : text) {
        if (c == ',')
            rewritten += '.';
        else if (c != '.')
            rewritten += c;
    }
    return rewritten;
}

} // namespace tallyline
