#pragma once

// The reads of whole timesheet columns that the input screen shows beside a loaded file:
// the date column's order warning, the months of the file with their entries, and the
// names that rate rules are chosen from. Each walks every row (up to 200 000), so the
// workspace makes them on a worker when a file comes in, and the screens only show them.

#include "analysis/descriptor_and_result.h"
#include "analysis/entry_dates.h"
#include "analysis/time_options.h"
#include "mapping/column_check.h"
#include "table_input/loaded_table.h"

#include <optional>
#include <string>
#include <vector>

namespace tallyline {

struct ColumnReadings {
    // What they were read from. The copy of the table holds its storage, so the address
    // of its rows names it for as long as the readings exist.
    LoadedTable table;
    // The column fields' values only: typing in an option box reads no column.
    FieldValues columns;
    DateOrder dateOrder = DateOrder::auto_;

    // checkDateOrder of the date column: empty without one.
    std::optional<FitWarning> dateOrderWarning;
    std::vector<MonthCount> months;
    std::vector<std::string> clientNames;
    std::vector<std::string> projectNames;
    std::vector<std::string> personNames;

    bool readFrom(const LoadedTable& other, const FieldValues& columnValues, DateOrder order) const
    {
        return &table.rows() == &other.rows() && columns == columnValues && dateOrder == order;
    }
};

// The values of the descriptor's column fields, the part of the field values the readings read.
FieldValues columnFieldValues(const ToolDescriptor& descriptor, const FieldValues& fieldValues);

ColumnReadings readColumns(const LoadedTable& table, FieldValues columnValues, DateOrder dateOrder);

// For each column key, the different non-blank texts of its column, in the order they
// first appear, at most `maxNamesOffered`: enough to pick from in a dropdown; a name
// beyond them can still be typed. Empty for an empty key or one the table lacks; two
// keys joined (column_join.h) read as the joined names. All
// are read in one pass over the rows, which costs about what one column alone does.
inline constexpr std::size_t maxNamesOffered = 500;
std::vector<std::vector<std::string>> namesIn(const LoadedTable& table, const std::vector<std::string>& columnKeys);

} // namespace tallyline
