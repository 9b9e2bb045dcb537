#pragma once

#include <cstddef>
#include <string_view>

namespace tallyline {

// A delimited file may hold its header row and this many data rows; a workbook counts
// its header row within the same number.
inline constexpr std::size_t maxHeldDelimitedRows = 200000;
inline constexpr std::size_t maxWorkbookRows = 200000;

inline constexpr std::string_view tooManyRowsMessage = "The file has more than 200000 rows.";
inline constexpr std::string_view needsDataRowMessage = "The file needs a header row and at least one data row.";

} // namespace tallyline
