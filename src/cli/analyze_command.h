#pragma once

#include "analysis/descriptor_and_result.h"
#include "analysis/invoice_period.h"
#include "cli/command_line.h"
#include "mapping/known_shapes.h"

#include <iosfwd>
#include <string>

namespace tallyline {

// How the command line reads the timesheet.
struct CommandLineReading {
    // Defaults, the recognised export's mapping or else the automatic one, then each
    // --map (an empty column key unmaps), --rate-default, --maxday and the switches.
    FieldValues fieldValues;
    // The period and totals asked for, with the date order of --date-order, or else the
    // recognised tracker's own where the file's dates cannot say.
    TimeOptions time;
    // The known export the file was recognised as; null for any other file and with
    // --no-recognise.
    const KnownShape* recognised = nullptr;
    // The check for entries logged twice: --check-overlaps, or by default for a
    // recognised export with start and end or description columns, unless
    // --no-check-overlaps.
    bool checksOverlaps = false;
};

// Throws UsageError for a --map of a field that is not a column field.
CommandLineReading commandLineReading(const CommandLine& line, const LoadedTables& loadedTables);

// The rate rules of --rates, the rounding of --round and the entry checks of the
// reading; the default value without them. Throws RatesFileError for a rates file that
// cannot be read or does not read.
InvoiceRules commandLineInvoiceRules(const CommandLine& line, const CommandLineReading& reading);

// Every row of --leave-out must be a data row of the file, numbered as "Entries to fix"
// numbers them. Throws UsageError naming the first that is not.
void checkLeftOutRows(const EntryChecks& checks, const LoadedTable& table);

// {"mapping": {...}, "result": {...}} with two-space indentation, written as it is made;
// with a period, {"mapping": ..., "period": {"from": ..., "to": ...}, "result": ...}, an
// open end null, and "sinceLastInvoice": true after them when each client's entries count
// only after its last invoice; for a recognised export, {"recognised": "harvest", "mapping": ...}.
void writeAnalysisJson(const FieldValues& fieldValues, const AnalysisResult& result, const InvoicePeriod& period,
    std::ostream& out, const KnownShape* recognised = nullptr, bool sinceLastInvoice = false);

// The export recognised, as a line of the readable outputs; empty text for none.
std::string recognisedLine(const KnownShape* recognised);

// The mapping with a preview of each mapped column and any warning about its values,
// then metrics, summary, findings and tables, laid out for a terminal, under the line
// that names the export recognised. `dateOrder` is the one the run read its dates with.
std::string analysisText(const LoadedTable& table, const FieldValues& fieldValues, const AnalysisResult& result,
    DateOrder dateOrder = DateOrder::auto_, const KnownShape* recognised = nullptr);

// Runs the analysis on the loaded table and prints it; writes the CSV of one result
// table or the printable report when asked. Returns the exit code.
int runAnalyzeCommand(const CommandLine& line, const LoadedTable& table, std::ostream& out);

} // namespace tallyline
