/*
 * Turns the argument list into a CommandLine. The first word picks the command. Each later word is
 * either an option, found in one static table of OptionSpec entries whose scope is matched against
 * the command, or a plain word: the file, or, for book, the action and its argument. Each option's
 * store lambda writes into the line as soon as it is read. After the loop, checks run on the book
 * words or the file/--sample choice, then on needs, excludes and goes-with links, then on the
 * period order. The same table builds the usage text, so help and parsing agree on names, value
 * names and pairs.
 */
#include "cli/command_line.h"

#include "accounting/import_files.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace tallyline {

namespace {

// from_chars into an unsigned type rejects a leading '-' or '+', and it reports an overflow as an
// error. The end check rejects trailing text: "12x" stops at 'x', so it fails. The empty check
// makes "" fail with the same message.
std::size_t parseCount(std::string_view option, const std::string& text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError(std::string(option) + " takes a whole number, not \"" + text + "\".");
    return value;
}

// timesheet scope covers analyze and invoice but not table. timesheetAndBook covers every command
// except table. So --book works with analyze, invoice and book.
bool belongsTo(const OptionSpec& option, Command command)
{
    switch (option.scope) {
    case OptionScope::both:
        return true;
    case OptionScope::table:
        return command == Command::table;
    case OptionScope::analyze:
        return command == Command::analyze;
    case OptionScope::timesheet:
        return command == Command::analyze || command == Command::invoice;
    case OptionScope::invoice:
        return command == Command::invoice;
    case OptionScope::book:
        return command == Command::book;
    case OptionScope::timesheetAndBook:
        return command != Command::table;
    }
    // Reached only for a scope value outside the listed enumerators. Such an option then belongs
    // to no command, and it is neither accepted nor shown in usage.
    return false;
}

// One name may mean different things to different commands (--csv).
const OptionSpec* commandOptionNamed(std::string_view name, Command command)
{
    // find_if returns the first table entry that has this name and belongs to the command. Entries
    // that share a name (--csv, --out, --date, --pdf, --from and others) have scopes that do not
    // overlap, so at most one of them matches. The pointer refers into the static table and stays
    // valid for the whole run.
    const auto& options = commandLineOptions();
    const auto found = std::find_if(
        options.begin(), options.end(), [&](const OptionSpec& o) { return o.name == name && belongsTo(o, command); });
    return found == options.end() ? nullptr : &*found;
}

// Matching is exact and case-sensitive, so "Table" is an unknown command.
Command parseCommand(const std::string& word)
{
    if (word == "table")
        return Command::table;
    if (word == "analyze")
        return Command::analyze;
    if (word == "invoice")
        return Command::invoice;
    if (word == "book")
        return Command::book;
    throw UsageError("Unknown command \"" + word + "\".");
}

// The actions of `book`, their words and whether each takes one argument.
struct BookActionSpec {
    BookAction action;
    std::string_view word;
    // The argument's name in the usage text; empty where the action takes none.
    std::string_view argument;
};

// The order here is the order of the usage synopsis and of the action list in error messages.
constexpr BookActionSpec bookActions[] = {
    {BookAction::seller, "seller", ""},
    {BookAction::client, "client", "NAME"},
    {BookAction::invoices, "invoices", ""},
    {BookAction::cancel, "cancel", "NUMBER"},
    {BookAction::check, "check", ""},
    {BookAction::exportAll, "export", ""},
    {BookAction::importAll, "import", "FILE"},
    {BookAction::render, "render", "NUMBER"},
    {BookAction::exportInvoices, "export-invoices", ""},
};

// Joins the actions with " | " and puts each argument name after its word. The first three entries
// give "seller | client NAME | invoices".
std::string bookActionWords()
{
    std::string words;
    for (const BookActionSpec& spec : bookActions) {
        words += (words.empty() ? "" : " | ") + std::string(spec.word);
        if (!spec.argument.empty())
            words += " " + std::string(spec.argument);
    }
    return words;
}

// The action and its argument from the words after "book" that are not options.
void storeBookWords(CommandLine& line, const std::vector<std::string>& words)
{
    if (words.empty())
        throw UsageError("Name what book does: " + bookActionWords() + ".");
    const auto spec = std::find_if(
        std::begin(bookActions), std::end(bookActions), [&](const BookActionSpec& s) { return s.word == words[0]; });
    if (spec == std::end(bookActions))
        throw UsageError("book has no action \"" + words[0] + "\"; its actions are " + bookActionWords() + ".");
    line.bookAction = spec->action;
    // The count includes the action word itself. "book cancel 7" gives {"cancel", "7"}, and 2 is
    // wanted, so it passes. "book cancel" alone throws "book cancel takes one NUMBER."
    const std::size_t wanted = spec->argument.empty() ? 1 : 2;
    // For an action that takes no argument, the message quotes the last extra word. "book check x
    // y" names "y".
    if (words.size() != wanted)
        throw UsageError(spec->argument.empty()
                ? "book " + words[0] + " takes no further word, not \"" + words.back() + "\"."
                : "book " + words[0] + " takes one " + std::string(spec->argument) + ".");
    if (wanted == 2)
        line.bookArgument = words[1];
    if (!line.detailAssignments.empty() && line.bookAction != BookAction::seller
        && line.bookAction != BookAction::client)
        throw UsageError("--set is for book seller and book client.");
    if (line.bookAction == BookAction::exportAll && !line.json)
        throw UsageError("book export writes JSON: give --json.");
    // --pdf and --xml here are the book-scope entries, which each take a FILE. Either one is
    // enough for render.
    const bool documents = line.pdfPath || line.xmlPath;
    if (line.bookAction == BookAction::render && !documents)
        throw UsageError("book render writes --pdf FILE, --xml FILE or both.");
    if (line.bookAction != BookAction::render && (documents || line.force || line.noAppendix))
        throw UsageError("--pdf, --xml, --force and --no-appendix are for book render.");
    // Only --format sets importTarget, since book scope has no --export entry. --out alone does
    // not count here, but checkRelatedOptions still rejects it as half of a pair.
    const bool exportOptions
        = line.importTarget || line.time.period.from || line.time.period.to || !line.clients.empty();
    // --format without --out passes this step and then fails later in checkRelatedOptions with
    // "--format and --out go together". --out without --format fails here, because importTarget
    // stays empty.
    if (line.bookAction == BookAction::exportInvoices && !line.importTarget)
        throw UsageError("book export-invoices needs --format TARGET and --out PATH.");
    if (line.bookAction != BookAction::exportInvoices && exportOptions)
        throw UsageError("--format, --out, --from, --to and --client are for book export-invoices.");
}

// The name of a program whose import files the invoices can be written as.
std::string checkedImportTarget(std::string_view option, const std::string& name)
{
    if (!importTargetNamed(name))
        throw UsageError(std::string(option) + " takes " + importTargetNames() + ", not \"" + name + "\".");
    return name;
}

// An option that needs another, or one half of a pair that goes together, given alone.
void checkRelatedOptions(const std::vector<std::string_view>& given, Command command)
{
    const auto wasGiven
        = [&](std::string_view name) { return std::find(given.begin(), given.end(), name) != given.end(); };
    for (const OptionSpec& option : commandLineOptions()) {
        if (!belongsTo(option, command))
            continue;
        if (!option.needs.empty() && wasGiven(option.name) && !wasGiven(option.needs))
            throw UsageError(std::string(option.name) + " needs " + std::string(option.needs) + ".");
        // The excluded name comes first in the message, as in "--month cannot be given with
        // --from".
        if (!option.excludes.empty() && wasGiven(option.name) && wasGiven(option.excludes))
            throw UsageError(std::string(option.excludes) + " cannot be given with " + std::string(option.name) + ".");
    }
    // Goes-with pairs are checked in a second pass, so every needs or excludes error is reported
    // before any pair error.
    for (const OptionSpec& option : commandLineOptions()) {
        if (!belongsTo(option, command) || option.goesWith.empty() || !wasGiven(option.name)
            || wasGiven(option.goesWith))
            continue;
        // Name the pair in the order of the table whichever half is missing.
        const OptionSpec& partner = *commandOptionNamed(option.goesWith, command);
        // Both entries sit in one vector, so comparing addresses compares table positions. For
        // analyze, --out given alone makes --out the option and --csv, the earlier entry, the
        // partner, and the message reads "--csv and --out go together."
        const bool optionFirst = &option < &partner;
        throw UsageError(std::string(optionFirst ? option.name : partner.name) + " and "
            + std::string(optionFirst ? partner.name : option.name) + " go together.");
    }
}

// Only the exact decimal text of a listed increment matches, so "05", " 5" and "5.0" are all
// refused.
int parseRoundingIncrement(const std::string& text)
{
    for (const int minutes : roundingIncrements) {
        if (text == std::to_string(minutes))
            return minutes;
    }
    // "1, 5, 6, 10, 15 or 30", from the same list the check uses.
    std::string offered;
    for (std::size_t i = 0; i < std::size(roundingIncrements); ++i) {
        // Puts " or " before the last item and ", " before the others. Three values a, b, c come
        // out as "a, b or c".
        if (i > 0)
            offered += i + 1 == std::size(roundingIncrements) ? " or " : ", ";
        offered += std::to_string(roundingIncrements[i]);
    }
    throw UsageError("--round takes " + offered + " (minutes), not \"" + text + "\".");
}

// parseDayKey does the date parsing. Any empty result becomes a usage error that names the option.
CalendarDate parseDayOption(std::string_view option, const std::string& text)
{
    const std::optional<CalendarDate> day = parseDayKey(text);
    if (!day)
        throw UsageError(std::string(option) + " takes a date as YYYY-MM-DD, not \"" + text + "\".");
    return *day;
}

// A period that ends before it starts could only ever keep nothing.
void checkPeriodOrder(const InvoicePeriod& period)
{
    // Runs only when both ends are set. A one-day period, with from equal to to, passes. It runs
    // after all options, so it covers --from/--to for both invoice and book.
    if (period.from && period.to && *period.to < *period.from)
        throw UsageError("--from " + dayKey(*period.from) + " comes after --to " + dayKey(*period.to) + ".");
}

// "12,40" or "40, 12, 40": the rows as a set.
std::vector<std::int64_t> parseRowList(std::string_view option, const std::string& text)
{
    std::vector<std::int64_t> rows;
    std::size_t start = 0;
    // Using <= lets a final empty item be read, so "12," or an empty value throws instead of
    // passing silently.
    while (start <= text.size()) {
        // With no comma left, find returns npos, which is clamped to the end so the last item runs
        // to the end of the text. After the last item, start becomes size + 1 and the loop stops.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view item(text.data() + start, comma - start);
        // Only spaces are trimmed. A tab around a number makes from_chars stop early, and the item
        // is refused.
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        std::int64_t row = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), row);
        // row < 1 refuses 0 and negative rows. The message quotes the whole value, not the bad
        // item.
        if (item.empty() || error != std::errc() || end != item.data() + item.size() || row < 1)
            throw UsageError(std::string(option) + " takes row numbers such as 12,40, not \"" + text + "\".");
        rows.push_back(row);
        start = comma + 1;
    }
    // Sort and unique turn the list into a set. "40, 12, 40" reads 40, 12, 40, sorts to 12, 40,
    // 40, and ends as {12, 40}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Builds one command's usage paragraph from the option table and wraps lines at 88 columns.
std::string synopsis(Command command, std::string_view name, std::string_view subject = "(FILE | --sample)")
{
    constexpr std::size_t width = 88;
    const std::string start = "  tallyline " + std::string(name) + " " + std::string(subject);
    // This is the length of "  tallyline NAME", so the space put before each wrapped item lines it
    // up with the column where the subject starts.
    const std::string indent(start.size() - subject.size() - 1, ' ');
    std::string out = start;
    std::size_t lineStart = 0;
    std::vector<std::string_view> shown;
    for (const OptionSpec& option : commandLineOptions()) {
        // --sample is skipped because the default subject already shows it.
        if (!belongsTo(option, command) || option.name == "--sample")
            continue;
        // `shown` holds the partners already printed inside a pair. For analyze, --csv prints
        // "[--csv INDEX --out PATH]", and the later --out entry is then skipped.
        if (std::find(shown.begin(), shown.end(), option.name) != shown.end())
            continue;
        std::string item = "[" + std::string(option.name);
        if (!option.valueName.empty())
            item += " " + std::string(option.valueName);
        if (!option.goesWith.empty()) {
            const OptionSpec& partner = *commandOptionNamed(option.goesWith, command);
            item += " " + std::string(partner.name) + " " + std::string(partner.valueName);
            shown.push_back(partner.name);
        }
        item += option.repeatable ? "]..." : "]";
        // `out.size() - lineStart` is the current line's length, indent included. An item that
        // would push the line past the width starts a new indented line. An item longer than the
        // width still goes on that line alone.
        if (out.size() - lineStart + 1 + item.size() > width) {
            out += "\n" + indent;
            // Points lineStart at the first character after the newline, so the indent counts
            // toward the new line's length.
            lineStart = out.size() - indent.size();
        }
        out += " " + item;
    }
    return out + "\n";
}

} // namespace

// Built once, on the first call. The order of entries decides the usage order, which goes-with
// error is raised first, and how the names of a pair are ordered in messages. Entries that share a
// name must have scopes that do not overlap.
const std::vector<OptionSpec>& commandLineOptions()
{
    static const std::vector<OptionSpec> options = {
        {.name = "--sample", .store = [](CommandLine& line, const std::string&) { line.sample = true; }},
        {.name = "--map",
            .valueName = "FIELD=COLUMNKEY",
            .scope = OptionScope::timesheet,
            .repeatable = true,
            .store =
                [](CommandLine& line, const std::string& value) {
                    // The value splits at the first '='. "--map=a=b=c" gives the value "a=b=c",
                    // the field "a" and the key "b=c". A leading '=' (empty FIELD) is refused, but
                    // an empty COLUMNKEY such as "a=" is accepted.
                    const auto equals = value.find('=');
                    if (equals == std::string::npos || equals == 0)
                        throw UsageError("--map takes FIELD=COLUMNKEY, not \"" + value + "\".");
                    line.mappings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
                }},
        {.name = "--rate-default",
            .valueName = "TEXT",
            .scope = OptionScope::timesheet,
            .store = [](CommandLine& line, const std::string& value) { line.rateDefault = value; }},
        {.name = "--maxday",
            .valueName = "TEXT",
            .scope = OptionScope::timesheet,
            .store = [](CommandLine& line, const std::string& value) { line.maxDay = value; }},
        {.name = "--decimal-comma",
            .scope = OptionScope::timesheet,
            .store = [](CommandLine& line, const std::string&) { line.decimalComma = true; }},
        {.name = "--yes-no-any-language",
            .scope = OptionScope::analyze,
            .store = [](CommandLine& line, const std::string&) { line.yesNoAnyLanguage = true; }},
        {.name = "--json", .store = [](CommandLine& line, const std::string&) { line.json = true; }},
        {.name = "--max-bytes",
            .valueName = "N",
            .scope = OptionScope::table,
            .store
            = [](CommandLine& line, const std::string& value) { line.maxBytes = parseCount("--max-bytes", value); }},
        {.name = "--csv",
            .valueName = "INDEX",
            .scope = OptionScope::analyze,
            .goesWith = "--out",
            .store
            = [](CommandLine& line, const std::string& value) { line.csvTableIndex = parseCount("--csv", value); }},
        {.name = "--out",
            .valueName = "PATH",
            .scope = OptionScope::analyze,
            .goesWith = "--csv",
            .store = [](CommandLine& line, const std::string& value) { line.csvOutPath = value; }},
        {.name = "--report",
            .valueName = "PATH",
            .scope = OptionScope::analyze,
            .store = [](CommandLine& line, const std::string& value) { line.reportPath = value; }},
        {.name = "--rates",
            .valueName = "FILE",
            .scope = OptionScope::timesheet,
            .store = [](CommandLine& line, const std::string& value) { line.ratesPath = value; }},
        {.name = "--rates-replace",
            .scope = OptionScope::timesheet,
            .needs = "--rates",
            .store = [](CommandLine& line, const std::string&) { line.ratesReplace = true; }},
        {.name = "--round",
            .valueName = "MINUTES",
            .scope = OptionScope::timesheet,
            .store = [](CommandLine& line,
                         const std::string& value) { line.rounding.incrementMinutes = parseRoundingIncrement(value); }},
        {.name = "--round-direction",
            .valueName = "up|nearest|down",
            .scope = OptionScope::timesheet,
            .needs = "--round",
            .store =
                [](CommandLine& line, const std::string& value) {
                    const auto direction = roundingDirectionFromWord(value);
                    if (!direction)
                        throw UsageError("--round-direction takes up, nearest or down, not \"" + value + "\".");
                    line.rounding.direction = *direction;
                }},
        {.name = "--round-per",
            .valueName = "entry|day",
            .scope = OptionScope::timesheet,
            .needs = "--round",
            .store =
                [](CommandLine& line, const std::string& value) {
                    const auto unit = roundingUnitFromWord(value);
                    if (!unit)
                        throw UsageError("--round-per takes entry or day, not \"" + value + "\".");
                    line.rounding.unit = *unit;
                }},
        {.name = "--from",
            .valueName = "YYYY-MM-DD",
            .scope = OptionScope::timesheet,
            .excludes = "--month",
            .store = [](CommandLine& line,
                         const std::string& value) { line.time.period.from = parseDayOption("--from", value); }},
        {.name = "--to",
            .valueName = "YYYY-MM-DD",
            .scope = OptionScope::timesheet,
            .excludes = "--month",
            .store
            = [](CommandLine& line, const std::string& value) { line.time.period.to = parseDayOption("--to", value); }},
        {.name = "--month",
            .valueName = "YYYY-MM",
            .scope = OptionScope::timesheet,
            .store =
                [](CommandLine& line, const std::string& value) {
                    const std::optional<InvoicePeriod> month = parseMonthKey(value);
                    if (!month)
                        throw UsageError("--month takes a month as YYYY-MM, not \"" + value + "\".");
                    line.time.period = *month;
                }},
        {.name = "--by",
            .valueName = "month|week",
            .scope = OptionScope::analyze,
            .store =
                [](CommandLine& line, const std::string& value) {
                    const auto bucket = timeBucketNamed(value);
                    // A name that timeBucketNamed maps to none is refused like an unknown name, so
                    // --by always stores a month or week bucket.
                    if (!bucket || *bucket == TimeBucket::none)
                        throw UsageError("--by takes month or week, not \"" + value + "\".");
                    line.time.totalsBy = *bucket;
                }},
        {.name = "--date-order",
            .valueName = "auto|day-first|month-first",
            .scope = OptionScope::timesheet,
            .store =
                [](CommandLine& line, const std::string& value) {
                    const auto order = dateOrderNamed(value);
                    if (!order)
                        throw UsageError("--date-order takes auto, day-first or month-first, not \"" + value + "\".");
                    line.time.dateOrder = *order;
                    // Records that the option was given even when its value is auto, so an
                    // explicit auto can be told apart from the default.
                    line.dateOrderGiven = true;
                }},
        {.name = "--no-recognise",
            .scope = OptionScope::timesheet,
            .store = [](CommandLine& line, const std::string&) { line.recognise = false; }},
        {.name = "--check-overlaps",
            .scope = OptionScope::timesheet,
            .store = [](CommandLine& line, const std::string&) { line.entryChecks.checkOverlaps = true; }},
        {.name = "--no-check-overlaps",
            .scope = OptionScope::timesheet,
            .excludes = "--check-overlaps",
            .store = [](CommandLine& line, const std::string&) { line.noCheckOverlaps = true; }},
        {.name = "--leave-out",
            .valueName = "ROW[,ROW...]",
            .scope = OptionScope::timesheet,
            .store
            = [](CommandLine& line,
                  const std::string& value) { line.entryChecks.leftOutRows = parseRowList("--leave-out", value); }},
        {.name = "--group",
            .valueName = "project|task|person|day|entry",
            .scope = OptionScope::invoice,
            .store =
                [](CommandLine& line, const std::string& value) {
                    const auto grouping = lineGroupingNamed(value);
                    if (!grouping)
                        throw UsageError("--group takes project, task, person, day or entry, not \"" + value + "\".");
                    line.grouping = *grouping;
                }},
        {.name = "--client",
            .valueName = "NAME",
            .scope = OptionScope::invoice,
            .repeatable = true,
            .store = [](CommandLine& line, const std::string& value) { line.clients.push_back(value); }},
        {.name = "--csv",
            .valueName = "PATH",
            .scope = OptionScope::invoice,
            .store = [](CommandLine& line, const std::string& value) { line.invoiceCsvPath = value; }},
        {.name = "--html",
            .valueName = "PATH",
            .scope = OptionScope::invoice,
            .store = [](CommandLine& line, const std::string& value) { line.htmlPath = value; }},
        {.name = "--keep-in",
            .valueName = "ROW[,ROW...]",
            .scope = OptionScope::timesheet,
            .store = [](CommandLine& line,
                         const std::string& value) { line.entryChecks.keptInRows = parseRowList("--keep-in", value); }},
        {.name = "--book",
            .valueName = "PATH",
            .scope = OptionScope::timesheetAndBook,
            .store = [](CommandLine& line, const std::string& value) { line.bookPath = value; }},
        {.name = "--no-book",
            .scope = OptionScope::timesheetAndBook,
            .excludes = "--book",
            .store = [](CommandLine& line, const std::string&) { line.noBook = true; }},
        {.name = "--since-last-invoice",
            .scope = OptionScope::timesheet,
            .store = [](CommandLine& line, const std::string&) { line.time.sinceLastInvoice = true; }},
        {.name = "--issue",
            .scope = OptionScope::invoice,
            .store = [](CommandLine& line, const std::string&) { line.issue = true; }},
        {.name = "--date",
            .valueName = "YYYY-MM-DD",
            .scope = OptionScope::invoice,
            .needs = "--issue",
            .store = [](CommandLine& line, const std::string& value) { line.date = parseDayOption("--date", value); }},
        {.name = "--pdf",
            .valueName = "DIR",
            .scope = OptionScope::invoice,
            .needs = "--issue",
            .store = [](CommandLine& line, const std::string& value) { line.pdfPath = value; }},
        {.name = "--xml",
            .valueName = "DIR",
            .scope = OptionScope::invoice,
            .needs = "--issue",
            .store = [](CommandLine& line, const std::string& value) { line.xmlPath = value; }},
        {.name = "--force",
            .scope = OptionScope::invoice,
            .needs = "--issue",
            .store = [](CommandLine& line, const std::string&) { line.force = true; }},
        {.name = "--no-appendix",
            .scope = OptionScope::invoice,
            .needs = "--pdf",
            .store = [](CommandLine& line, const std::string&) { line.noAppendix = true; }},
        {.name = "--set",
            .valueName = "FIELD=VALUE",
            .scope = OptionScope::book,
            .repeatable = true,
            .store = [](CommandLine& line, const std::string& value) { line.detailAssignments.push_back(value); }},
        {.name = "--date",
            .valueName = "YYYY-MM-DD",
            .scope = OptionScope::book,
            .store = [](CommandLine& line, const std::string& value) { line.date = parseDayOption("--date", value); }},
        {.name = "--pdf",
            .valueName = "FILE",
            .scope = OptionScope::book,
            .store = [](CommandLine& line, const std::string& value) { line.pdfPath = value; }},
        {.name = "--xml",
            .valueName = "FILE",
            .scope = OptionScope::book,
            .store = [](CommandLine& line, const std::string& value) { line.xmlPath = value; }},
        {.name = "--force",
            .scope = OptionScope::book,
            .store = [](CommandLine& line, const std::string&) { line.force = true; }},
        {.name = "--no-appendix",
            .scope = OptionScope::book,
            .needs = "--pdf",
            .store = [](CommandLine& line, const std::string&) { line.noAppendix = true; }},
        // Import files of the issued invoices for other programs.
        {.name = "--format",
            .valueName = "TARGET",
            .scope = OptionScope::book,
            .goesWith = "--out",
            .store = [](CommandLine& line,
                         const std::string& value) { line.importTarget = checkedImportTarget("--format", value); }},
        {.name = "--out",
            .valueName = "PATH",
            .scope = OptionScope::book,
            .goesWith = "--format",
            .store = [](CommandLine& line, const std::string& value) { line.importPath = value; }},
        {.name = "--from",
            .valueName = "YYYY-MM-DD",
            .scope = OptionScope::book,
            .store = [](CommandLine& line,
                         const std::string& value) { line.time.period.from = parseDayOption("--from", value); }},
        {.name = "--to",
            .valueName = "YYYY-MM-DD",
            .scope = OptionScope::book,
            .store
            = [](CommandLine& line, const std::string& value) { line.time.period.to = parseDayOption("--to", value); }},
        {.name = "--client",
            .valueName = "NAME",
            .scope = OptionScope::book,
            .repeatable = true,
            .store = [](CommandLine& line, const std::string& value) { line.clients.push_back(value); }},
        {.name = "--export",
            .valueName = "TARGET:PATH",
            .scope = OptionScope::invoice,
            .needs = "--issue",
            .store =
                [](CommandLine& line, const std::string& value) {
                    // The split is at the first ':', so the path may hold more colons:
                    // "xero:C:\out.csv" gives the target "xero" and the path "C:\out.csv". An
                    // empty path is refused here. The target goes to checkedImportTarget.
                    const std::size_t colon = value.find(':');
                    if (colon == std::string::npos || colon + 1 == value.size())
                        throw UsageError(
                            "--export takes TARGET:PATH, such as xero:invoices.csv, not \"" + value + "\".");
                    // --export fills the same importTarget and importPath fields that book's
                    // --format and --out fill.
                    line.importTarget = checkedImportTarget("--export", value.substr(0, colon));
                    line.importPath = value.substr(colon + 1);
                }},
    };
    return options;
}

const std::string& usageText()
{
    // Built once, on the first call. book's subject is its action list, in place of the file or
    // --sample.
    static const std::string text = "Usage:\n" + synopsis(Command::table, "table")
        + synopsis(Command::analyze, "analyze") + synopsis(Command::invoice, "invoice")
        + synopsis(Command::book, "book", "(" + bookActionWords() + ")");
    return text;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    // Only the first word can name the command, and it comes before any option.
    if (arguments.empty())
        throw UsageError("Name a command: table, analyze, invoice or book.");
    CommandLine line;
    line.command = parseCommand(arguments[0]);

    std::vector<std::string_view> given;
    std::vector<std::string> bookWords;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // Any word that does not begin with "--" is plain, and so is a bare "--". Single-dash
        // words such as "-" or "-x" are plain too. For book they become action words; otherwise
        // they are the file.
        if (word.size() < 2 || word.compare(0, 2, "--") != 0 || word == "--") {
            if (line.command == Command::book) {
                bookWords.push_back(word);
                continue;
            }
            if (line.file)
                throw UsageError("Give one file only.");
            line.file = word;
            continue;
        }
        // "--name=value" splits at the first '=', and only the part before it is looked up.
        // "--out=a=b" stores "a=b".
        const auto equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const OptionSpec* option = commandOptionNamed(name, line.command);
        if (!option)
            throw UsageError("Unknown option " + name + ".");
        const bool takesValue = !option->valueName.empty();
        std::string value;
        if (equals != std::string::npos) {
            if (!takesValue)
                throw UsageError(name + " takes no value.");
            value = word.substr(equals + 1);
        } else if (takesValue) {
            if (i + 1 >= arguments.size())
                throw UsageError(name + " needs a value.");
            value = arguments[++i];
        }
        // A store may throw its own UsageError. Parsing does not check repeatable, so a second
        // --leave-out, --date or --round replaces the first value.
        option->store(line, value);
        given.push_back(option->name);
    }
    // This is checked before the book words, so a book line with --sample reports this error
    // whatever its actions are.
    if (line.command == Command::book && line.sample)
        throw UsageError("book reads no timesheet: --sample is for analyze and invoice.");
    if (line.command == Command::book)
        storeBookWords(line, bookWords);
    else if (line.sample == line.file.has_value())
        throw UsageError("Give either a file or --sample.");
    // Related-option checks run after every value has been stored and after the book action
    // checks, so messages from storeBookWords come first.
    checkRelatedOptions(given, line.command);
    checkPeriodOrder(line.time.period);
    return line;
}

} // namespace tallyline
