#include "mapping/date_order_check.h"

#include "analysis/dates.h"

#include <vector>

namespace tallyline {

std::optional<FitWarning> checkDateOrder(const LoadedTable& table, std::string_view columnKey, DateOrder choice)
{
    const auto column = table.columnIndex(columnKey);
    if (!column)
        return std::nullopt;
    // The vote the analysis takes: every cell of the column.
    std::vector<std::string_view> cells;
    cells.reserve(table.rows().size());
    for (const TableRow& row : table.rows())
        cells.push_back(table.cellAt(row, *column));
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
