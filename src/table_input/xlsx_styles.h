#pragma once

#include "table_input/xlsx_cell_values.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tallyline {

class ZipArchive;

// How a number format shows a number, as far as reading cells is concerned.
enum class NumberFormatKind : std::uint8_t { plain, date, timeOfDay, elapsed };

// What a number format code shows, from its letters once quoted literals, escaped
// characters and bracketed sections are set aside: y, m, d, h or s make it a date
// format; without y and d but with h or s, or with an elapsed bracket such as [h], it is
// a time. "yyyy-mm-dd" is a date, "h:mm AM/PM" a time of day, "[h]:mm" elapsed time,
// and "0.00" with a quoted h, "[Red]0.00" and "General" are plain.
NumberFormatKind classifyFormatCode(std::string_view code);

// The kind of a built-in number format id: 14 to 22, 27 to 36, 45 to 47 and 50 to 58
// show dates or times; 18 to 21, 32 to 35, 45, 47, 55 and 56 are times of day and 46
// is elapsed time.
NumberFormatKind builtInFormatKind(std::int64_t numberFormatId);

// The cell formats of a workbook (the "xf" elements of its first "cellXfs", by
// position) that show a date or a time.
struct DateStyles {
    std::vector<NumberFormatKind> kindByPosition;

    // plain for positions without a date or time format, including unknown ones.
    NumberFormatKind kindOf(std::optional<std::int64_t> position) const
    {
        const bool known = position && *position >= 0 && static_cast<std::uint64_t>(*position) < kindByPosition.size();
        return known ? kindByPosition[static_cast<std::size_t>(*position)] : NumberFormatKind::plain;
    }
    bool operator==(const DateStyles&) const = default;
};

// Reads the date and time formats of "xl/styles.xml"; none when the part is absent.
DateStyles readDateStyles(ZipArchive& archive);

// The cell text of a number under a format of this kind: unchanged for plain, the date
// for dates, hours and minutes for times.
std::string formatSerial(std::string_view text, NumberFormatKind kind, bool date1904);

} // namespace tallyline
