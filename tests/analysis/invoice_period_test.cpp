/*
 * Tests how an invoice period narrows a timesheet analysis. It covers parsing day and month keys,
 * keeping entries whose date falls within both ends, reporting left-out and undated entries as
 * findings, and throwing AnalysisError when nothing remains. Further tests cover the file-wide
 * day/month vote, ISO week and month bucket keys, the per-bucket totals table and monthsInFile.
 * The last test checks that one month filtered from a pseudo-random quarter matches analysing that
 * month's rows alone, apart from row numbers and the period findings.
 */
#include "analysis/analysis_error.h"
#include "analysis/entry_dates.h"
#include "analysis/invoice_period.h"
#include "analysis/time_buckets.h"
#include "analysis/timesheet_analysis.h"
#include "timesheet_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tallyline;
using namespace tallyline::timesheet_test;

namespace {

// The optional is dereferenced directly, so callers pass only well-formed existing day keys.
CalendarDate periodDay(const char* key)
{
    return *parseDayKey(key);
}

// A null from or to leaves that end open; totals stay off and the date order is detected from the
// file.
TimeOptions periodOptions(const char* from, const char* to)
{
    return {.period = {.from = from ? std::optional(periodDay(from)) : std::nullopt,
                .to = to ? std::optional(periodDay(to)) : std::nullopt},
        .totalsBy = TimeBucket::none,
        .dateOrder = DateOrder::auto_};
}

// Each field maps to its same-named column, and default rate 10 makes each billable hour worth
// 10.00 in the value columns.
FieldValues periodMapping()
{
    return {
        {"hours", "hours"}, {"client", "client"}, {"date", "date"}, {"billable", "billable"}, {"rate_default", "10"}};
}

// Returns the first metric with this label, or "(none)" so a missing metric fails with a readable
// value.
std::string metricValue(const AnalysisResult& result, std::string_view label)
{
    for (const Metric& metric : result.metrics) {
        if (metric.label == label)
            return metric.value;
    }
    return "(none)";
}

// The findings with the title, as the documents print them.
std::vector<Finding> findingsTitled(const AnalysisResult& result, std::string_view title)
{
    std::vector<Finding> found;
    for (const Finding& finding : result.findings) {
        if (finding.title == title)
            found.push_back(finding);
    }
    // Matches pass through inEnglish so the literal English texts in the tests can be compared.
    return inEnglish(std::move(found));
}

} // namespace

// parseDayKey accepts only zero-padded YYYY-MM-DD text of an existing day with nothing trailing.
// parseMonthKey turns YYYY-MM into the month's first and last day, so 2028-02 ends on the 29th. It
// rejects a full day key and a year below 1000.
TEST(InvoicePeriod, ReadsOnlyWholeDaysAndMonths)
{
    EXPECT_EQ(parseDayKey("2026-11-30"), (CalendarDate{2026, 11, 30}));
    for (const char* bad : {"2026-11-31", "2026-1-05", "2026-11-05 ", "26-11-05", "2026/11/05", "", "2026-11-0x"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parseDayKey(bad), std::nullopt);
    }
    EXPECT_EQ(
        parseMonthKey("2028-02"), (InvoicePeriod{.from = CalendarDate{2028, 2, 1}, .to = CalendarDate{2028, 2, 29}}));
    EXPECT_EQ(
        parseMonthKey("2026-12"), (InvoicePeriod{.from = CalendarDate{2026, 12, 1}, .to = CalendarDate{2026, 12, 31}}));
    for (const char* bad : {"2026-13", "2026-00", "2026-1", "2026-11-01", "0999-01"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parseMonthKey(bad), std::nullopt);
    }
}

// Hours are powers of two, so each total names its days. The November period keeps 2 + 4 = 6, with
// 23:59 still on the 30th. It leaves out 1 + 8 + 16 + 32 = 57, of which the 8 is not billable,
// giving 49 billable.
TEST(InvoicePeriod, AnEntryCountsOnItsDateColumnsDayIncludingBothEnds)
{
    // One hour on each day; the hours that stay show which days were kept.
    const LoadedTables tables = timesheetOf("date,client,hours,billable\n"
                                            "2026-10-31,A,1,yes\n"
                                            "2026-11-01,A,2,yes\n"
                                            "2026-11-30 23:59,A,4,yes\n"
                                            "2026-12-01,A,8,no\n"
                                            "2026-12-31,A,16,yes\n"
                                            "2027-01-01,A,32,yes\n");
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* kept;
        const char* leftOut;
    };
    const Case cases[] = {
        {"a month keeps its first and last day", "2026-11-01", "2026-11-30", "6.00",
            "Period 2026-11-01 to 2026-11-30: 4 entries outside it were left out (57.00 hours, 49.00 billable)."},
        {"the day before and the day after", "2026-10-31", "2026-12-01", "15.00",
            "Period 2026-10-31 to 2026-12-01: 2 entries outside it were left out (48.00 hours, 48.00 billable)."},
        {"31 December into January", "2026-12-31", "2027-01-31", "48.00",
            "Period 2026-12-31 to 2027-01-31: 4 entries outside it were left out (15.00 hours, 7.00 billable)."},
        {"one day", "2026-12-01", "2026-12-01", "8.00",
            "Period 2026-12-01 to 2026-12-01: 5 entries outside it were left out (55.00 hours, 55.00 billable)."},
        {"open start", nullptr, "2026-11-01", "3.00",
            "Period up to 2026-11-01: 4 entries outside it were left out (60.00 hours, 52.00 billable)."},
        {"open end", "2026-12-31", nullptr, "48.00",
            "Period from 2026-12-31: 4 entries outside it were left out (15.00 hours, 7.00 billable)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs a fresh analysis and expects exactly one info finding describing what was
        // left out.
        const AnalysisResult result = analyzeTimesheet(tables, periodMapping(), {}, periodOptions(c.from, c.to));
        EXPECT_EQ(metricValue(result, "Hours logged"), c.kept);
        EXPECT_EQ(findingsTitled(result, "Entries outside the period"),
            (std::vector<Finding>{{Severity::info, "Entries outside the period", c.leftOut, std::nullopt}}));
    }
}

// One order is settled for the whole file, then November 2026 is kept; the hours kept show which
// dates landed in November.
TEST(InvoicePeriod, TheFilesDayMonthVoteDecidesTheMonthOfEveryDate)
{
    struct Case {
        const char* name;
        const char* csv;
        DateOrder order;
        const char* novemberHours;
    };
    const Case cases[] = {
        // "13/11" can only be day first, so "02/11" is 2 November.
        {"day first by vote", "date,hours\n13/11/2026,1\n02/11/2026,2\n11/02/2026,4\n", DateOrder::auto_, "3.00"},
        // "11/13" can only be month first, so "11/02" is 2 November.
        {"month first by vote", "date,hours\n11/13/2026,1\n02/11/2026,2\n11/02/2026,4\n", DateOrder::auto_, "5.00"},
        // Nothing passes 12: undecided reads day first...
        {"undecided reads day first", "date,hours\n02/11/2026,2\n11/02/2026,4\n", DateOrder::auto_, "2.00"},
        // ...unless the user says otherwise.
        {"month first by choice", "date,hours\n02/11/2026,2\n11/02/2026,4\n", DateOrder::monthFirst, "4.00"},
        {"day first by choice", "date,hours\n02/11/2026,2\n11/02/2026,4\n", DateOrder::dayFirst, "2.00"},
        // A choice settles only the dates that could read either way.
        {"month first against the file", "date,hours\n13/11/2026,1\n11/02/2026,4\n", DateOrder::monthFirst, "5.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeOptions options = periodOptions("2026-11-01", "2026-11-30");
        options.dateOrder = c.order;
        // Only hours and date are mapped, so every kept hour counts toward Hours logged.
        const AnalysisResult result
            = analyzeTimesheet(timesheetOf(c.csv), {{"hours", "hours"}, {"date", "date"}}, {}, options);
        EXPECT_EQ(metricValue(result, "Hours logged"), c.novemberHours);
    }
}

// Each case keeps the 1 hour dated 2 November. Empty and unreadable dates are left out with their
// hours summed, 1.5 + 2.5 = 4. The finding is medium when a left-out undated entry is billable and
// low otherwise, and its wording switches to the singular for one entry.
TEST(InvoicePeriod, UndatedEntriesAreLeftOutAndSaidSo)
{
    struct Case {
        const char* name;
        const char* rows;
        std::vector<Finding> undated;
    };
    const Case cases[] = {
        {"billable", "2026-11-02,A,1,yes\n,A,1.5,no\nsoon,A,2.5,yes\n",
            {{Severity::medium, "Entries without a date",
                "2 entries without a readable date were left out of the period (4.00 hours).", std::nullopt}}},
        {"none billable", "2026-11-02,A,1,yes\n,A,1.5,no\nsoon,A,2.5,no\n",
            {{Severity::low, "Entries without a date",
                "2 entries without a readable date were left out of the period (4.00 hours).", std::nullopt}}},
        // Unreadable hours count as an entry but add no hours, and cannot make it billable.
        {"unreadable hours", "2026-11-02,A,1,yes\n,A,x,yes\n",
            {{Severity::low, "Entries without a date",
                "1 entry without a readable date was left out of the period (0.00 hours).", std::nullopt}}},
        {"every entry dated", "2026-11-02,A,1,yes\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnalysisResult result
            = analyzeTimesheet(timesheetOf(std::string("date,client,hours,billable\n") + c.rows), periodMapping(), {},
                periodOptions("2026-11-01", "2026-11-30"));
        EXPECT_EQ(findingsTitled(result, "Entries without a date"), c.undated);
        EXPECT_EQ(metricValue(result, "Hours logged"), "1.00");
        // Left out means left out of the rows to fix as well.
        EXPECT_EQ(metricValue(result, "Entries to fix"), "0");
    }
}

// October's left-out rows hold 2 hours marked "Nein" and 3 marked yes. The expected billable
// totals show "Nein" counted as billable with yes_no_any_language off (2 + 3 = 5) and not with it
// on (3), matching how kept rows read the flag.
TEST(InvoicePeriod, EntriesLeftOutReadTheirBillableFlagAsTheEntriesKeptDo)
{
    const std::string csv = "date,client,hours,billable\n2026-11-02,A,1,yes\n2026-10-30,A,2,Nein\n2026-10-31,A,3,yes\n";
    for (const auto& [switchValue, billable] : {std::pair{"no", "5.00"}, {"yes", "3.00"}}) {
        SCOPED_TRACE(switchValue);
        FieldValues mapping = periodMapping();
        mapping["yes_no_any_language"] = switchValue;
        const AnalysisResult result
            = analyzeTimesheet(timesheetOf(csv), mapping, {}, periodOptions("2026-11-01", "2026-11-30"));
        const std::vector<Finding> outside = findingsTitled(result, "Entries outside the period");
        ASSERT_EQ(outside.size(), 1u);
        EXPECT_EQ(outside[0].detail,
            "Period 2026-11-01 to 2026-11-30: 2 entries outside it were left out (5.00 hours, " + std::string(billable)
                + " billable).");
    }
}

// With nothing kept, the AnalysisError message gives the earliest and latest readable dates,
// ignoring the unreadable "later" row. Without readable dates it says none reads, and with no date
// column mapped it asks for one.
TEST(InvoicePeriod, APeriodThatKeepsNothingIsAnErrorNamingTheFilesDates)
{
    struct Case {
        const char* name;
        const char* csv;
        FieldValues mapping;
        const char* message;
    };
    const Case cases[] = {
        {"before the file", "date,hours\n2026-12-03,1\n2027-01-09,1\nlater,1\n", {{"hours", "hours"}, {"date", "date"}},
            "The period 2026-11-01 to 2026-11-30 holds no entries: the file's dates run from 2026-12-03 to "
            "2027-01-09."},
        {"no readable date", "date,hours\nsoon,1\n", {{"hours", "hours"}, {"date", "date"}},
            "The period 2026-11-01 to 2026-11-30 holds no entries: no date in the file reads."},
        {"no date column", "date,hours\n2026-11-03,1\n", {{"hours", "hours"}},
            "Choose the date column to pick a period."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(
            [&] { analyzeTimesheet(timesheetOf(c.csv), c.mapping, {}, periodOptions("2026-11-01", "2026-11-30")); },
            testing::ThrowsMessage<AnalysisError>(testing::StrEq(c.message)));
    }
}

// ISO weeks take the year of their Thursday. So 31 December 2026 to 3 January 2027 fall in
// 2026-W53, while 30 December 2024 opens 2025-W01. The month key follows the calendar date, so 4
// January 2027 is "2027-01".
TEST(InvoicePeriod, IsoWeeksBelongToTheYearOfTheirThursday)
{
    struct Case {
        const char* day;
        const char* week;
    };
    const Case cases[] = {
        {"2026-12-31", "2026-W53"},
        {"2027-01-01", "2026-W53"},
        {"2027-01-03", "2026-W53"},
        {"2027-01-04", "2027-W01"},
        {"2024-12-30", "2025-W01"},
        {"2026-11-02", "2026-W45"},
        {"2026-11-08", "2026-W45"},
        {"2026-11-09", "2026-W46"},
        {"2000-02-29", "2000-W09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(bucketKey(TimeBucket::week, periodDay(c.day)), c.week);
    }
    EXPECT_EQ(bucketKey(TimeBucket::month, periodDay("2027-01-04")), "2027-01");
}

// With no period, the month table lists months in time order and a last "(no date)" row with an
// empty client cell. An empty client shows as "(no client)", and each value is billable hours ×
// 10.
TEST(InvoicePeriod, TotalsByTimeListEachMonthsClientsInTimeOrderThenTheUndated)
{
    const LoadedTables tables = timesheetOf("date,client,hours,billable\n"
                                            "2026-12-02,A,1,yes\n"
                                            "2026-11-30,B,2,yes\n"
                                            ",A,4,yes\n"
                                            "2026-11-02,A,1,no\n"
                                            "2026-12-31,,8,yes\n");
    TimeOptions options;
    options.totalsBy = TimeBucket::month;
    const AnalysisResult byMonth = analyzeTimesheet(tables, periodMapping(), {}, options);
    // After the group tables, before the rows to fix.
    ASSERT_EQ(byMonth.tables.size(), 4u);
    EXPECT_EQ(byMonth.tables[3].title, "Entries to fix");
    EXPECT_EQ(byMonth.tables[2],
        (ResultTable{.title = "Hours by month",
            .columns = {"Month", "Client", "Hours", "Billable hours", "Billable share", "Value"},
            .rows
            = {{"2026-11", "B", "2.00", "2.00", "100.0%", "20.00"}, {"2026-11", "A", "1.00", "0.00", "0.0%", "0.00"},
                {"2026-12", "(no client)", "8.00", "8.00", "100.0%", "80.00"},
                {"2026-12", "A", "1.00", "1.00", "100.0%", "10.00"},
                {"(no date)", "", "4.00", "4.00", "100.0%", "40.00"}},
            .rowSeverities = std::nullopt}));

    options.totalsBy = TimeBucket::week;
    // Limiting to 30 November through 31 December drops the November 2 entry and the undated row.
    // 30 November and 2 December share 2026-W49, while 31 December falls in 2026-W53.
    options.period = periodOptions("2026-11-30", "2026-12-31").period;
    const ResultTable byWeek = tableTitled(analyzeTimesheet(tables, periodMapping(), {}, options), "Hours by week");
    EXPECT_EQ(byWeek.columns.front(), "Week");
    std::vector<std::vector<std::string>> weeks;
    for (const auto& row : byWeek.rows)
        weeks.push_back({row[0], row[1], row[2]});
    EXPECT_EQ(weeks,
        (std::vector<std::vector<std::string>>{
            {"2026-W49", "B", "2.00"}, {"2026-W49", "A", "1.00"}, {"2026-W53", "(no client)", "8.00"}}));

    // Rounding adds its column here as in the other group tables, and each day's
    // rounded total lands in its own month.
    options = {};
    // Reset options clear the period, so the rounded run again covers the whole file.
    options.totalsBy = TimeBucket::month;
    const ResultTable rounded
        = tableTitled(analyzeTimesheet(tables, periodMapping(),
                          InvoiceRules{.rateRules = {},
                              .rulesReplaceFileRates = false,
                              .rounding = roundingOf(60, RoundingDirection::up, RoundingUnit::day)},
                          options),
            "Hours by month");
    // The added rounded column at index 4 pushes share and value one place right; B's 2.00
    // billable hours stay 2.00 once rounded.
    EXPECT_EQ(rounded.columns[4], "Rounded billable hours");
    EXPECT_EQ(rounded.rows[0], (std::vector<std::string>{"2026-11", "B", "2.00", "2.00", "2.00", "100.0%", "20.00"}));
}

// monthsInFile counts rows per readable month, sorted by year then month and skipping unreadable
// dates. Under auto, "11/13" makes the file month first, giving October 1, November 2 and December
// 1. Under dayFirst, "12/01" and "11/02" become January and February while "10/31" and "11/13"
// still read. With no date column the list is empty.
TEST(InvoicePeriod, MonthsOfTheFileAreReadAsTheAnalysisReadsThem)
{
    const LoadedTables tables
        = timesheetOf("date,hours\n11/13/2026,1\n12/01/2026,1\n11/02/2026,1\nsoon,1\n10/31/2026,1\n");
    const LoadedTable& table = tables.at("time");
    const FieldValues mapping{{"hours", "hours"}, {"date", "date"}};
    EXPECT_EQ(monthsInFile(table, mapping, DateOrder::auto_),
        (std::vector<MonthCount>{{2026, 10, 1}, {2026, 11, 2}, {2026, 12, 1}}));
    // Day first settles the dates that could read either way; "11/13" still reads.
    EXPECT_EQ(monthsInFile(table, mapping, DateOrder::dayFirst),
        (std::vector<MonthCount>{{2026, 1, 1}, {2026, 2, 1}, {2026, 10, 1}, {2026, 11, 1}}));
    EXPECT_EQ(monthsInFile(table, {{"hours", "hours"}}, DateOrder::auto_), std::vector<MonthCount>{});
}

namespace {

// A quarter of entries: three people, four clients with projects, some not billable,
// some without a client or a rate, some with unreadable hours, a few long days, and
// one undated entry. Rows are listed as they come, month after month.
struct QuarterFile {
    std::string header = "date,client,project,person,hours,billable,rate\n";
    // Row texts without line endings in file order; row i is line i + 2 of the whole file.
    std::vector<std::string> rows;
    // The month of each row, 0 for the undated one.
    std::vector<int> months;
};

// A fixed-seed generator makes every run build the same quarter. Days step by one or two, and
// dates such as 31 November are skipped. The empty fourth client leaves some rows without one, and
// about one row in five is not billable. About one in six has no rate, and the rest get 40 to 80
// in steps of 10.
QuarterFile quarterFile()
{
    QuarterFile file;
    const char* clients[] = {"Atlas Corp", "Northwind", "Cedar Legal", ""};
    const char* projects[] = {"Mobile app", "Website", "Portal", "Support"};
    const char* people[] = {"Maren", "Tobin", "Ilse"};
    const char* hours[] = {"1.5", "2", "0.25", "3:30", "x", "7", "1h 15m", "0"};
    unsigned seed = 7;
    // Each call applies a linear congruential step in wrapping unsigned arithmetic and returns the
    // bits from 16 up, modulo range.
    const auto next = [&](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (const int month : {10, 11, 12}) {
        for (int day = 1; day <= 31; day += 1 + static_cast<int>(next(2))) {
            if (!makeCalendarDate(2026, month, day))
                continue;
            // Counting down from next(3) + 1 gives one to three entries a day. One client index
            // picks both client and project, so each client keeps its own project.
            for (unsigned entry = next(3) + 1; entry > 0; --entry) {
                const unsigned client = next(4);
                file.rows.push_back(dayKey({2026, month, day}) + "," + clients[client] + "," + projects[client] + ","
                    + people[next(3)] + "," + hours[next(8)] + "," + (next(5) == 0 ? "no" : "yes") + ","
                    + (next(6) == 0 ? "" : std::to_string(40 + 10 * next(5))));
                file.months.push_back(month);
            }
        }
        // The undated row goes between November's and December's rows, so its row number lies
        // inside the file.
        if (month == 11) {
            file.rows.push_back("not yet,Atlas Corp,Mobile app,Maren,2,yes,50");
            file.months.push_back(0);
        }
    }
    return file;
}

} // namespace

// Filtering the quarter to one month must reproduce the metrics, summary, findings and group
// tables of a file holding only that month's rows. Only the period findings and the row numbers in
// the rows to fix may differ.
TEST(InvoicePeriod, AMonthOfAQuarterGivesWhatAFileOfThatMonthAloneGives)
{
    const QuarterFile file = quarterFile();
    std::string whole = file.header;
    for (const std::string& row : file.rows)
        whole += row + "\n";
    const LoadedTables wholeTables = timesheetOf(whole);
    const FieldValues mapping = sameNameMapping("35");

    for (const int month : {10, 11, 12}) {
        SCOPED_TRACE(month);
        // The month's rows alone, and the whole file's number of each of them.
        std::string alone = file.header;
        // Two empty slots make the month-alone file's row numbers, which start at 2 after the
        // header, index straight into the whole file's numbers.
        std::vector<std::string> wholeRowNumber{"", ""};
        for (std::size_t i = 0; i < file.rows.size(); ++i) {
            if (file.months[i] != month)
                continue;
            alone += file.rows[i] + "\n";
            wholeRowNumber.push_back(std::to_string(i + 2));
        }
        const AnalysisResult expected = analyzeTimesheet(timesheetOf(alone), mapping);
        TimeOptions options;
        options.period = monthPeriod(2026, month);
        const AnalysisResult got = analyzeTimesheet(wholeTables, mapping, {}, options);

        EXPECT_EQ(got.metrics, expected.metrics);
        EXPECT_EQ(got.summary, expected.summary);
        std::vector<Finding> ownFindings;
        std::vector<std::string> periodDetails;
        for (const Finding& finding : got.findings) {
            if (finding.title == "Entries outside the period" || finding.title == "Entries without a date")
                periodDetails.push_back(finding.detail);
            else
                ownFindings.push_back(finding);
        }
        EXPECT_EQ(ownFindings, expected.findings);
        // Every month leaves out the other two and the one undated entry, which is
        // billable and so comes first.
        EXPECT_EQ(periodDetails.size(), 2u);
        EXPECT_EQ(periodDetails.front(), "1 entry without a readable date was left out of the period (2.00 hours).");
        ASSERT_EQ(got.tables.size(), expected.tables.size());
        // Every table except the last compares directly; the last lists rows to fix by row number,
        // which differ between the two files.
        for (std::size_t t = 0; t + 1 < got.tables.size(); ++t)
            EXPECT_EQ(got.tables[t], expected.tables[t]);
        ResultTable renumbered = expected.tables.back();
        ASSERT_EQ(renumbered.title, "Entries to fix");
        ASSERT_FALSE(renumbered.rows.empty());
        for (auto& row : renumbered.rows) {
            // Empty row-number cells stay as they are; others map to the whole file's number, and
            // at() throws on a number past this month's rows, failing the test.
            if (!row[0].empty())
                row[0] = wholeRowNumber.at(std::stoul(row[0]));
        }
        EXPECT_EQ(got.tables.back(), renumbered);
    }
}
