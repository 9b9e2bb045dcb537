#include "analysis/timesheet_tables.h"

#include "analysis/number_format.h"

#include <algorithm>
#include <cmath>

namespace tallyline {

ResultTable groupTable(std::string title, std::string firstColumn, const OrderedGroups& groups, RoundedColumn rounded)
{
    std::vector<const std::pair<std::string, GroupTotals>*> sorted;
    sorted.reserve(groups.size());
    for (const auto& group : groups.inOrder())
        sorted.push_back(&group);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        const double left = a->second.value;
        const double right = b->second.value;
        if (std::isnan(right))
            return !std::isnan(left);
        return left > right;
    });

    ResultTable table{.title = std::move(title),
        .columns = {std::move(firstColumn), "Hours", "Billable hours", "Billable share", "Value"},
        .rows = {},
        .rowSeverities = std::nullopt};
    const bool withRounded = rounded == RoundedColumn::with;
    if (withRounded)
        table.columns.insert(table.columns.begin() + 3, "Rounded billable hours");
    table.rows.reserve(sorted.size());
    for (const auto* group : sorted) {
        const GroupTotals& totals = group->second;
        std::vector<std::string>& row = table.rows.emplace_back();
        row.reserve(table.columns.size());
        row.push_back(group->first);
        row.push_back(formatFixed(totals.hours, 2));
        row.push_back(formatFixed(totals.billableHours, 2));
        if (withRounded)
            row.push_back(formatFixed(totals.roundedBillableHours, 2));
        row.push_back(totals.hours != 0 ? formatPercent(totals.billableHours / totals.hours) : std::string());
        row.push_back(formatMoney(totals.value));
    }
    return table;
}

ResultTable fixTable(std::vector<FixRow> fixRows)
{
    ResultTable table{.title = "Entries to fix",
        .columns = {"Row", "Date", "Client", "Person", "Hours", "Problem"},
        .rows = {},
        .rowSeverities = std::vector<Severity>{}};
    table.rows.reserve(fixRows.size());
    table.rowSeverities->reserve(fixRows.size());
    for (FixRow& row : fixRows) {
        table.rows.push_back(std::move(row.cells));
        table.rowSeverities->push_back(row.severity);
    }
    return table;
}

} // namespace tallyline
