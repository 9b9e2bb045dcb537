/*
 * Handles an invoice period: parsing "YYYY-MM-DD" day keys and "YYYY-MM" month keys, naming a
 * period, and reporting what fell outside it. `PeriodTally::leaveOut` is called for each entry
 * left out. It counts undated entries apart from dated ones outside the bounds and tracks the
 * earliest and latest of those dates. `periodFindings` and `emptyPeriodText` then turn the
 * finished tally into findings or the text for a period with no entries.
 */
#include "analysis/invoice_period.h"

#include "analysis/number_format.h"
#include "analysis/result_texts.h"

#include <charconv>

namespace tallyline {

namespace {

// `count` ASCII digits at `offset`, as a number; none when any is not a digit.
std::optional<int> digitsAt(std::string_view text, std::size_t offset, std::size_t count)
{
    // A field running past the end gives none rather than reading beyond the text.
    if (offset + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = offset; i < offset + count; ++i) {
        // Signs and spaces fail too; digits "0412" give 412.
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

void widen(std::optional<CalendarDate>& first, std::optional<CalendarDate>& last, const CalendarDate& date)
{
    // Keeps the earliest and latest dates seen; empty bounds take the first date given.
    if (!first || date < *first)
        first = date;
    if (!last || *last < date)
        last = date;
}

} // namespace

InvoicePeriod monthPeriod(int year, int month)
{
    const std::optional<CalendarDate> first = makeCalendarDate(year, month, 1);
    std::optional<CalendarDate> last;
    // The month's last day is the first of 31, 30, 29 and 28 that `makeCalendarDate` accepts; if
    // none is accepted, `to` stays empty.
    for (int day = 31; !last && day >= 28; --day)
        last = makeCalendarDate(year, month, day);
    return {.from = first, .to = last};
}

std::optional<CalendarDate> parseDayKey(std::string_view text)
{
    // Only the exact shape passes: ten characters with dashes at positions 4 and 7;
    // `makeCalendarDate` then rejects dates that do not exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    return makeCalendarDate(*year, *month, *day);
}

std::optional<InvoicePeriod> parseMonthKey(std::string_view text)
{
    if (text.size() != 7 || text[4] != '-')
        return std::nullopt;
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    // Day 1 is tried only to check that year and month make a date.
    if (!year || !month || !makeCalendarDate(*year, *month, 1))
        return std::nullopt;
    return monthPeriod(*year, *month);
}

std::string periodName(const InvoicePeriod& period)
{
    if (period.from && period.to)
        return dayKey(*period.from) + " to " + dayKey(*period.to);
    if (period.from)
        return "from " + dayKey(*period.from);
    if (period.to)
        return "up to " + dayKey(*period.to);
    return "of the whole file";
}

void PeriodTally::leaveOut(const std::optional<CalendarDate>& date, const std::optional<double>& hours, bool billable)
{
    // Missing or non-positive hours still count the entry but add 0 hours.
    const double counted = hours && *hours > 0 ? *hours : 0;
    if (!date) {
        ++undated;
        undatedHours += counted;
        // Set only by a billable undated entry with hours above 0, which raises the undated
        // finding to medium.
        undatedBillable = undatedBillable || (billable && counted > 0);
        return;
    }
    ++outside;
    outsideHours += counted;
    // Outside hours include every left-out dated entry; billable hours are their billable part.
    if (billable)
        outsideBillableHours += counted;
    widen(firstLeftOut, lastLeftOut, *date);
}

std::vector<Finding> periodFindings(const InvoicePeriod& period, const PeriodTally& tally)
{
    namespace texts = result_texts;
    // A whole-file period leaves nothing out, so it gives no findings.
    if (period.isWholeFile())
        return {};
    std::vector<std::pair<std::string_view, std::string>> values;
    if (period.from)
        values.emplace_back("from", dayKey(*period.from));
    if (period.to)
        values.emplace_back("to", dayKey(*period.to));
    values.insert(values.end(),
        {{"n", std::to_string(tally.outside)}, {"hours", formatFixed(tally.outsideHours, 2)},
            {"billable", formatFixed(tally.outsideBillableHours, 2)}});
    // The detail text follows which bounds are set: only `from`, only `to`, or both.
    const CountedText& outside = !period.to ? texts::outsideFromDetail
        : !period.from                      ? texts::outsideToDetail
                                            : texts::outsideFromToDetail;
    std::vector<Finding> findings;
    findings.push_back(keyedFinding(Severity::info, {texts::outsidePeriodTitle}, {outside, std::move(values)}));
    if (tally.undated > 0) {
        findings.push_back(keyedFinding(tally.undatedBillable ? Severity::medium : Severity::low, {texts::undatedTitle},
            {texts::undatedDetail,
                {{"n", std::to_string(tally.undated)}, {"hours", formatFixed(tally.undatedHours, 2)}}}));
    }
    return findings;
}

KeyedText emptyPeriodText(const InvoicePeriod& period, const PeriodTally& tally)
{
    namespace texts = result_texts;
    // Read dates exist only when at least one dated entry was left out; otherwise the "unread"
    // texts are used and no first or last values are added.
    const bool datesRead = tally.firstLeftOut && tally.lastLeftOut;
    KeyedText text;
    // The key follows which bounds are set and whether any left-out date was read.
    if (period.from && period.to)
        text.key = datesRead ? texts::emptyPeriodFromTo : texts::emptyPeriodFromToUnread;
    else if (period.from)
        text.key = datesRead ? texts::emptyPeriodFrom : texts::emptyPeriodFromUnread;
    else
        text.key = datesRead ? texts::emptyPeriodTo : texts::emptyPeriodToUnread;
    if (period.from)
        text.values.emplace_back("from", dayKey(*period.from));
    if (period.to)
        text.values.emplace_back("to", dayKey(*period.to));
    if (datesRead) {
        text.values.emplace_back("first", dayKey(*tally.firstLeftOut));
        text.values.emplace_back("last", dayKey(*tally.lastLeftOut));
    }
    return text;
}

} // namespace tallyline
