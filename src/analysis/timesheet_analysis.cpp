#include "analysis/timesheet_analysis.h"

#include "analysis/billed_once_findings.h"
#include "analysis/field_keys.h"
#include "analysis/timesheet_findings.h"
#include "analysis/timesheet_metrics.h"
#include "analysis/timesheet_tables.h"
#include "analysis/timesheet_tally.h"

#include <algorithm>

namespace tallyline {

AnalysisResult analyzeTimesheet(const LoadedTables& loadedTables, const FieldValues& fieldValues,
    const InvoiceRules& invoiceRules, const TimeOptions& timeOptions)
{
    // 1. Preconditions.
    const LoadedTable& table = checkedTimesheet(loadedTables, fieldValues);
    const MappedColumns columns(table, fieldValues);
    const InvoicePeriod& period = timeOptions.period;

    // 2. Options.
    const TimesheetOptions options = readTimesheetOptions(fieldValues);

    // 3. Entries, each day's rounded total when days are rounded, then the long days.
    const Rounding& rounding = invoiceRules.rounding;
    TimesheetTally pass = tallyTimesheet(table, columns, options, invoiceRules, timeOptions);
    valueRoundedDays(pass, rounding);
    const std::size_t longDays = addLongDays(pass, options);

    // 4. Findings, those on billing each entry once among them in order of severity; the
    // rows the check for entries logged twice marks join the entries to fix.
    std::vector<Finding> findings = buildFindings(pass, longDays, options,
        period.isWholeFile() && timeOptions.sinceLastInvoice ? sinceLastInvoiceFindings(pass.period)
                                                             : periodFindings(period, pass.period));
    std::vector<Finding> billedOnce = billedOnceFindings(pass.billedOnce);
    const std::vector<Finding> book = bookFindings(pass.book);
    billedOnce.insert(billedOnce.end(), book.begin(), book.end());
    if (invoiceRules.entryChecks.checkOverlaps) {
        DuplicateCheck check = checkDuplicates(pass.billedOnce.log,
            {.startAndEnd = columns.start().mapped && columns.end().mapped,
                .description = columns.description().mapped});
        billedOnce.insert(billedOnce.begin(), check.findings.begin(), check.findings.end());
        for (const RowProblem& problem : check.rows)
            pass.entriesToFix.push_back(
                entryToFixOf(columns, table.rows()[problem.tableRow], problem.problem, problem.severity));
    }
    if (!billedOnce.empty()) {
        findings.insert(findings.end(), billedOnce.begin(), billedOnce.end());
        std::stable_sort(findings.begin(), findings.end(),
            [](const Finding& a, const Finding& b) { return a.severity < b.severity; });
    }

    // 5. Tables: by client, by project when projects are mapped, by person, by month or
    // week when asked, and the entries to fix.
    const std::size_t entriesToFixCount = pass.entriesToFix.size();
    std::vector<ResultTable> tables;
    const RoundedColumn rounded = rounding.isOn() ? RoundedColumn::with : RoundedColumn::without;
    tables.push_back(groupTable("Hours and value by client", "Client", pass.clients, rounded));
    if (columns.project().mapped)
        tables.push_back(groupTable("Hours by project", "Client / project", pass.projects, rounded));
    tables.push_back(groupTable("Hours by person", "Person", pass.people, rounded));
    if (timeOptions.totalsBy != TimeBucket::none)
        tables.push_back(timeBucketTable(timeOptions.totalsBy, pass.timeBuckets, rounded));
    tables.push_back(entriesToFixTable(std::move(pass.entriesToFix)));

    // 6. Metrics and summary.
    std::vector<KeyedText> summary = buildSummary(pass.totals, pass.clients.size(), entriesToFixCount, rounding);
    return AnalysisResult{.metrics = buildMetrics(pass.totals, entriesToFixCount, rounding),
        .summary = summaryText(summary),
        .summaryText = std::move(summary),
        .findings = std::move(findings),
        .tables = std::move(tables)};
}

} // namespace tallyline
