#pragma once

// The days an invoice covers. An entry belongs to a period when the day its date cell
// reads as (the file's day/month order decided over the whole file) lies inside it;
// an entry whose date does not read cannot be placed and stays out of every period.

#include "analysis/dates.h"
#include "analysis/descriptor_and_result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// Both ends inclusive; a missing end leaves that side open. With neither end the period
// is the whole file, and the analysis reads every entry, dated or not.
struct InvoicePeriod {
    std::optional<CalendarDate> from;
    std::optional<CalendarDate> to;
    bool isWholeFile() const { return !from && !to; }
    bool contains(const CalendarDate& day) const { return (!from || *from <= day) && (!to || day <= *to); }
    bool operator==(const InvoicePeriod&) const = default;
};

// The first to the last day of a month.
InvoicePeriod monthPeriod(int year, int month);

// Exactly "YYYY-MM-DD" naming a day that exists; anything else is absent.
std::optional<CalendarDate> parseDayKey(std::string_view text);
// Exactly "YYYY-MM" naming a month of the years a date can have; anything else is absent.
std::optional<InvoicePeriod> parseMonthKey(std::string_view text);

// "2026-11-01 to 2026-11-30", "from 2026-11-01" or "up to 2026-11-30".
std::string periodName(const InvoicePeriod& period);

// What a period kept and left out, counted as the rows are read.
struct PeriodTally {
    std::size_t kept = 0;
    std::size_t outside = 0;
    double outsideHours = 0;
    double outsideBillableHours = 0;
    std::size_t undated = 0;
    double undatedHours = 0;
    bool undatedBillable = false;
    // The earliest and latest dates of the rows left out: the file's own span when the
    // period kept nothing.
    std::optional<CalendarDate> firstLeftOut;
    std::optional<CalendarDate> lastLeftOut;

    // One row left out; `hours` counts only when it is a positive number, as in the totals.
    void leaveOut(const std::optional<CalendarDate>& date, const std::optional<double>& hours, bool billable);
};

// The period's findings: none for the whole file; else always the one for entries
// outside it and, when there were any, the one for entries without a readable date
// (medium when any was billable).
std::vector<Finding> periodFindings(const InvoicePeriod& period, const PeriodTally& tally);

// The error a period that keeps no entry raises, naming the file's first and last dates,
// by its key. The period is never the whole file.
KeyedText emptyPeriodText(const InvoicePeriod& period, const PeriodTally& tally);

// A period asks where each entry lies, which the date column alone can say.
inline constexpr std::string_view periodNeedsDateMessage = "Choose the date column to pick a period.";

} // namespace tallyline
