#pragma once

#include "analysis/descriptor_and_result.h"
#include "analysis/invoice_period.h"
#include "cli/command_line.h"

#include <iosfwd>
#include <string>

namespace tallyline {

// The field values the command line asks for: defaults, the automatic mapping, then
// each --map (an empty column key unmaps), --rate-default and --maxday. Throws
// UsageError for a field that is not a column field.
FieldValues commandLineFieldValues(const CommandLine& line, const LoadedTables& loadedTables);

// The rate rules of --rates and the rounding of --round; the default value without
// them. Throws RatesFileError for a rates file that cannot be read or does not read.
InvoiceRules commandLineInvoiceRules(const CommandLine& line);

// Every row of --leave-out must be a data row of the file, numbered as "Entries to fix"
// numbers them. Throws UsageError naming the first that is not.
void checkLeftOutRows(const EntryChecks& checks, const LoadedTable& table);

// {"mapping": {...}, "result": {...}} with two-space indentation, written as it is made;
// with a period, {"mapping": ..., "period": {"from": ..., "to": ...}, "result": ...}, an
// open end null, and "sinceLastInvoice": true after them when each client's entries count
// only after its last invoice.
void writeAnalysisJson(const FieldValues& fieldValues, const AnalysisResult& result, const InvoicePeriod& period,
    std::ostream& out, bool sinceLastInvoice = false);

// The mapping with a preview of each mapped column and any warning about its values,
// then metrics, summary, findings and tables, laid out for a terminal. `dateOrder` is
// the one the run read its dates with.
std::string analysisText(const LoadedTable& table, const FieldValues& fieldValues, const AnalysisResult& result,
    DateOrder dateOrder = DateOrder::auto_);

// Runs the analysis on the loaded table and prints it; writes the CSV of one result
// table or the printable report when asked. Returns the exit code.
int runAnalyzeCommand(const CommandLine& line, const LoadedTable& table, std::ostream& out);

} // namespace tallyline
