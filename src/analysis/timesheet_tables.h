#pragma once

#include "analysis/descriptor_and_result.h"
#include "analysis/ordered_groups.h"
#include "analysis/timesheet_tally.h"

#include <string>
#include <vector>

namespace tallyline {

enum class RoundedColumn { without, with };

// One row per group, largest value first; equal values, and NaN values below every
// number, keep the order in which their groups appeared. With rounding on, a column of
// rounded billable hours follows the billable hours.
ResultTable groupTable(std::string title, std::string firstColumn, const OrderedGroups& groups,
    RoundedColumn rounded = RoundedColumn::without);

// With totals by time: one row per month or week and client, in time order and, within
// one month or week, largest value first; the undated entries on one last row.
ResultTable timeBucketTable(TimeBucket bucket, const OrderedGroups& groups, RoundedColumn rounded);

// The rows to fix in the order they were found, each with its severity.
ResultTable entriesToFixTable(std::vector<EntryToFix> entriesToFix);

} // namespace tallyline
