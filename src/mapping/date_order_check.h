#pragma once

// Whether a date column can say which of its numbers is the day. When no date in the
// whole column passes 12 in either place, the file's vote is undecided and "03/04/2024"
// reads as the order in use says; with a period, that decides which invoice the entry
// goes on, so the screens say which reading was used and offer the other.

#include "analysis/descriptor_and_result.h"
#include "mapping/column_check.h"
#include "table_input/loaded_table.h"

#include <optional>
#include <string_view>

namespace tallyline {

// A `readDayFirst` or `readMonthFirst` warning quoting the column's first date that
// reads differently the other way, and the day it is read as; none when the vote over
// every cell of the column decides the order or no date could read either way.
std::optional<FitWarning> checkDateOrder(const LoadedTable& table, std::string_view columnKey, DateOrder choice);

// The order a link under the warning switches to: the other one.
DateOrder otherDateOrder(const FitWarning& warning);

} // namespace tallyline
