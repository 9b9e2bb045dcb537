#pragma once

// How the analysis reads the date column: one order for the whole file, so that a
// period or a month list never changes the day a date stands for.

#include "analysis/dates.h"
#include "analysis/descriptor_and_result.h"
#include "analysis/timesheet_tally.h"
#include "table_input/loaded_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// Reads date cells in one order. Timesheets list many entries per day, so the last date
// text read is remembered.
class DateReader {
public:
    explicit DateReader(DayMonthOrder order)
        : order_(order)
    { }
    std::optional<CalendarDate> read(std::string_view text)
    {
        if (!hasLast_ || text != lastText_) {
            lastText_.assign(text);
            lastDate_ = readDate(text, order_);
            hasLast_ = true;
        }
        return lastDate_;
    }

private:
    DayMonthOrder order_;
    bool hasLast_ = false;
    std::string lastText_;
    std::optional<CalendarDate> lastDate_;
};

// The user's order when they chose one; otherwise the vote over every date cell of
// the file (undecided when the date column is unmapped).
DayMonthOrder entryDateOrder(const LoadedTable& table, const MappedColumns& columns, DateOrder choice);

// The cells of one column in row order, each run of equal cells once: the vote over a
// date column reads these, since a text that repeats the one before it reads as that
// one did, and exports list a day's entries together.
std::vector<std::string_view> cellRunsOf(const LoadedTable& table, std::size_t column);

// The vote over every cell of one column (undecided when it is unmapped); a start column
// written with dates votes on its own where the date column cannot decide.
DayMonthOrder dayMonthOrderOf(const LoadedTable& table, const MappedColumns::Column& column);

struct MonthCount {
    int year = 0;
    int month = 0;
    // Rows whose date reads in this month: the rows that month's period keeps.
    std::size_t entries = 0;
    bool operator==(const MonthCount&) const = default;
};

// The months the date column's dates fall in, earliest first, read exactly as the
// analysis reads them; empty when the date column is unmapped.
std::vector<MonthCount> monthsInFile(const LoadedTable& table, const FieldValues& fieldValues, DateOrder choice);

} // namespace tallyline
