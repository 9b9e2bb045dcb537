#include "mapping/date_order_check.h"

#include "analysis/dates.h"

#include <vector>

namespace tallyline {

std::optional<FitWarning> checkDateOrder(const LoadedTable& table, std::string_view columnKey, DateOrder choice)
{
    const auto column = table.columnIndex(columnKey);
    if (!column)
        return std::nullopt;
    // The vote the analysis takes: every cell of the column. A cell that repeats the one
    // before it reads as that one did, so it neither votes nor can be the first to read
    // two ways; exports list a day's entries together.
    std::vector<std::string_view> cells;
    for (const TableRow& row : table.rows()) {
        const std::string_view cell = table.cellAt(row, *column);
        if (cells.empty() || cell != cells.back())
            cells.push_back(cell);
    }
    if (detectDayMonthOrder(cells) != DayMonthOrder::undecided)
        return std::nullopt;
    // Undecided reads day first unless the user said otherwise.
    const bool monthFirst = choice == DateOrder::monthFirst;
    const DayMonthOrder used = monthFirst ? DayMonthOrder::monthFirst : DayMonthOrder::dayFirst;
    const DayMonthOrder other = monthFirst ? DayMonthOrder::dayFirst : DayMonthOrder::monthFirst;
    for (const std::string_view cell : cells) {
        const std::optional<CalendarDate> reading = readDate(cell, used);
        if (reading && readDate(cell, other) != reading) {
            return FitWarning{.kind = monthFirst ? ColumnWarning::readMonthFirst : ColumnWarning::readDayFirst,
                .value = std::string(cell),
                .reading = dayKey(*reading)};
        }
    }
    return std::nullopt;
}

DateOrder otherDateOrder(const FitWarning& warning)
{
    return warning.kind == ColumnWarning::readMonthFirst ? DateOrder::dayFirst : DateOrder::monthFirst;
}

} // namespace tallyline
