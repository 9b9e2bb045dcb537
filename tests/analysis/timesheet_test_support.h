#pragma once

// Small builders shared by the analysis tests: a timesheet from CSV text, the usual
// mapping, and a result table by its title.

#include "analysis/tool_model.h"
#include "table_input/csv_rows.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace tallyline::timesheet_test {

inline LoadedTables timesheetOf(std::string_view csv)
{
    return {{"time", buildLoadedTable(parseCsvRows(std::string(csv)), "t.csv", std::nullopt)}};
}

// Every field mapped to the column of its own name, with the given default rate and
// the default threshold.
inline FieldValues sameNameMapping(std::string defaultRate = "0")
{
    return {{"hours", "hours"}, {"client", "client"}, {"project", "project"}, {"person", "person"},
        {"date", "date"}, {"billable", "billable"}, {"rate", "rate"}, {"rate_default", std::move(defaultRate)},
        {"maxday", "12"}};
}

inline const ResultTable& tableTitled(const AnalysisResult& result, std::string_view title)
{
    for (const ResultTable& table : result.tables) {
        if (table.title == title)
            return table;
    }
    throw std::runtime_error("no table " + std::string(title));
}

} // namespace tallyline::timesheet_test
