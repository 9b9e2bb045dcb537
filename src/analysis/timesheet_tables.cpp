/*
 * Builds the result tables of a timesheet run from grouped totals. groupTable and timeBucketTable
 * each take pointers to the groups in their first-seen order, stable-sort them by their own rule,
 * and pass them to totalsTable. totalsTable lays out the figure columns and calls a callback that
 * writes each group's name cells. entriesToFixTable instead moves ready rows into a table with a
 * severity and a problem text per row.
 */
#include "analysis/timesheet_tables.h"

#include "analysis/number_format.h"

#include <algorithm>
#include <cmath>

namespace tallyline {

namespace {

using Group = std::pair<std::string, GroupTotals>;

// Largest value first; NaN below every number.
bool hasLargerValue(const Group* a, const Group* b)
{
    // A NaN on the right ranks below any number and level with another NaN. A NaN on the left
    // fails left > right, so NaN never ranks above anything and the sort keeps a strict ordering.
    const double left = a->second.value;
    const double right = b->second.value;
    if (std::isnan(right))
        return !std::isnan(left);
    return left > right;
}

std::vector<const Group*> groupsInOrder(const OrderedGroups& groups)
{
    // The pointers refer into groups, which must outlive the sorted list and stay unchanged while
    // it is used.
    std::vector<const Group*> inOrder;
    inOrder.reserve(groups.size());
    for (const auto& group : groups.inOrder())
        inOrder.push_back(&group);
    return inOrder;
}

// The group's name cells, then its figures.
ResultTable totalsTable(std::string title, std::vector<std::string> nameColumns,
    const std::vector<const Group*>& sorted, RoundedColumn rounded,
    void (*nameCells)(const std::string& name, std::vector<std::string>& row))
{
    ResultTable table{.title = std::move(title), .columns = std::move(nameColumns)};
    // Figures start after the name columns. The rounded column goes two places later, after
    // Billable hours: at index 3 with one name column and at index 4 with two. Cells are pushed
    // below in the same order.
    const std::size_t firstFigure = table.columns.size();
    table.columns.insert(table.columns.end(), {"Hours", "Billable hours", "Billable share", "Value"});
    const bool withRounded = rounded == RoundedColumn::with;
    if (withRounded)
        table.columns.insert(
            table.columns.begin() + static_cast<std::ptrdiff_t>(firstFigure) + 2, "Rounded billable hours");
    table.rows.reserve(sorted.size());
    for (const Group* group : sorted) {
        const GroupTotals& totals = group->second;
        std::vector<std::string>& row = table.rows.emplace_back();
        row.reserve(table.columns.size());
        nameCells(group->first, row);
        row.push_back(formatFixed(totals.hours, 2));
        row.push_back(formatFixed(totals.billableHours, 2));
        if (withRounded)
            row.push_back(formatFixed(totals.roundedBillableHours, 2));
        // A group with zero hours gets an empty share cell rather than a division by zero.
        row.push_back(totals.hours != 0 ? formatPercent(totals.billableHours / totals.hours) : std::string());
        row.push_back(formatMoney(totals.value));
    }
    return table;
}

} // namespace

ResultTable groupTable(std::string title, std::string firstColumn, const OrderedGroups& groups, RoundedColumn rounded)
{
    std::vector<const Group*> sorted = groupsInOrder(groups);
    std::stable_sort(sorted.begin(), sorted.end(), hasLargerValue);
    return totalsTable(std::move(title), {std::move(firstColumn)}, sorted, rounded,
        [](const std::string& name, std::vector<std::string>& row) { row.push_back(name); });
}

ResultTable timeBucketTable(TimeBucket bucket, const OrderedGroups& groups, RoundedColumn rounded)
{
    const auto bucketOf = [](const Group* group) {
        // The text before the separator. A name without a separator makes find return npos, and
        // then the whole name is taken.
        return std::string_view(group->first).substr(0, group->first.find(timeBucketSeparator));
    };
    std::vector<const Group*> sorted = groupsInOrder(groups);
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Group* a, const Group* b) {
        const std::string_view left = bucketOf(a);
        const std::string_view right = bucketOf(b);
        if (left != right) {
            // The undated row sorts after every bucket; all other bucket keys compare as text.
            if (left == noDateBucket || right == noDateBucket)
                return right == noDateBucket;
            return left < right;
        }
        return hasLargerValue(a, b);
    });
    const bool byWeek = bucket == TimeBucket::week;
    return totalsTable(byWeek ? "Hours by week" : "Hours by month", {byWeek ? "Week" : "Month", "Client"}, sorted,
        rounded, [](const std::string& name, std::vector<std::string>& row) {
            const std::size_t split = name.find(timeBucketSeparator);
            row.push_back(name.substr(0, split));
            row.push_back(name.substr(split + 1));
        });
}

ResultTable entriesToFixTable(std::vector<EntryToFix> entriesToFix)
{
    ResultTable table{.title = "Entries to fix",
        .columns = {"Row", "Date", "Client", "Person", "Hours", "Problem"},
        .rowSeverities = std::vector<Severity>{},
        .problemTexts = std::vector<KeyedText>{}};
    table.rows.reserve(entriesToFix.size());
    // Rows, severities and problem texts stay parallel: entry i of each belongs to the same row.
    table.rowSeverities->reserve(entriesToFix.size());
    table.problemTexts->reserve(entriesToFix.size());
    for (EntryToFix& row : entriesToFix) {
        table.rows.push_back(std::move(row.cells));
        table.rowSeverities->push_back(row.severity);
        table.problemTexts->push_back(std::move(row.problem));
    }
    return table;
}

} // namespace tallyline
