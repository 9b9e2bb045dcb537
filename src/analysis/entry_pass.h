#pragma once

#include "analysis/number_style.h"
#include "analysis/day_rounding.h"
#include "analysis/foreign_no_words.h"
#include "analysis/invoice_rules.h"
#include "analysis/ordered_groups.h"
#include "analysis/tool_model.h"
#include "table_input/loaded_table.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tallyline {

inline constexpr std::string_view noClientGroup = "(no client)";
inline constexpr std::string_view noNameGroup = "(no name)";

struct FixRow {
    std::vector<std::string> cells; // Row, Date, Client, Person, Hours, Problem
    Severity severity = Severity::medium;
};

// The timesheet's columns for the mapped fields; an unmapped field, or a key the table
// lacks, reads as empty text in every row.
class MappedColumns {
public:
    MappedColumns(const LoadedTable& table, const FieldValues& fieldValues)
        : table_(table)
    {
        for (const auto& [key, column] : {std::pair{"hours", &hours_}, {"client", &client_}, {"project", &project_},
                 {"person", &person_}, {"date", &date_}, {"billable", &billable_}, {"rate", &rate_},
                 {"amount", &amount_}}) {
            const auto value = fieldValues.find(key);
            if (value == fieldValues.end() || value->second.empty())
                continue;
            column->mapped = true;
            column->index = table.columnIndex(value->second);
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

    const Column& hours() const { return hours_; }
    const Column& client() const { return client_; }
    const Column& project() const { return project_; }
    const Column& person() const { return person_; }
    const Column& date() const { return date_; }
    const Column& billable() const { return billable_; }
    const Column& rate() const { return rate_; }
    const Column& amount() const { return amount_; }

private:
    const LoadedTable& table_;
    Column hours_, client_, project_, person_, date_, billable_, rate_, amount_;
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

struct EntryPass {
    OrderedGroups clients;
    OrderedGroups people;
    // Built alongside the entries only when a project column is mapped; each project
    // group's sums still accumulate in row order.
    OrderedGroups projects;
    DayTotals dayTotals;
    // Billable dated entries, when each day's total is rounded; valued once all are read.
    DayRoundingGroups roundingDays;
    std::vector<FixRow> fixRows;
    RunTotals totals;
};

// Reads every row once: the group sums in the order each group first appeared, the
// person-day hours, the rows to fix and the run's totals. A billable entry without a
// readable rate of its own gets the rate of the most specific matching rule, or the
// default rate; with rounding on, its value is its rounded hours times its rate. When
// each day's total is rounded, dated billable entries are valued afterwards by
// `valueRoundedDays`; undated ones are rounded on their own.
EntryPass readEntries(
    const LoadedTable& table, const MappedColumns& columns, const TimesheetOptions& options, const InvoiceRules& rules);

// Rounds each day's total of `pass.roundingDays` and adds its rounded hours and value
// to its groups and the run, in the order the days first appeared.
void valueRoundedDays(EntryPass& pass, const Rounding& rounding);

// Adds a row per person-day over the threshold and returns how many there were.
std::size_t addLongDays(EntryPass& pass, const TimesheetOptions& options);

// Billable hours over logged hours; 0 when nothing was logged.
double billableShare(const RunTotals& totals);

} // namespace tallyline
