#include "analysis/timesheet_analysis.h"

#include "analysis/analysis_error.h"
#include "analysis/cell_values.h"
#include "analysis/dates.h"
#include "analysis/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tallyline {

namespace {

constexpr std::string_view noClientGroup = "(no client)";
constexpr std::string_view noNameGroup = "(no name)";
constexpr std::string_view noClientProblem = "Billable time with no client: it cannot be invoiced";

struct GroupTotals {
    double hours = 0;
    double billableHours = 0;
    double value = 0;
};

// Finds entries of an insertion-ordered list by hash: open addressing with linear
// probing over a power-of-two table, which keeps a lookup to one or two cache lines
// where a node-based map would chase pointers.
class InsertionOrderIndex {
public:
    template <typename Matches> std::optional<std::size_t> find(std::size_t hash, const Matches& matches) const
    {
        if (slots_.empty())
            return std::nullopt;
        for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
            const std::uint32_t entry = slots_[slot];
            if (entry == 0)
                return std::nullopt;
            if (hashes_[entry - 1] == hash && matches(entry - 1))
                return entry - 1;
        }
    }

    // Adds the next entry of the list, whose index is the number of entries so far.
    void add(std::size_t hash)
    {
        hashes_.push_back(hash);
        if (hashes_.size() * 2 > slots_.size())
            rebuild(std::max<std::size_t>(64, slots_.size() * 2));
        else
            place(hashes_.size() - 1);
    }

private:
    void place(std::size_t index)
    {
        std::size_t slot = hashes_[index] & mask_;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask_;
        slots_[slot] = static_cast<std::uint32_t>(index + 1);
    }
    void rebuild(std::size_t slotCount)
    {
        slots_.assign(slotCount, 0);
        mask_ = slotCount - 1;
        for (std::size_t index = 0; index < hashes_.size(); ++index)
            place(index);
    }

    std::vector<std::uint32_t> slots_; // 0 is empty, otherwise the entry's index + 1
    std::vector<std::size_t> hashes_;
    std::size_t mask_ = 0;
};

// Group names are short, and a run of them is hashed per row: eight bytes at a time,
// inline, is plenty to spread a few thousand keys.
std::size_t hashText(std::string_view text)
{
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = text.size() * multiplier;
    std::size_t offset = 0;
    for (; offset + 8 <= text.size(); offset += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, text.data() + offset, 8);
        hash = (hash ^ chunk) * multiplier;
        hash ^= hash >> 29;
    }
    std::uint64_t tail = 0;
    if (offset < text.size())
        std::memcpy(&tail, text.data() + offset, text.size() - offset);
    hash = (hash ^ tail) * multiplier;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

// Groups keyed by text that remember the order in which each key first appeared.
class OrderedGroups {
public:
    GroupTotals& operator[](std::string_view name)
    {
        // Exports list entries in runs of the same client or person; the last group
        // found is tried before hashing.
        if (last_ < groups_.size() && groups_[last_].first == name)
            return groups_[last_].second;
        const std::size_t hash = hashText(name);
        const auto found = index_.find(hash, [&](std::size_t i) { return groups_[i].first == name; });
        if (found) {
            last_ = *found;
            return groups_[last_].second;
        }
        last_ = groups_.size();
        index_.add(hash);
        return groups_.emplace_back(std::string(name), GroupTotals{}).second;
    }
    const std::vector<std::pair<std::string, GroupTotals>>& inOrder() const { return groups_; }
    std::size_t size() const { return groups_.size(); }

private:
    std::vector<std::pair<std::string, GroupTotals>> groups_;
    InsertionOrderIndex index_;
    std::size_t last_ = 0;
};

// Hours per (person, day), in the order each pair first appeared.
class DayTotals {
public:
    struct Day {
        CalendarDate date;
        std::string person;
        double hours = 0;
    };

    void add(const CalendarDate& date, std::string_view person, double hours)
    {
        const std::size_t hash = hashText(person) * 31 + static_cast<std::size_t>(dayNumber(date));
        const auto found = index_.find(hash, [&](std::size_t i) { return days_[i].date == date && days_[i].person == person; });
        if (found) {
            days_[*found].hours += hours;
            return;
        }
        index_.add(hash);
        days_.push_back({date, std::string(person), hours});
    }
    const std::vector<Day>& inOrder() const { return days_; }

private:
    static int dayNumber(const CalendarDate& date) { return (date.year * 100 + date.month) * 100 + date.day; }

    std::vector<Day> days_;
    InsertionOrderIndex index_;
};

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
                 {"person", &person_}, {"date", &date_}, {"billable", &billable_}, {"rate", &rate_}}) {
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

private:
    const LoadedTable& table_;
    Column hours_, client_, project_, person_, date_, billable_, rate_;
};

struct Options {
    double defaultRate = 0;
    double longDayThreshold = 12;
};

// What one row contributes, or nothing when its hours do not count.
struct Entry {
    double hours = 0;
    bool billable = true;
    double rate = 0;
};

bool hoursCount(const std::optional<double>& hours)
{
    return hours && *hours > 0;
}

Entry readEntry(const MappedColumns& columns, const TableRow& row, double hours, const Options& options)
{
    Entry entry{.hours = hours, .billable = true, .rate = options.defaultRate};
    if (columns.billable().mapped)
        entry.billable = isBillable(columns.cellOf(row, columns.billable()));
    if (columns.rate().mapped) {
        if (const auto rate = readAmount(columns.cellOf(row, columns.rate())))
            entry.rate = *rate;
    }
    return entry;
}

void addEntry(GroupTotals& group, const Entry& entry)
{
    group.hours += entry.hours;
    if (entry.billable) {
        group.billableHours += entry.hours;
        group.value += entry.hours * entry.rate;
    }
}

struct RunTotals {
    double loggedHours = 0;
    double billableHours = 0;
    double value = 0;
    std::size_t zeroRateEntries = 0;
};

struct EntryPass {
    OrderedGroups clients;
    OrderedGroups people;
    // Built alongside the entries only when a project column is mapped; each project
    // group's sums still accumulate in row order.
    OrderedGroups projects;
    DayTotals dayTotals;
    std::vector<FixRow> fixRows;
    RunTotals totals;
};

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

EntryPass readEntries(const LoadedTable& table, const MappedColumns& columns, const Options& options)
{
    EntryPass pass;
    DateReader dates(dayMonthOrderOf(table, columns));
    std::string projectKey;
    for (const TableRow& row : table.rows()) {
        const std::string_view hoursText = columns.cellOf(row, columns.hours());
        const std::optional<double> hours = readHours(hoursText);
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
            if (client.empty())
                addFixRow("", noClientProblem, Severity::high);
            else if (entry.rate == 0)
                addFixRow(client, "Billable time with no rate", Severity::medium);
            if (entry.rate == 0)
                ++pass.totals.zeroRateEntries;
            pass.totals.value += entry.hours * entry.rate;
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

std::string longDayProblem(const Options& options)
{
    return "More than " + formatFixed(options.longDayThreshold, 0) + " hours logged in one day";
}

// Adds a row per person-day over the threshold and returns how many there were.
std::size_t addLongDays(EntryPass& pass, const Options& options)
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

std::vector<Finding> buildFindings(const EntryPass& pass, std::size_t longDays, const Options& options)
{
    std::vector<Finding> findings;
    const auto withoutClient = std::count_if(pass.fixRows.begin(), pass.fixRows.end(),
        [](const FixRow& row) { return row.cells[5].starts_with("Billable time with no client"); });
    if (withoutClient > 0) {
        findings.push_back({Severity::high, "Billable time without a client",
            std::to_string(withoutClient) + " entries are billable but have no client, so they will be missed on invoices.",
            std::nullopt});
    }
    if (pass.totals.zeroRateEntries > 0) {
        findings.push_back({Severity::medium, "Billable time without a rate",
            std::to_string(pass.totals.zeroRateEntries)
                + " billable entries have no rate. Set a default rate or add rates to value them.",
            std::nullopt});
    }
    if (longDays > 0) {
        findings.push_back({Severity::medium, "Very long days",
            std::to_string(longDays) + " person-days have more than " + formatFixed(options.longDayThreshold, 0)
                + " hours: check for double entries.",
            std::nullopt});
    }
    const double share = billableShare(pass.totals);
    if (pass.totals.loggedHours > 0 && share < 0.6) {
        findings.push_back({Severity::low, "Low billable share",
            "Only " + formatPercent(share) + " of logged time is billable.", std::nullopt});
    }
    for (const auto& [name, totals] : pass.clients.inOrder()) {
        if (totals.value > 0 && name != noClientGroup) {
            findings.push_back({Severity::info, name + ": ready to invoice",
                formatFixed(totals.billableHours, 2) + " billable hours.", formatMoney(totals.value)});
        }
    }
    std::stable_sort(findings.begin(), findings.end(),
        [](const Finding& a, const Finding& b) { return a.severity < b.severity; });
    return findings;
}

// Largest value first; equal values, and NaN values below every number, keep the order
// in which their groups appeared.
ResultTable groupTable(std::string title, std::string firstColumn, const OrderedGroups& groups)
{
    std::vector<const std::pair<std::string, GroupTotals>*> sorted;
    sorted.reserve(groups.size());
    for (const auto& group : groups.inOrder())
        sorted.push_back(&group);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        const double left = a->second.value;
        const double right = b->second.value;
        if (std::isnan(right))
            return !std::isnan(left);
        return left > right;
    });

    ResultTable table{.title = std::move(title),
        .columns = {std::move(firstColumn), "Hours", "Billable hours", "Billable share", "Value"},
        .rows = {},
        .rowSeverities = std::nullopt};
    table.rows.reserve(sorted.size());
    for (const auto* group : sorted) {
        const GroupTotals& totals = group->second;
        table.rows.push_back({group->first, formatFixed(totals.hours, 2), formatFixed(totals.billableHours, 2),
            totals.hours != 0 ? formatPercent(totals.billableHours / totals.hours) : std::string(),
            formatMoney(totals.value)});
    }
    return table;
}

ResultTable fixTable(std::vector<FixRow> fixRows)
{
    ResultTable table{.title = "Entries to fix",
        .columns = {"Row", "Date", "Client", "Person", "Hours", "Problem"},
        .rows = {},
        .rowSeverities = std::vector<Severity>{}};
    table.rows.reserve(fixRows.size());
    table.rowSeverities->reserve(fixRows.size());
    for (FixRow& row : fixRows) {
        table.rows.push_back(std::move(row.cells));
        table.rowSeverities->push_back(row.severity);
    }
    return table;
}

Tone shareTone(double share)
{
    if (share >= 0.7)
        return Tone::good;
    if (share >= 0.5 && share < 0.7)
        return Tone::warn;
    return Tone::bad;
}

std::vector<Metric> buildMetrics(const RunTotals& totals, std::size_t fixRowCount)
{
    const double share = billableShare(totals);
    return {
        {"Hours logged", formatFixed(totals.loggedHours, 2), Tone::neutral},
        {"Billable hours", formatFixed(totals.billableHours, 2), Tone::neutral},
        {"Billable share", formatPercent(share), shareTone(share)},
        {"Value to invoice", formatMoney(totals.value), Tone::good},
        {"Entries to fix", std::to_string(fixRowCount), fixRowCount > 0 ? Tone::warn : Tone::good},
    };
}

std::string buildSummary(const RunTotals& totals, std::size_t clientGroups, std::size_t fixRowCount)
{
    std::string summary = formatFixed(totals.loggedHours, 2) + " hours logged, " + formatFixed(totals.billableHours, 2)
        + " billable (" + formatPercent(billableShare(totals)) + "), worth " + formatMoney(totals.value) + " across "
        + std::to_string(clientGroups) + " clients. ";
    if (fixRowCount > 0)
        summary += std::to_string(fixRowCount) + " entries need a look before you invoice.";
    else
        summary += "No entries need fixing.";
    return summary;
}

} // namespace

AnalysisResult analyzeTimesheet(const LoadedTables& loadedTables, const FieldValues& fieldValues)
{
    // 1. Preconditions.
    const auto timesheet = loadedTables.find("time");
    if (timesheet == loadedTables.end())
        throw AnalysisError("Add the timesheet first.");
    const auto hoursField = fieldValues.find("hours");
    if (hoursField == fieldValues.end() || hoursField->second.empty())
        throw AnalysisError("Choose the hours column.");
    const LoadedTable& table = timesheet->second;
    const MappedColumns columns(table, fieldValues);

    // 2. Options.
    const Options options{.defaultRate = readOptionNumber(fieldValues, "rate_default", 0),
        .longDayThreshold = readOptionNumber(fieldValues, "maxday", 12)};

    // 3-5. Entries, then the long days after them.
    EntryPass pass = readEntries(table, columns, options);
    const std::size_t longDays = addLongDays(pass, options);

    // 6. Findings.
    std::vector<Finding> findings = buildFindings(pass, longDays, options);

    // 7-9. Tables.
    const std::size_t fixRowCount = pass.fixRows.size();
    std::vector<ResultTable> tables;
    tables.push_back(groupTable("Hours and value by client", "Client", pass.clients));
    if (columns.project().mapped)
        tables.push_back(groupTable("Hours by project", "Client / project", pass.projects));
    tables.push_back(groupTable("Hours by person", "Person", pass.people));
    tables.push_back(fixTable(std::move(pass.fixRows)));

    // 10-11. Metrics and summary.
    return AnalysisResult{.metrics = buildMetrics(pass.totals, fixRowCount),
        .summary = buildSummary(pass.totals, pass.clients.size(), fixRowCount),
        .findings = std::move(findings),
        .tables = std::move(tables)};
}

} // namespace tallyline
