#include "analysis/timesheet_tally.h"

#include "analysis/analysis_error.h"
#include "analysis/book_texts.h"
#include "analysis/cell_values.h"
#include "analysis/entry_dates.h"
#include "analysis/entry_keys.h"
#include "analysis/entry_marks.h"
#include "analysis/number_format.h"
#include "analysis/rate_rules.h"
#include "analysis/read_ahead.h"
#include "analysis/result_texts.h"
#include "analysis/rounding.h"

#include <algorithm>
#include <map>
#include <string>

namespace tallyline {

namespace {

bool hoursCount(const std::optional<double>& hours)
{
    return hours && *hours > 0;
}

ReadEntry readEntry(const MappedColumns& columns, const TableRow& row, double hours, const TimesheetOptions& options,
    const RateRuleMatcher& rateRules, const EntryNames& names)
{
    ReadEntry entry{.rowNumber = row.rowNumber,
        .hours = hours,
        .billable = true,
        .rate = options.defaultRate,
        .billedHours = hours};
    if (columns.billable().mapped)
        entry.billable = isBillableIn(options.billableWords, columns.cellOf(row, columns.billable()));
    double rate = 0;
    const bool hasOwnRate
        = columns.rate().mapped && readAmountIn(options.numberStyle, columns.cellOf(row, columns.rate()), rate);
    if (rateRules.empty()) {
        if (hasOwnRate)
            entry.rate = rate;
    } else {
        entry.rate = rateRules.rateOf(hasOwnRate ? std::optional(rate) : std::nullopt, names, options.defaultRate);
    }
    entry.value = entry.hours * entry.rate;
    entry.valued = entry.rate != 0;
    // The amount the tracker billed wins over any rate; an entry whose amount cell is
    // empty or unreadable is valued as if there were no amount column.
    if (entry.billable && columns.amount().mapped) {
        if (double amount = 0; readAmountIn(options.numberStyle, columns.cellOf(row, columns.amount()), amount)) {
            entry.value = amount;
            entry.valued = true;
            entry.fromAmount = true;
        }
    }
    return entry;
}

void addEntry(GroupTotals& group, const ReadEntry& entry)
{
    group.hours += entry.hours;
    if (entry.billable) {
        group.billableHours += entry.hours;
        if (entry.billedHours) {
            group.roundedBillableHours += *entry.billedHours;
            group.value += entry.value;
        }
    }
}

// The Hours cell of a row to fix: the hours as written, or the start and end they come from.
std::string hoursCellOf(const MappedColumns& columns, const TableRow& row)
{
    if (!columns.hoursFromStartAndEnd())
        return std::string(columns.cellOf(row, columns.hours()));
    return std::string(columns.cellOf(row, columns.start())) + " \u2013 "
        + std::string(columns.cellOf(row, columns.end()));
}

// Start and end of one row. A start written with a date writes it as the date column
// does, where that column has settled its order; otherwise the start column votes on
// its own, once, and only when a start or end is more than a time alone.
class SpanReader {
public:
    SpanReader(const LoadedTable& table, const MappedColumns& columns, bool wanted, DayMonthOrder dateOrder)
        : table_(table)
        , columns_(columns)
        , on_(wanted && columns.start().mapped && columns.end().mapped)
        , dateOrder_(dateOrder)
    { }
    std::optional<TimeSpan> read(const TableRow& row, const std::optional<CalendarDate>& day)
    {
        if (!on_)
            return std::nullopt;
        const auto start = readOne(columns_.cellOf(row, columns_.start()));
        const auto end = start ? readOne(columns_.cellOf(row, columns_.end())) : std::nullopt;
        if (!start || !end)
            return std::nullopt;
        return spanOf(*start, *end, day);
    }

private:
    std::optional<StartOrEnd> readOne(std::string_view text)
    {
        if (const auto time = readTimeOfDay(text))
            return StartOrEnd{.secondsOfDay = *time};
        if (!orderSettled_) {
            order_ = dateOrder_ != DayMonthOrder::undecided ? dateOrder_ : dayMonthOrderOf(table_, columns_.start());
            orderSettled_ = true;
        }
        return readStartOrEnd(text, order_);
    }

    const LoadedTable& table_;
    const MappedColumns& columns_;
    bool on_;
    DayMonthOrder dateOrder_;
    // The start column's own order, settled by its vote the first time it is needed.
    bool orderSettled_ = false;
    DayMonthOrder order_ = DayMonthOrder::undecided;
};

std::optional<double> hoursOfSpan(const std::optional<TimeSpan>& span)
{
    if (!span)
        return std::nullopt;
    return static_cast<double>(span->end - span->start) / 3600;
}

void addCurrencyValue(std::vector<std::pair<std::string, double>>& values, std::string code, double value)
{
    const auto found
        = std::find_if(values.begin(), values.end(), [&](const auto& entry) { return entry.first == code; });
    if (found == values.end())
        values.emplace_back(std::move(code), value);
    else
        found->second += value;
}

bool isLeftOut(const std::vector<std::int64_t>& leftOutRows, std::int64_t rowNumber)
{
    return !leftOutRows.empty() && std::binary_search(leftOutRows.begin(), leftOutRows.end(), rowNumber);
}

// The hours a left-out row would have counted, for the sentence that lists it.
double leftOutHoursOf(
    NumberStyle style, std::string_view hoursText, const std::optional<TimeSpan>& span, bool fromTimes)
{
    std::optional<double> hours;
    if (fromTimes) {
        hours = hoursOfSpan(span);
    } else {
        try {
            hours = readHoursIn(style, hoursText);
        } catch (const OversizedNumberError&) {
            // The row is out of every figure, so a number too large to read is too.
        }
    }
    return hoursCount(hours) ? *hours : 0;
}

KeyedText longDayProblem(const TimesheetOptions& options)
{
    return {result_texts::longDayProblem, {{"threshold", formatFixed(options.longDayThreshold, 0)}}};
}

// The group of a project: its client's name before it when a client column is mapped.
void setProjectKey(std::string& key, const MappedColumns& columns, std::string_view client, std::string_view project)
{
    key.clear();
    if (columns.client().mapped)
        key.append(client).append(" / ");
    key.append(project);
}

// What a row says on its own: every step that depends on the row alone, so that it can
// be read on a second thread while the tally, which adds in row order, takes the rows
// before it. Kept to one cache line, since each crosses from one core to the other.
struct alignas(64) RowReading {
    enum class Fate : std::uint8_t { leftOut, outsidePeriod, unreadableHours, counted };
    Fate fate = Fate::counted;
    // Outside the period: whether it was billable; counted: whether it is billed now.
    bool billable : 1 = false;
    bool valued : 1 = false;
    bool fromAmount : 1 = false;
    // Billable, but invoiced before: its hours were worked, but it is not billed again.
    bool invoiced : 1 = false;
    bool waitsForItsDay : 1 = false;
    bool hasHours : 1 = false;
    bool hasBilledHours : 1 = false;
    bool hasDay : 1 = false;
    bool hasSpan : 1 = false;
    CalendarDate day;
    // Left out: the hours it would have counted; otherwise the hours as read.
    double hours = 0;
    double rate = 0;
    double value = 0;
    double billedHours = 0;
    TimeSpan span;

    std::optional<CalendarDate> dayRead() const { return hasDay ? std::optional(day) : std::nullopt; }
    std::optional<double> hoursRead() const { return hasHours ? std::optional(hours) : std::nullopt; }
    // The entry of a counted row; an invoiced one's value is what it would have added.
    ReadEntry entryOf(const TableRow& row) const
    {
        return {.rowNumber = row.rowNumber,
            .hours = hours,
            .billable = billable,
            .rate = rate,
            .value = value,
            .valued = valued,
            .fromAmount = fromAmount,
            .billedHours = hasBilledHours ? std::optional(billedHours) : std::nullopt};
    }
};
static_assert(sizeof(RowReading) == 64);

// Reads rows into readings, one after another: the dates and spans remember what the
// rows before them said.
class RowReader {
public:
    RowReader(const LoadedTable& table, const MappedColumns& columns, const TimesheetOptions& options,
        const InvoiceRules& rules, const TimeOptions& time, DayMonthOrder dateOrder)
        : table_(table)
        , columns_(columns)
        , options_(options)
        , rules_(rules)
        , time_(time)
        , fromTimes_(columns.hoursFromStartAndEnd())
        , placesEntries_(!time.period.isWholeFile() || time.sinceLastInvoice)
        , roundsDays_(rules.rounding.isOn() && rules.rounding.unit == RoundingUnit::day)
        , dates_(dateOrder)
        , spans_(table, columns, fromTimes_ || rules.entryChecks.checkOverlaps || rules.book != nullptr, dateOrder)
        , rateRules_(rules.rateRules, rules.rulesReplaceFileRates)
    {
        if (time.sinceLastInvoice && rules.book) {
            for (const InvoicedPeriod& invoiced : rules.book->periods) {
                const auto [at, isNew] = lastInvoicedDay_.try_emplace(invoiced.client, invoiced.to);
                if (!isNew && at->second < invoiced.to)
                    at->second = invoiced.to;
            }
        }
    }

    // Dated after the client's last invoiced day, or of a client never invoiced.
    bool isSinceLastInvoice(const TableRow& row, const CalendarDate& day) const
    {
        if (lastInvoicedDay_.empty())
            return true;
        const auto last = lastInvoicedDay_.find(columns_.cellOf(row, columns_.client()));
        return last == lastInvoicedDay_.end() || last->second < day;
    }

    RowReading read(std::size_t rowIndex)
    {
        const TableRow& row = table_.rows()[rowIndex];
        const MappedColumns& columns = columns_;
        RowReading reading;
        const std::string_view hoursText = columns.cellOf(row, columns.hours());
        // Read once: the day places times written without a date of their own, places
        // the entry in the period and decides whether a rounded day's total takes it.
        const std::optional<CalendarDate> day
            = columns.date().mapped ? dates_.read(columns.cellOf(row, columns.date())) : std::nullopt;
        const std::optional<TimeSpan> span = spans_.read(row, day);
        reading.hasDay = day.has_value();
        reading.day = day.value_or(CalendarDate{});
        reading.hasSpan = span.has_value();
        reading.span = span.value_or(TimeSpan{});
        if (isLeftOut(rules_.entryChecks.leftOutRows, row.rowNumber)) {
            reading.fate = RowReading::Fate::leftOut;
            reading.hours = leftOutHoursOf(options_.numberStyle, hoursText, span, fromTimes_);
            return reading;
        }
        std::optional<double> hours;
        double written = 0;
        if (fromTimes_)
            hours = hoursOfSpan(span);
        else if (readHoursIn(options_.numberStyle, hoursText, written))
            hours = written;
        reading.hasHours = hours.has_value();
        reading.hours = hours.value_or(0);
        if (placesEntries_ && (!day || !time_.period.contains(*day) || !isSinceLastInvoice(row, *day))) {
            reading.fate = RowReading::Fate::outsidePeriod;
            reading.billable = !columns.billable().mapped
                || isBillableIn(options_.billableWords, columns.cellOf(row, columns.billable()));
            return reading;
        }
        if (!hoursCount(hours)) {
            reading.fate = RowReading::Fate::unreadableHours;
            return reading;
        }
        // Only rate rules match on names.
        const EntryNames names = rateRules_.empty() ? EntryNames{}
                                                    : EntryNames{.client = columns.cellOf(row, columns.client()),
                                                        .project = columns.cellOf(row, columns.project()),
                                                        .person = columns.personOf(row, personScratch_)};
        ReadEntry entry = readEntry(columns, row, *hours, options_, rateRules_, names);
        const Rounding& rounding = rules_.rounding;
        if (entry.billable && columns.invoiced().mapped && isInvoiced(columns.cellOf(row, columns.invoiced()))) {
            reading.invoiced = true;
            entry.billable = false;
        }
        // An entry valued by its amount is never part of a day's total: its value stands.
        reading.waitsForItsDay = roundsDays_ && entry.billable && !entry.fromAmount && day.has_value();
        if (reading.waitsForItsDay) {
            entry.billedHours.reset();
        } else if (rounding.isOn()) {
            // An invoiced entry's value too, which is then what it would have added.
            entry.billedHours = roundHours(entry.hours, rounding);
            if (!entry.fromAmount)
                entry.value = *entry.billedHours * entry.rate;
        }
        reading.billable = entry.billable;
        reading.valued = entry.valued;
        reading.fromAmount = entry.fromAmount;
        reading.rate = entry.rate;
        reading.value = entry.value;
        reading.hasBilledHours = entry.billedHours.has_value();
        reading.billedHours = entry.billedHours.value_or(0);
        return reading;
    }

private:
    const LoadedTable& table_;
    const MappedColumns& columns_;
    const TimesheetOptions& options_;
    const InvoiceRules& rules_;
    const TimeOptions& time_;
    bool fromTimes_;
    bool placesEntries_;
    bool roundsDays_;
    DateReader dates_;
    SpanReader spans_;
    RateRuleMatcher rateRules_;
    std::map<std::string, CalendarDate, std::less<>> lastInvoicedDay_;
    // A joined person's text, read on the thread that reads ahead.
    std::string personScratch_;
};

// The second of the day an entry started, where its start was read.
std::optional<std::int64_t> startSecondOf(const RowReading& reading)
{
    if (!reading.hasSpan)
        return std::nullopt;
    constexpr std::int64_t day = 86400;
    return ((reading.span.start % day) + day) % day;
}

// The billable entries as a book sees them: every counted row still billed after the
// file's own invoiced mark, with its keys. A pass of its own, since an entry can only be
// matched once every entry before and after it has been offered its exact record.
std::vector<KeyedEntry> keyedEntriesOf(const LoadedTable& table, const MappedColumns& columns,
    const TimesheetOptions& options, const InvoiceRules& rules, const TimeOptions& time, DayMonthOrder dateOrder)
{
    RowReader reader(table, columns, options, rules, time, dateOrder);
    std::vector<KeyedEntry> entries;
    for (std::size_t i = 0; i < table.rows().size(); ++i) {
        const RowReading reading = reader.read(i);
        if (reading.fate != RowReading::Fate::counted || !reading.billable)
            continue;
        const TableRow& row = table.rows()[i];
        const std::string_view client = columns.cellOf(row, columns.client());
        entries.push_back({.tableRow = i,
            .keys = entryKeysOfRow(columns, row, reading.dayRead(), startSecondOf(reading), reading.hours),
            .client = std::string(client),
            .day = reading.dayRead()});
    }
    return entries;
}

BookNotes::OnInvoice& onInvoice(BookNotes& notes, const std::string& number)
{
    for (BookNotes::OnInvoice& invoice : notes.invoiced) {
        if (invoice.number == number)
            return invoice;
    }
    return notes.invoiced.emplace_back(BookNotes::OnInvoice{.number = number});
}

KeyedText changedProblem(const BilledRecord& record, double hoursNow)
{
    return {book_texts::changedProblem,
        {{"number", record.invoiceNumber}, {"then", formatFixed(record.hours, 2)}, {"now", formatFixed(hoursNow, 2)}}};
}

} // namespace

const LoadedTable& checkedTimesheet(const LoadedTables& loadedTables, const FieldValues& fieldValues)
{
    const auto timesheet = loadedTables.find(std::string(field_keys::timesheetInput));
    if (timesheet == loadedTables.end())
        throw AnalysisError("Add the timesheet first.");
    const MappedColumns columns(timesheet->second, fieldValues);
    if (!columns.hours().mapped && !columns.hoursFromStartAndEnd())
        throw AnalysisError("Choose the hours column.");
    return timesheet->second;
}

TimesheetOptions readTimesheetOptions(const FieldValues& fieldValues)
{
    return {.defaultRate = readOptionNumber(fieldValues, field_keys::rateDefault, 0),
        .longDayThreshold = readOptionNumber(fieldValues, field_keys::maxDay, 12),
        .numberStyle = numberStyleOf(fieldValues),
        .billableWords = billableWordsOf(fieldValues)};
}

TimesheetTally tallyTimesheet(const LoadedTable& table, const MappedColumns& columns, const TimesheetOptions& options,
    const InvoiceRules& rules, const TimeOptions& time, KeptEntries kept)
{
    const bool placesEntries = !time.period.isWholeFile() || time.sinceLastInvoice;
    if (placesEntries && !columns.date().mapped)
        throw AnalysisError(std::string(periodNeedsDateMessage));
    TimesheetTally pass;
    const DayMonthOrder dateOrder = entryDateOrder(table, columns, time.dateOrder);
    RowReader reader(table, columns, options, rules, time, dateOrder);
    const std::vector<BookVerdict> verdicts = rules.book
        ? matchAgainstBook(
            keyedEntriesOf(table, columns, options, rules, time, dateOrder), *rules.book, table.rows().size())
        : std::vector<BookVerdict>();
    std::string bucketGroup;
    const EntryChecks& checks = rules.entryChecks;
    BilledOnceNotes& notes = pass.billedOnce;
    if (checks.checkOverlaps)
        notes.log.reserve(table.rows().size());
    std::string projectKey;
    std::string personScratch;
    const auto take = [&](std::size_t rowIndex, const RowReading& reading) {
        const TableRow& row = table.rows()[rowIndex];
        const std::optional<CalendarDate> day = reading.dayRead();
        switch (reading.fate) {
        case RowReading::Fate::leftOut:
            notes.leftOutRows.push_back(row.rowNumber);
            notes.leftOutHours += reading.hours;
            return;
        case RowReading::Fate::outsidePeriod:
            pass.period.leaveOut(day, reading.hoursRead(), reading.billable);
            return;
        case RowReading::Fate::unreadableHours:
        case RowReading::Fate::counted:
            break;
        }
        if (placesEntries)
            ++pass.period.kept;
        if (reading.fate == RowReading::Fate::unreadableHours) {
            pass.entriesToFix.push_back(
                entryToFixOf(columns, row, {result_texts::unreadableHoursProblem}, Severity::medium));
            return;
        }
        ReadEntry entry = reading.entryOf(row);
        bool waitsForItsDay = reading.waitsForItsDay;
        const BookVerdict verdict = verdicts.empty() ? BookVerdict{} : verdicts[rowIndex];
        const bool keptIn = verdict.kind == BookVerdict::Kind::changed
            && std::binary_search(checks.keptInRows.begin(), checks.keptInRows.end(), row.rowNumber);
        if (verdict.kind == BookVerdict::Kind::invoiced || (verdict.kind == BookVerdict::Kind::changed && !keptIn)) {
            // Out of the billing like an entry the file marks as invoiced; its value is
            // what it would have added.
            const double wouldAdd = entry.billedHours ? entry.value : entry.hours * entry.rate;
            const BilledRecord& record = rules.book->records[verdict.index];
            if (verdict.kind == BookVerdict::Kind::invoiced) {
                BookNotes::OnInvoice& invoice = onInvoice(pass.book, record.invoiceNumber);
                ++invoice.entries;
                invoice.hours += entry.hours;
                invoice.value += wouldAdd;
            } else {
                ++pass.book.changedEntries;
                pass.book.changedHours += entry.hours;
                pass.entriesToFix.push_back(
                    entryToFixOf(columns, row, changedProblem(record, entry.hours), Severity::high));
            }
            entry.billable = false;
            waitsForItsDay = false;
        } else if (verdict.kind == BookVerdict::Kind::late) {
            ++pass.book.lateEntries;
            pass.book.lateHours += entry.hours;
            const std::string& number = rules.book->periods[verdict.index].invoiceNumber;
            if (std::find(pass.book.lateInvoices.begin(), pass.book.lateInvoices.end(), number)
                == pass.book.lateInvoices.end())
                pass.book.lateInvoices.push_back(number);
        }
        const std::string_view client = columns.cellOf(row, columns.client());
        const std::string_view person = columns.personOf(row, personScratch);
        const std::string_view project = columns.cellOf(row, columns.project());
        if (reading.invoiced) {
            ++notes.invoicedEntries;
            notes.invoicedHours += entry.hours;
            notes.invoicedValue += entry.value;
        }

        DayRoundingGroups::Owners owners{.client = pass.clients.indexOf(client.empty() ? noClientGroup : client),
            .person = pass.people.indexOf(person.empty() ? noNameGroup : person)};
        addEntry(pass.clients.at(owners.client), entry);
        addEntry(pass.people.at(owners.person), entry);
        if (columns.project().mapped) {
            setProjectKey(projectKey, columns, client, project);
            owners.project = pass.projects.indexOf(projectKey);
            addEntry(pass.projects.at(*owners.project), entry);
        }
        if (time.totalsBy != TimeBucket::none) {
            bucketGroup.assign(day ? bucketKey(time.totalsBy, *day) : noDateBucket);
            // The client part is left empty on the one row of undated entries.
            bucketGroup.append(1, timeBucketSeparator).append(day ? (client.empty() ? noClientGroup : client) : "");
            owners.bucket = pass.timeBuckets.indexOf(bucketGroup);
            addEntry(pass.timeBuckets.at(*owners.bucket), entry);
        }
        if (waitsForItsDay)
            entry.roundingDay = pass.roundingDays.add(*day, person, client, project, entry.rate, owners, entry.hours);
        // An entry waiting for its day is valued at its own hours here.
        const double billedValue = entry.billable ? (entry.billedHours ? entry.value : entry.hours * entry.rate) : 0;
        if (entry.billable && columns.currency().mapped) {
            if (std::string code = currencyOf(columns.cellOf(row, columns.currency())); !code.empty())
                addCurrencyValue(notes.valueByCurrency, std::move(code), billedValue);
        }
        if (checks.checkOverlaps) {
            using Kind = EntryLog::NameKind;
            EntryLog& log = notes.log;
            // An unmapped column's empty text is number 0.
            const auto numberOfCell = [&](Kind kind, const MappedColumns::Column& column) {
                return column.index ? log.numberOf(kind, columns.cellOf(row, column)) : 0;
            };
            notes.log.add({.tableRow = static_cast<std::uint32_t>(rowIndex),
                .rowNumber = static_cast<std::uint32_t>(row.rowNumber),
                .person = log.numberOfGroup(Kind::person, owners.person, person),
                .client = log.numberOfGroup(Kind::client, owners.client, client),
                .project = owners.project ? log.numberOfGroup(Kind::project, *owners.project, project) : 0,
                .task = numberOfCell(Kind::task, columns.task()),
                .description = numberOfCell(Kind::description, columns.description()),
                .billable = entry.billable,
                .hasSpan = reading.hasSpan,
                // Day numbers stay far below 2^40; the numbers of unread date texts lie above.
                .day = day ? daysSinceEpoch(*day)
                           : (std::int64_t(1) << 40) + log.numberOf(Kind::date, columns.cellOf(row, columns.date())),
                .hours = entry.hours,
                .span = reading.span,
                .rate = entry.rate,
                .value = billedValue});
        }
        if (kept == KeptEntries::yes) {
            entry.day = day;
            entry.startSecond = startSecondOf(reading);
            pass.entries.push_back(entry);
        }

        if (entry.billable) {
            if (client.empty()) {
                pass.entriesToFix.push_back(
                    entryToFixOf(columns, row, {result_texts::noClientProblem}, Severity::high));
                ++pass.totals.noClientEntries;
            } else if (!entry.valued)
                pass.entriesToFix.push_back(
                    entryToFixOf(columns, row, {result_texts::noRateProblem}, Severity::medium));
            if (!entry.valued)
                ++pass.totals.zeroRateEntries;
            if (entry.billedHours) {
                pass.totals.value += entry.value;
                pass.totals.roundedBillableHours += *entry.billedHours;
            }
            pass.totals.billableHours += entry.hours;
        }
        if (day)
            pass.dayTotals.add(*day, owners.person, person, entry.hours);
        pass.totals.loggedHours += entry.hours;
    };
    readAheadInOrder<RowReading>(
        table.rows().size(), [&](std::size_t rowIndex) { return reader.read(rowIndex); }, take);
    if (placesEntries && pass.period.kept == 0)
        throw time.period.isWholeFile() ? AnalysisError(KeyedText(book_texts::nothingSinceLastInvoice))
                                        : AnalysisError(emptyPeriodText(time.period, pass.period));
    return pass;
}

EntryKeys entryKeysOfRow(const MappedColumns& columns, const TableRow& row, const std::optional<CalendarDate>& day,
    const std::optional<std::int64_t>& startSecond, double hours)
{
    std::string personScratch;
    return entryKeysOf({.person = columns.personOf(row, personScratch),
        .day = day,
        .startSecond = startSecond,
        .hours = hours,
        .client = columns.cellOf(row, columns.client()),
        .project = columns.cellOf(row, columns.project()),
        .task = columns.cellOf(row, columns.task()),
        .description = columns.cellOf(row, columns.description())});
}

EntryToFix entryToFixOf(const MappedColumns& columns, const TableRow& row, KeyedText problem, Severity severity)
{
    // Built in place: a braced list of six texts would be copied into the row, and a
    // large file has tens of thousands of rows to fix.
    EntryToFix entry{.severity = severity, .problem = std::move(problem)};
    entry.cells.reserve(6);
    entry.cells.push_back(std::to_string(row.rowNumber));
    entry.cells.emplace_back(columns.cellOf(row, columns.date()));
    entry.cells.emplace_back(columns.cellOf(row, columns.client()));
    std::string personScratch;
    entry.cells.emplace_back(columns.personOf(row, personScratch));
    entry.cells.push_back(hoursCellOf(columns, row));
    entry.cells.push_back(englishText(entry.problem));
    return entry;
}

std::size_t addLongDays(TimesheetTally& pass, const TimesheetOptions& options)
{
    std::size_t longDays = 0;
    for (const DayTotals::Day& day : pass.dayTotals.inOrder()) {
        if (!(day.hours > options.longDayThreshold))
            continue;
        ++longDays;
        KeyedText problem = longDayProblem(options);
        std::vector<std::string> cells{
            "", dayKey(day.date), "", day.person, formatFixed(day.hours, 2), englishText(problem)};
        pass.entriesToFix.push_back({std::move(cells), Severity::medium, std::move(problem)});
    }
    return longDays;
}

void valueRoundedDays(TimesheetTally& pass, const Rounding& rounding)
{
    for (const DayRoundingGroups::Group& day : pass.roundingDays.inOrder()) {
        const double rounded = roundHours(day.hours, rounding);
        const double value = rounded * day.rate;
        for (GroupTotals* group : {&pass.clients.at(day.owners.client), &pass.people.at(day.owners.person)}) {
            group->roundedBillableHours += rounded;
            group->value += value;
        }
        if (day.owners.project) {
            GroupTotals& project = pass.projects.at(*day.owners.project);
            project.roundedBillableHours += rounded;
            project.value += value;
        }
        if (day.owners.bucket) {
            GroupTotals& bucket = pass.timeBuckets.at(*day.owners.bucket);
            bucket.roundedBillableHours += rounded;
            bucket.value += value;
        }
        pass.totals.roundedBillableHours += rounded;
        pass.totals.value += value;
    }
}

double billableShare(const RunTotals& totals)
{
    return totals.loggedHours != 0 ? totals.billableHours / totals.loggedHours : 0;
}

} // namespace tallyline
