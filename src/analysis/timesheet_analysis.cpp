#include "analysis/timesheet_analysis.h"

#include "analysis/analysis_error.h"
#include "analysis/cell_values.h"
#include "analysis/entry_pass.h"
#include "analysis/field_keys.h"
#include "analysis/timesheet_findings.h"
#include "analysis/timesheet_metrics.h"
#include "analysis/timesheet_tables.h"

namespace tallyline {

AnalysisResult analyzeTimesheet(
    const LoadedTables& loadedTables, const FieldValues& fieldValues, const InvoiceRules& invoiceRules)
{
    // 1. Preconditions.
    const auto timesheet = loadedTables.find(std::string(field_keys::timesheetInput));
    if (timesheet == loadedTables.end())
        throw AnalysisError("Add the timesheet first.");
    if (fieldValueOf(fieldValues, field_keys::hours).empty())
        throw AnalysisError("Choose the hours column.");
    const LoadedTable& table = timesheet->second;
    const MappedColumns columns(table, fieldValues);

    // 2. Options.
    const TimesheetOptions options{.defaultRate = readOptionNumber(fieldValues, field_keys::rateDefault, 0),
        .longDayThreshold = readOptionNumber(fieldValues, field_keys::maxDay, 12),
        .numberStyle = numberStyleOf(fieldValues)};

    // 3. Entries, each day's rounded total when days are rounded, then the long days.
    const Rounding& rounding = invoiceRules.rounding;
    EntryPass pass = readEntries(table, columns, options, invoiceRules);
    valueRoundedDays(pass, rounding);
    const std::size_t longDays = addLongDays(pass, options);

    // 4. Findings.
    std::vector<Finding> findings = buildFindings(pass, longDays, options);

    // 5. Tables: by client, by project when projects are mapped, by person, and the entries to fix.
    const std::size_t fixRowCount = pass.fixRows.size();
    std::vector<ResultTable> tables;
    const RoundedColumn rounded = rounding.isOn() ? RoundedColumn::with : RoundedColumn::without;
    tables.push_back(groupTable("Hours and value by client", "Client", pass.clients, rounded));
    if (columns.project().mapped)
        tables.push_back(groupTable("Hours by project", "Client / project", pass.projects, rounded));
    tables.push_back(groupTable("Hours by person", "Person", pass.people, rounded));
    tables.push_back(fixTable(std::move(pass.fixRows)));

    // 6. Metrics and summary.
    std::vector<KeyedText> summary = buildSummary(pass.totals, pass.clients.size(), fixRowCount, rounding);
    return AnalysisResult{.metrics = buildMetrics(pass.totals, fixRowCount, rounding),
        .summary = summaryText(summary),
        .summaryText = std::move(summary),
        .findings = std::move(findings),
        .tables = std::move(tables)};
}

} // namespace tallyline
