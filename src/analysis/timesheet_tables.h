#pragma once

#include "analysis/entry_pass.h"
#include "analysis/ordered_groups.h"
#include "analysis/tool_model.h"

#include <string>
#include <vector>

namespace tallyline {

enum class RoundedColumn { without, with };

// One row per group, largest value first; equal values, and NaN values below every
// number, keep the order in which their groups appeared. With rounding on, a column of
// rounded billable hours follows the billable hours.
ResultTable groupTable(
    std::string title, std::string firstColumn, const OrderedGroups& groups, RoundedColumn rounded = RoundedColumn::without);

// The rows to fix in the order they were found, each with its severity.
ResultTable fixTable(std::vector<FixRow> fixRows);

} // namespace tallyline
