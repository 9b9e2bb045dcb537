#pragma once

#include "analysis/invoice_rules.h"
#include "analysis/time_options.h"
#include "invoice/invoice_draft.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallyline {

// The words of the command line do not make a valid call; the program exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the command was asked to write could not be written; exits with 1.
class OutputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Command { table, analyze, invoice, book };

// What `tallyline book` does: show or change the seller's or a client's details, list the
// invoices, cancel one, check the book, export and import all of it, render an invoice's
// documents again, or write the issued invoices for another program to import.
enum class BookAction { seller, client, invoices, cancel, check, exportAll, importAll, render, exportInvoices };

struct CommandLine {
    Command command = Command::table;
    // The file to read, or none with --sample (the built-in sample timesheet).
    std::optional<std::string> file;
    bool sample = false;
    bool json = false;
    std::optional<std::size_t> maxBytes;
    // --map FIELD=COLUMNKEY, in the order given; an empty column key unmaps the field.
    std::vector<std::pair<std::string, std::string>> mappings;
    std::optional<std::string> rateDefault;
    std::optional<std::string> maxDay;
    bool decimalComma = false;
    bool yesNoAnyLanguage = false;
    std::optional<std::size_t> csvTableIndex;
    std::optional<std::string> csvOutPath;
    std::optional<std::string> reportPath;
    // --rates FILE: rate rules read from a CSV file; --rates-replace lets them win over
    // the file's own rates as well.
    std::optional<std::string> ratesPath;
    bool ratesReplace = false;
    // --round MINUTES, --round-direction and --round-per.
    Rounding rounding;
    // --from and --to, or --month; --by; --date-order.
    TimeOptions time;
    bool dateOrderGiven = false;
    // --no-recognise: a known export maps as any other file.
    bool recognise = true;
    // --check-overlaps and --leave-out ROW[,ROW...]: the rows ascending, each once.
    EntryChecks entryChecks;
    // --no-check-overlaps: not even for a recognised export, where the check is on by default.
    bool noCheckOverlaps = false;
    // invoice: --group, --client NAME (every client when none), --csv PATH and --html PATH.
    LineGrouping grouping = LineGrouping::project;
    std::vector<std::string> clients;
    std::optional<std::string> invoiceCsvPath;
    std::optional<std::string> htmlPath;
    // --book PATH, or --no-book; neither: the book at its default place, if there is one.
    std::optional<std::string> bookPath;
    bool noBook = false;
    // invoice: --issue [--date YYYY-MM-DD]; book cancel: --date for the credit note.
    bool issue = false;
    std::optional<CalendarDate> date;
    // book: the action, its one argument (the client's name, the invoice number or the file
    // to import) and the --set FIELD=VALUE assignments in the order given.
    BookAction bookAction = BookAction::seller;
    std::optional<std::string> bookArgument;
    std::vector<std::string> detailAssignments;
    // invoice --issue: the folders to write each invoice's PDF and e-invoice into; book
    // render: the files. --force replaces a file that exists; --no-appendix leaves the
    // entries out of the PDF.
    std::optional<std::string> pdfPath;
    std::optional<std::string> xmlPath;
    bool force = false;
    bool noAppendix = false;
    // book export-invoices --format TARGET --out PATH, or invoice --issue --export
    // TARGET:PATH: the program the invoices are written for and the file.
    std::optional<std::string> importTarget;
    std::optional<std::string> importPath;
};

// Which commands an option belongs to: every one, one alone, or the two that read a
// timesheet (analyze and invoice).
enum class OptionScope { both, table, analyze, timesheet, invoice, book, timesheetAndBook };

// One option of the command line. The table of these drives parsing, the usage text and
// the checks that span options, so an option is described in one place only.
struct OptionSpec {
    std::string_view name = {}; // with its dashes: "--map"
    // What the value stands for in the usage text ("FIELD=COLUMNKEY"); empty for a switch.
    std::string_view valueName = {};
    OptionScope scope = OptionScope::both;
    bool repeatable = false;
    // An option that is only meaningful together with this one, and the other way round.
    std::string_view goesWith = {};
    // An option this one means nothing without, where the other stands on its own.
    std::string_view needs = {};
    // An option that says the same thing another way, so the two cannot both be given.
    std::string_view excludes = {};
    // Stores the value (empty for a switch) in the call; throws UsageError for a value
    // that the option cannot take.
    void (*store)(CommandLine& line, const std::string& value) = nullptr;
};

const std::vector<OptionSpec>& commandLineOptions();

// Options may come in any order, before or after FILE, as "--name value" or
// "--name=value". Throws UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The synopsis of every command, made from the option table.
const std::string& usageText();

} // namespace tallyline
