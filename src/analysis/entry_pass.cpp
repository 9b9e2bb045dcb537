/*
 * Turns each timesheet row into sums in one pass. `readEntries` values every row with countable
 * hours through `readEntry`, then adds it with `addEntry` to its client and person groups, to its
 * project group when there is one, and to the run totals. Problems go into fix rows. When whole
 * days are rounded, dated billable entries valued by rate are held in `roundingDays` with their
 * group indexes. `valueRoundedDays` must run afterwards to add their rounded hours and value.
 * `addLongDays` reads the person-day totals the pass has collected.
 */
#include "analysis/entry_pass.h"

#include "analysis/cell_values.h"
#include "analysis/number_format.h"
#include "analysis/rate_rules.h"
#include "analysis/rounding.h"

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
        // Only the last text is cached, so a change of text parses again, and a date that could
        // not be read is cached as none too. Rows dated "03/04", "03/04", "04/04" parse twice.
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

bool hoursCount(const std::optional<double>& hours)
{
    // Missing, zero and negative hours all fail, so such rows reach no group or total.
    return hours && *hours > 0;
}

// What one row contributes, or nothing when its hours do not count.
struct Entry {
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
    // or none while the entry waits for its day's total to be rounded.
    std::optional<double> billedHours;
};

Entry readEntry(const MappedColumns& columns, const TableRow& row, double hours, const TimesheetOptions& options,
    const RateRuleMatcher& rateRules, const EntryNames& names)
{
    // Starts billable at the default rate, with billed hours unrounded; `readEntries` changes
    // `billedHours` for rounding.
    Entry entry{.hours = hours,
        .billable = true,
        .rate = options.defaultRate,
        .value = 0,
        .valued = false,
        .fromAmount = false,
        .billedHours = hours};
    // With no billable column mapped, every row is billable.
    if (columns.billable().mapped)
        entry.billable = isBillableIn(options.billableWords, columns.cellOf(row, columns.billable()));
    std::optional<double> ownRate;
    if (columns.rate().mapped)
        ownRate = readAmountIn(options.numberStyle, columns.cellOf(row, columns.rate()));
    // Without rules, a readable rate cell replaces the default; with rules, `rateOf` picks the
    // rate from the cell's rate, the names and the default.
    if (rateRules.empty()) {
        if (ownRate)
            entry.rate = *ownRate;
    } else {
        entry.rate = rateRules.rateOf(ownRate, names, options.defaultRate);
    }
    entry.value = entry.hours * entry.rate;
    // A rate of 0, such as a default of 0 and no rate cell, leaves the entry unvalued unless an
    // amount below sets it.
    entry.valued = entry.rate != 0;
    // The amount the tracker billed wins over any rate; an entry whose amount cell is
    // empty or unreadable is valued as if there were no amount column.
    if (entry.billable && columns.amount().mapped) {
        if (const auto amount = readAmountIn(options.numberStyle, columns.cellOf(row, columns.amount()))) {
            entry.value = *amount;
            entry.valued = true;
            entry.fromAmount = true;
        }
    }
    return entry;
}

void addEntry(GroupTotals& group, const Entry& entry)
{
    // Billable hours always add the raw hours; rounded hours and value wait while `billedHours` is
    // none, and `valueRoundedDays` adds them later.
    group.hours += entry.hours;
    if (entry.billable) {
        group.billableHours += entry.hours;
        if (entry.billedHours) {
            group.roundedBillableHours += *entry.billedHours;
            group.value += entry.value;
        }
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
    // The order is decided from every date cell before any is parsed, so all rows read their dates
    // the same way.
    return detectDayMonthOrder(texts);
}

std::string longDayProblem(const TimesheetOptions& options)
{
    return "More than " + formatFixed(options.longDayThreshold, 0) + " hours logged in one day";
}

} // namespace

EntryPass readEntries(
    const LoadedTable& table, const MappedColumns& columns, const TimesheetOptions& options, const InvoiceRules& rules)
{
    EntryPass pass;
    DateReader dates(dayMonthOrderOf(table, columns));
    const RateRuleMatcher rateRules(rules.rateRules, rules.rulesReplaceFileRates);
    const Rounding& rounding = rules.rounding;
    // Only day rounding defers entries; any other unit rounds each entry as it is read.
    const bool roundsDays = rounding.isOn() && rounding.unit == RoundingUnit::day;
    // Reused for every row, so the project key is built without a new string each time.
    std::string projectKey;
    for (const TableRow& row : table.rows()) {
        const std::string_view hoursText = columns.cellOf(row, columns.hours());
        const std::optional<double> hours = readHoursIn(options.numberStyle, hoursText);
        const std::string_view client = columns.cellOf(row, columns.client());
        const std::string_view person = columns.cellOf(row, columns.person());
        const std::string_view date = columns.cellOf(row, columns.date());
        // The cells follow the fix-row columns Row, Date, Client, Person, Hours, Problem, taken
        // from the current row.
        const auto addFixRow = [&](std::string_view clientCell, std::string_view problem, Severity severity) {
            pass.fixRows.push_back({{std::to_string(row.rowNumber), std::string(date), std::string(clientCell),
                                       std::string(person), std::string(hoursText), std::string(problem)},
                severity});
        };

        // Such a row is reported and then skipped completely: no groups, totals or day totals.
        if (!hoursCount(hours)) {
            addFixRow(client, "Zero, negative or unreadable hours", Severity::medium);
            continue;
        }
        const std::string_view project = columns.cellOf(row, columns.project());
        Entry entry = readEntry(
            columns, row, *hours, options, rateRules, {.client = client, .project = project, .person = person});
        // Read once: the day decides whether a rounded day's total takes this entry.
        const std::optional<CalendarDate> day = columns.date().mapped ? dates.read(date) : std::nullopt;
        // An entry valued by its amount is never part of a day's total: its value stands.
        const bool waitsForItsDay = roundsDays && entry.billable && !entry.fromAmount && day.has_value();
        if (waitsForItsDay) {
            // With no billed hours, `addEntry` and the run totals leave out this entry's rounded
            // hours and value until its day is valued.
            entry.billedHours.reset();
        } else if (rounding.isOn()) {
            entry.billedHours = roundHours(entry.hours, rounding);
            if (!entry.fromAmount)
                entry.value = *entry.billedHours * entry.rate;
        }

        // Empty names go to the placeholder groups, so a cell that reads "(no client)" joins the
        // same group as an empty one.
        DayRoundingGroups::Owners owners{.client = pass.clients.indexOf(client.empty() ? noClientGroup : client),
            .person = pass.people.indexOf(person.empty() ? noNameGroup : person),
            .project = std::nullopt};
        addEntry(pass.clients.at(owners.client), entry);
        addEntry(pass.people.at(owners.person), entry);
        // With a client column the key is "client / project", so the same project under two
        // clients forms two groups.
        if (columns.project().mapped) {
            projectKey.clear();
            if (columns.client().mapped)
                projectKey.append(client).append(" / ");
            projectKey.append(project);
            owners.project = pass.projects.indexOf(projectKey);
            addEntry(pass.projects.at(*owners.project), entry);
        }
        if (waitsForItsDay)
            pass.roundingDays.add(*day, person, client, project, entry.rate, owners, entry.hours);

        if (entry.billable) {
            // A no-client entry gets only the high-severity row, not the no-rate one too, yet both
            // kinds count towards `zeroRateEntries`.
            if (client.empty()) {
                addFixRow("", noClientProblem, Severity::high);
                ++pass.totals.noClientEntries;
            }
            else if (!entry.valued)
                addFixRow(client, "Billable time with no rate", Severity::medium);
            if (!entry.valued)
                ++pass.totals.zeroRateEntries;
            if (entry.billedHours) {
                pass.totals.value += entry.value;
                pass.totals.roundedBillableHours += *entry.billedHours;
            }
            pass.totals.billableHours += entry.hours;
        }
        // Person-day totals take every dated entry's raw hours, billable or not.
        if (day)
            pass.dayTotals.add(*day, person, entry.hours);
        pass.totals.loggedHours += entry.hours;
    }
    return pass;
}

std::size_t addLongDays(EntryPass& pass, const TimesheetOptions& options)
{
    std::size_t longDays = 0;
    for (const DayTotals::Day& day : pass.dayTotals.inOrder()) {
        // Only days strictly over the threshold count: with 12, a day of 12.0 hours passes and
        // 12.25 is reported.
        if (!(day.hours > options.longDayThreshold))
            continue;
        ++longDays;
        // A day row has no row number or client, and its hours are shown with two decimals.
        pass.fixRows.push_back(
            {{"", dayKey(day.date), "", day.person, formatFixed(day.hours, 2), longDayProblem(options)}, Severity::medium});
    }
    return longDays;
}

void valueRoundedDays(EntryPass& pass, const Rounding& rounding)
{
    for (const DayRoundingGroups::Group& day : pass.roundingDays.inOrder()) {
        // The day's summed hours are rounded once rather than each entry on its own, then valued
        // at the group's rate.
        const double rounded = roundHours(day.hours, rounding);
        const double value = rounded * day.rate;
        // Client and person always get the day's share; a project only when the entry had one.
        for (GroupTotals* group : {&pass.clients.at(day.owners.client), &pass.people.at(day.owners.person)}) {
            group->roundedBillableHours += rounded;
            group->value += value;
        }
        if (day.owners.project) {
            GroupTotals& project = pass.projects.at(*day.owners.project);
            project.roundedBillableHours += rounded;
            project.value += value;
        }
        pass.totals.roundedBillableHours += rounded;
        pass.totals.value += value;
    }
}

double billableShare(const RunTotals& totals)
{
    // 0 when nothing was logged, so the division is never by zero.
    return totals.loggedHours != 0 ? totals.billableHours / totals.loggedHours : 0;
}

} // namespace tallyline
