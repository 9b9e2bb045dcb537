/*
 * Settles one day/month order for the date column and lists the months its dates fall in.
 * entryDateOrder returns the user's fixed choice or falls through to dayMonthOrderOf, which passes
 * the column's cell runs to detectDayMonthOrder. monthsInFile reads every row through one
 * DateReader in that order, so each month count matches how the analysis reads the dates.
 */
#include "analysis/entry_dates.h"

#include <algorithm>
#include <string_view>

namespace tallyline {

DayMonthOrder entryDateOrder(const LoadedTable& table, const MappedColumns& columns, DateOrder choice)
{
    switch (choice) {
    case DateOrder::dayFirst:
        return DayMonthOrder::dayFirst;
    case DateOrder::monthFirst:
        return DayMonthOrder::monthFirst;
    // Only the automatic choice reaches the vote below.
    case DateOrder::auto_:
        break;
    }
    return dayMonthOrderOf(table, columns.date());
}

DayMonthOrder dayMonthOrderOf(const LoadedTable& table, const MappedColumns::Column& column)
{
    // A mapped key the table lacks reads as empty text in every row, which casts no vote.
    if (!column.mapped || !column.index)
        return DayMonthOrder::undecided;
    return detectDayMonthOrder(cellRunsOf(table, *column.index));
}

std::vector<std::string_view> cellRunsOf(const LoadedTable& table, std::size_t column)
{
    std::vector<std::string_view> cells;
    for (const TableRow& row : table.rows()) {
        const std::string_view cell = table.cellAt(row, column);
        // Collapses only adjacent repeats: "03/04", "03/04", "05/04", "03/04" gives three views.
        // The views point into the table's cells, so the table must outlive the returned vector.
        if (cells.empty() || cell != cells.back())
            cells.push_back(cell);
    }
    return cells;
}

std::vector<MonthCount> monthsInFile(const LoadedTable& table, const FieldValues& fieldValues, DateOrder choice)
{
    const MappedColumns columns(table, fieldValues);
    std::vector<MonthCount> months;
    if (!columns.date().mapped)
        return months;
    DateReader dates(entryDateOrder(table, columns, choice));
    for (const TableRow& row : table.rows()) {
        const std::optional<CalendarDate> date = dates.read(columns.cellOf(row, columns.date()));
        if (!date)
            continue;
        // Keeps the list sorted by year, then month, and holds each month once. A date in March
        // 2024 lands before an April 2024 entry, or bumps an existing March 2024 count.
        const auto at
            = std::lower_bound(months.begin(), months.end(), *date, [](const MonthCount& m, const CalendarDate& d) {
                  return m.year < d.year || (m.year == d.year && m.month < d.month);
              });
        if (at != months.end() && at->year == date->year && at->month == date->month)
            ++at->entries;
        else
            months.insert(at, {.year = date->year, .month = date->month, .entries = 1});
    }
    return months;
}

} // namespace tallyline
