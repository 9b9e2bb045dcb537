#include "analysis/timesheet_analysis.h"

#include "analysis/analysis_error.h"
#include "analysis/cell_values.h"
#include "analysis/entry_pass.h"
#include "analysis/timesheet_findings.h"
#include "analysis/timesheet_metrics.h"
#include "analysis/timesheet_tables.h"

namespace tallyline {

AnalysisResult analyzeTimesheet(
    const LoadedTables& loadedTables, const FieldValues& fieldValues, const InvoiceRules& invoiceRules)
{
    // 1. Preconditions.
    const auto timesheet = loadedTables.find("time");
    if (timesheet == loadedTables.end())
        throw AnalysisError("Add the timesheet first.");
    const auto hoursField = fieldValues.find("hours");
    if (hoursField == fieldValues.end() || hoursField->second.empty())
        throw AnalysisError("Choose the hours column.");
    const LoadedTable& table = timesheet->second;
    const MappedColumns columns(table, fieldValues);

    // 2. Options.
    const TimesheetOptions options{.defaultRate = readOptionNumber(fieldValues, "rate_default", 0),
        .longDayThreshold = readOptionNumber(fieldValues, "maxday", 12),
        .numberStyle = numberStyleOf(fieldValues),
        .billableWords = billableWordsOf(fieldValues)};

    // 3-5. Entries, each day's rounded total when days are rounded, then the long days.
    const Rounding& rounding = invoiceRules.rounding;
    EntryPass pass = readEntries(table, columns, options, invoiceRules);
    valueRoundedDays(pass, rounding);
    const std::size_t longDays = addLongDays(pass, options);

    // 6. Findings.
    std::vector<Finding> findings = buildFindings(pass, longDays, options);

    // 7-9. Tables.
    const std::size_t fixRowCount = pass.fixRows.size();
    std::vector<ResultTable> tables;
    const RoundedColumn rounded = rounding.isOn() ? RoundedColumn::with : RoundedColumn::without;
    tables.push_back(groupTable("Hours and value by client", "Client", pass.clients, rounded));
    if (columns.project().mapped)
        tables.push_back(groupTable("Hours by project", "Client / project", pass.projects, rounded));
    tables.push_back(groupTable("Hours by person", "Person", pass.people, rounded));
    tables.push_back(fixTable(std::move(pass.fixRows)));

    // 10-11. Metrics and summary.
    return AnalysisResult{.metrics = buildMetrics(pass.totals, fixRowCount, rounding),
        .summary = buildSummary(pass.totals, pass.clients.size(), fixRowCount, rounding),
        .findings = std::move(findings),
        .tables = std::move(tables)};
}

} // namespace tallyline
