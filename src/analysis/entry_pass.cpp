#include "analysis/entry_pass.h"

#include "analysis/cell_values.h"
#include "analysis/number_format.h"

#include <string>

namespace tallyline {

namespace {

constexpr std::string_view noClientProblem = "Billable time with no client: it cannot be invoiced";

// Timesheets list many entries per day, so the last date text read is remembered.
class DateReader {
public:
    explicit DateReader(DayMonthOrder order)
        : order_(order)
    {
    }
    std::optional<CalendarDate> read(std::string_view text)
    {
        if (!hasLast_ || text != lastText_) {
            lastText_.assign(text);
            lastDate_ = readDate(text, order_);
            hasLast_ = true;
        }
        return lastDate_;
    }

private:
    DayMonthOrder order_;
    bool hasLast_ = false;
    std::string lastText_;
    std::optional<CalendarDate> lastDate_;
};

// What one row contributes, or nothing when its hours do not count.
struct Entry {
    double hours = 0;
    bool billable = true;
    double rate = 0;
    // What the entry is worth when billable: its amount cell, or hours × rate.
    double value = 0;
    // A billable entry with neither an amount nor a rate other than 0 cannot be valued.
    bool valued = false;
};

bool hoursCount(const std::optional<double>& hours)
{
    return hours && *hours > 0;
}

Entry readEntry(const MappedColumns& columns, const TableRow& row, double hours, const TimesheetOptions& options)
{
    Entry entry{.hours = hours, .billable = true, .rate = options.defaultRate, .value = 0, .valued = false};
    if (columns.billable().mapped)
        entry.billable = isBillable(columns.cellOf(row, columns.billable()));
    if (columns.rate().mapped) {
        if (const auto rate = readAmountIn(options.numberStyle, columns.cellOf(row, columns.rate())))
            entry.rate = *rate;
    }
    entry.value = entry.hours * entry.rate;
    entry.valued = entry.rate != 0;
    // The amount the tracker billed wins over any rate; an entry whose amount cell is
    // empty or unreadable is valued as if there were no amount column.
    if (entry.billable && columns.amount().mapped) {
        if (const auto amount = readAmountIn(options.numberStyle, columns.cellOf(row, columns.amount()))) {
            entry.value = *amount;
            entry.valued = true;
        }
    }
    return entry;
}

void addEntry(GroupTotals& group, const Entry& entry)
{
    group.hours += entry.hours;
    if (entry.billable) {
        group.billableHours += entry.hours;
        group.value += entry.value;
    }
}

DayMonthOrder dayMonthOrderOf(const LoadedTable& table, const MappedColumns& columns)
{
    if (!columns.date().mapped)
        return DayMonthOrder::undecided;
    std::vector<std::string_view> texts;
    texts.reserve(table.rows().size());
    for (const TableRow& row : table.rows())
        texts.push_back(columns.cellOf(row, columns.date()));
    return detectDayMonthOrder(texts);
}

std::string longDayProblem(const TimesheetOptions& options)
{
    return "More than " + formatFixed(options.longDayThreshold, 0) + " hours logged in one day";
}

} // namespace

EntryPass readEntries(const LoadedTable& table, const MappedColumns& columns, const TimesheetOptions& options)
{
    EntryPass pass;
    DateReader dates(dayMonthOrderOf(table, columns));
    std::string projectKey;
    for (const TableRow& row : table.rows()) {
        const std::string_view hoursText = columns.cellOf(row, columns.hours());
        const std::optional<double> hours = readHoursIn(options.numberStyle, hoursText);
        const std::string_view client = columns.cellOf(row, columns.client());
        const std::string_view person = columns.cellOf(row, columns.person());
        const std::string_view date = columns.cellOf(row, columns.date());
        const auto addFixRow = [&](std::string_view clientCell, std::string_view problem, Severity severity) {
            pass.fixRows.push_back({{std::to_string(row.rowNumber), std::string(date), std::string(clientCell),
                                       std::string(person), std::string(hoursText), std::string(problem)},
                severity});
        };

        if (!hoursCount(hours)) {
            addFixRow(client, "Zero, negative or unreadable hours", Severity::medium);
            continue;
        }
        const Entry entry = readEntry(columns, row, *hours, options);
        addEntry(pass.clients[client.empty() ? noClientGroup : client], entry);
        addEntry(pass.people[person.empty() ? noNameGroup : person], entry);
        if (columns.project().mapped) {
            projectKey.clear();
            if (columns.client().mapped)
                projectKey.append(client).append(" / ");
            projectKey.append(columns.cellOf(row, columns.project()));
            addEntry(pass.projects[projectKey], entry);
        }

        if (entry.billable) {
            if (client.empty()) {
                addFixRow("", noClientProblem, Severity::high);
                ++pass.totals.noClientEntries;
            }
            else if (!entry.valued)
                addFixRow(client, "Billable time with no rate", Severity::medium);
            if (!entry.valued)
                ++pass.totals.zeroRateEntries;
            pass.totals.value += entry.value;
            pass.totals.billableHours += entry.hours;
        }
        if (columns.date().mapped) {
            if (const auto day = dates.read(date))
                pass.dayTotals.add(*day, person, entry.hours);
        }
        pass.totals.loggedHours += entry.hours;
    }
    return pass;
}

std::size_t addLongDays(EntryPass& pass, const TimesheetOptions& options)
{
    std::size_t longDays = 0;
    for (const DayTotals::Day& day : pass.dayTotals.inOrder()) {
        if (!(day.hours > options.longDayThreshold))
            continue;
        ++longDays;
        pass.fixRows.push_back(
            {{"", dayKey(day.date), "", day.person, formatFixed(day.hours, 2), longDayProblem(options)}, Severity::medium});
    }
    return longDays;
}

double billableShare(const RunTotals& totals)
{
    return totals.loggedHours != 0 ? totals.billableHours / totals.loggedHours : 0;
}

} // namespace tallyline
