#pragma once

#include "analysis/column_join.h"
#include "analysis/day_rounding.h"
#include "analysis/descriptor_and_result.h"
#include "analysis/duplicate_check.h"
#include "analysis/entry_keys.h"
#include "analysis/field_keys.h"
#include "analysis/foreign_no_words.h"
#include "analysis/invoice_rules.h"
#include "analysis/number_style.h"
#include "analysis/ordered_groups.h"
#include "analysis/time_options.h"
#include "table_input/loaded_table.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tallyline {

inline constexpr std::string_view noClientGroup = "(no client)";
inline constexpr std::string_view noNameGroup = "(no name)";
// How the Problem of an entry changed after it was invoiced begins, before the invoice's
// number and the hours then and now.
inline constexpr std::string_view changedAfterInvoiceProblem = "Changed after invoice ";

struct EntryToFix {
    std::vector<std::string> cells; // Row, Date, Client, Person, Hours, Problem
    Severity severity = Severity::medium;
    // The Problem cell by its key (result_texts.h).
    KeyedText problem;
};

// The timesheet's columns for the mapped fields; an unmapped field, or a key the table
// lacks, reads as empty text in every row. The person alone may join two columns
// (column_join.h): its text is read through `personOf`.
class MappedColumns {
public:
    MappedColumns(const LoadedTable& table, const FieldValues& fieldValues)
        : table_(table)
    {
        namespace keys = field_keys;
        for (const auto& [key, column] : {std::pair{keys::hours, &hours_}, {keys::client, &client_},
                 {keys::project, &project_}, {keys::date, &date_}, {keys::billable, &billable_}, {keys::rate, &rate_},
                 {keys::amount, &amount_}, {keys::start, &start_}, {keys::end, &end_}, {keys::invoiced, &invoiced_},
                 {keys::currency, &currency_}, {keys::task, &task_}, {keys::description, &description_}}) {
            const std::string& value = fieldValueOf(fieldValues, key);
            if (value.empty())
                continue;
            column->mapped = true;
            column->index = table.columnIndex(value);
        }
        const std::string& person = fieldValueOf(fieldValues, keys::person);
        person_.mapped = !person.empty();
        if (const auto columns = joinedColumnsOf(table, person)) {
            person_.index = columns->first;
            personJoined_ = columns->second;
        }
    }

    struct Column {
        bool mapped = false;
        std::optional<std::size_t> index;
    };

    std::string_view cellOf(const TableRow& row, const Column& column) const
    {
        return column.index ? table_.cellAt(row, *column.index) : std::string_view();
    }

    // The person's text, its two columns joined when it joins two; `scratch` holds a
    // joined text, so each thread reading rows passes its own.
    std::string_view personOf(const TableRow& row, std::string& scratch) const
    {
        if (!personJoined_)
            return cellOf(row, person_);
        return joinedCellText(cellOf(row, person_), table_.cellAt(row, *personJoined_), scratch);
    }

    const Column& hours() const { return hours_; }
    const Column& client() const { return client_; }
    const Column& project() const { return project_; }
    const Column& date() const { return date_; }
    const Column& billable() const { return billable_; }
    const Column& rate() const { return rate_; }
    const Column& amount() const { return amount_; }
    const Column& start() const { return start_; }
    const Column& end() const { return end_; }
    const Column& invoiced() const { return invoiced_; }
    const Column& currency() const { return currency_; }
    const Column& task() const { return task_; }
    const Column& description() const { return description_; }
    // With start and end mapped and no hours column, each entry lasts from its start to its end.
    bool hoursFromStartAndEnd() const { return !hours_.mapped && start_.mapped && end_.mapped; }

private:
    const LoadedTable& table_;
    Column hours_, client_, project_, person_, date_, billable_, rate_, amount_;
    Column start_, end_, invoiced_, currency_, task_, description_;
    // The person's second column, when it joins two.
    std::optional<std::size_t> personJoined_;
};

// The options, read once per run.
struct TimesheetOptions {
    double defaultRate = 0;
    double longDayThreshold = 12;
    // How the hours, rate and amount cells write their numbers.
    NumberStyle numberStyle = NumberStyle::decimalPoint;
    // Which words of the billable cells mean "no".
    BillableWords billableWords = BillableWords::english;
};

// The timesheet of a run, after the checks every run makes first. Throws AnalysisError
// when the timesheet or the hours column is missing.
const LoadedTable& checkedTimesheet(const LoadedTables& loadedTables, const FieldValues& fieldValues);

// The options as the field values give them; one that does not read keeps its default.
TimesheetOptions readTimesheetOptions(const FieldValues& fieldValues);

struct RunTotals {
    double loggedHours = 0;
    double billableHours = 0;
    // Billable hours as invoiced when rounding is on.
    double roundedBillableHours = 0;
    double value = 0;
    std::size_t zeroRateEntries = 0;
    // Billable entries with no client, counted as they are read.
    std::size_t noClientEntries = 0;
};

// What the pass notes for billing each entry once; all empty unless their columns are
// mapped, the check is on or rows are left out.
struct BilledOnceNotes {
    // Billable entries marked as invoiced already, and what they would have added.
    std::size_t invoicedEntries = 0;
    double invoicedHours = 0;
    double invoicedValue = 0;
    // The value of billable entries by currency, in the order each currency appeared.
    std::vector<std::pair<std::string, double>> valueByCurrency;
    // The rows left out that the table holds, and their hours as read.
    std::vector<std::int64_t> leftOutRows;
    double leftOutHours = 0;
    // Every counted entry, when the check for entries logged twice is on.
    EntryLog log;
};

// What matching against a billing book found; all empty without a book.
struct BookNotes {
    // Per invoice number, in the order first met: entries the book has on it, which are
    // not billed again.
    struct OnInvoice {
        std::string number;
        std::size_t entries = 0;
        double hours = 0;
        double value = 0;
    };
    std::vector<OnInvoice> invoiced;
    // Entries changed after they were invoiced and held out of the billing.
    std::size_t changedEntries = 0;
    double changedHours = 0;
    // Entries new to the book but dated inside a period already invoiced for their client,
    // and the numbers of those invoices in the order first met.
    std::size_t lateEntries = 0;
    double lateHours = 0;
    std::vector<std::string> lateInvoices;
};

// What one row whose hours count contributes, as the pass read and valued it; kept for
// what lists entries again (invoice lines) without a second copy of the rules.
struct ReadEntry {
    std::int64_t rowNumber = 0;
    double hours = 0;
    bool billable = true;
    double rate = 0;
    // What the entry is worth when billable: its amount cell, or its billed hours × rate.
    double value = 0;
    // A billable entry with neither an amount nor a rate other than 0 cannot be valued.
    bool valued = false;
    // The value came from the amount cell, which no rate rule or rounding changes.
    bool fromAmount = false;
    // The billable hours as invoiced: the hours themselves, rounded when rounding is on,
    // or none while the entry waits for its day's total to be rounded, which is
    // `roundingDay` in the pass's rounding days.
    std::optional<double> billedHours;
    std::optional<std::size_t> roundingDay;
    // Kept only with the entry: the date read from its date cell, and the second of the
    // day it started where a start was read.
    std::optional<CalendarDate> day;
    std::optional<std::int64_t> startSecond;
    bool operator==(const ReadEntry&) const = default;
};

// Whether the pass keeps a `ReadEntry` per counted row; the analysis does not need them.
enum class KeptEntries { no, yes };

struct TimesheetTally {
    OrderedGroups clients;
    OrderedGroups people;
    // Built alongside the entries only when a project column is mapped; each project
    // group's sums still accumulate in row order.
    OrderedGroups projects;
    DayTotals dayTotals;
    // Billable dated entries, when each day's total is rounded; valued once all are read.
    DayRoundingGroups roundingDays;
    std::vector<EntryToFix> entriesToFix;
    RunTotals totals;
    // With a period: what it kept and left out. Rows left out count nowhere else.
    PeriodTally period;
    // With totals by time: one group per month or week and client, keyed by the two
    // joined with `timeBucketSeparator`.
    OrderedGroups timeBuckets;
    BilledOnceNotes billedOnce;
    BookNotes book;
    // Only with KeptEntries::yes, in row order.
    std::vector<ReadEntry> entries;
};

// Between the month or week and the client in a key of `TimesheetTally::timeBuckets`; a
// month or week never holds it, so the first one splits the key.
inline constexpr char timeBucketSeparator = '\n';

// Reads every row once: the group sums in the order each group first appeared, the
// person-day hours, the rows to fix and the run's totals. A billable entry without a
// readable rate of its own gets the rate of the most specific matching rule, or the
// default rate; with rounding on, its value is its rounded hours times its rate. When
// each day's total is rounded, dated billable entries are valued afterwards by
// `valueRoundedDays`; undated ones are rounded on their own.
// With a period, rows outside it or without a readable date are only tallied; a period
// without a date column, or one that keeps no row, throws AnalysisError.
TimesheetTally tallyTimesheet(const LoadedTable& table, const MappedColumns& columns, const TimesheetOptions& options,
    const InvoiceRules& rules, const TimeOptions& time = {}, KeptEntries kept = KeptEntries::no);

// Rounds each day's total of `pass.roundingDays` and adds its rounded hours and value
// to its groups and the run, in the order the days first appeared.
void valueRoundedDays(TimesheetTally& pass, const Rounding& rounding);

// The row to fix for a row of the table, with the cells the pass writes.
EntryToFix entryToFixOf(const MappedColumns& columns, const TableRow& row, KeyedText problem, Severity severity);

// The keys a billing book finds the entry of a row by, from the row's names and what the
// pass read of it.
EntryKeys entryKeysOfRow(const MappedColumns& columns, const TableRow& row, const std::optional<CalendarDate>& day,
    const std::optional<std::int64_t>& startSecond, double hours);

// Adds a row per person-day over the threshold and returns how many there were.
std::size_t addLongDays(TimesheetTally& pass, const TimesheetOptions& options);

// Billable hours over logged hours; 0 when nothing was logged.
double billableShare(const RunTotals& totals);

} // namespace tallyline
