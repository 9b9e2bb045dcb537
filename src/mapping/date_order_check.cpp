#include "mapping/date_order_check.h"

#include "analysis/dates.h"
#include "analysis/entry_dates.h"

#include <vector>

namespace tallyline {

std::optional<FitWarning> checkDateOrder(const LoadedTable& table, std::string_view columnKey, DateOrder choice)
{
    const auto column = table.columnIndex(columnKey);
    if (!column)
        return std::nullopt;
    // The vote the analysis takes. A repeated cell cannot be the first to read two ways
    // either, since the one before it would have been.
    const std::vector<std::string_view> cells = cellRunsOf(table, *column);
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
