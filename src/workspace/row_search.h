#pragma once

// The row search of the results screen.

#include "analysis/descriptor_and_result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// Full Unicode lower case of UTF-8 text ("ÉCOLE" gives "école").
std::string searchFold(std::string_view text);

// The indices, ascending, of the rows with a cell that contains the query, both compared
// in lower case. The query is trimmed first; an empty or blank query matches every row.
std::vector<std::size_t> matchingRows(const ResultTable& table, std::string_view query);

} // namespace tallyline
