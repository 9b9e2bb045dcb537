// How an entry is valued: its amount cell when an amount column is mapped, else hours ×
// rate; and the numbers read in the chosen style.

#include "analysis/timesheet_analysis.h"
#include "table_input/csv_rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace tallyline;

namespace {

// The three outputs compared per case: the printed metric at index 3 (value), the printed metric
// at index 0 (hours), and how many rows of the last result table report billable time with no
// rate. Defaulted == lets EXPECT_EQ compare whole runs, and PrintTo shows them on failure.
struct ValuedRun {
    std::string value;
    std::string hours;
    std::size_t noRateRows = 0;
    bool operator==(const ValuedRun&) const = default;
    friend void PrintTo(const ValuedRun& run, std::ostream* out)
    {
        *out << "value " << run.value << ", hours " << run.hours << ", " << run.noRateRows << " without a rate";
    }
};

// Runs the full analysis on one CSV loaded as table "time" from t.csv. Each field is mapped to its
// same-named column, with rate_default 0, maxday 12 and decimal comma off. Each override replaces
// one of these, and an empty "amount" unmaps that column.
ValuedRun run(std::string_view csv, const FieldValues& overrides)
{
    const LoadedTables tables{{"time", buildLoadedTable(parseCsvRows(std::string(csv)), "t.csv", std::nullopt)}};
    FieldValues values{{"hours", "hours"}, {"client", "client"}, {"billable", "billable"}, {"rate", "rate"},
        {"amount", "amount"}, {"rate_default", "0"}, {"maxday", "12"}, {"decimal_comma", "no"}};
    for (const auto& [key, value] : overrides)
        values[key] = value;
    const AnalysisResult result = analyzeTimesheet(tables, values);
    ValuedRun valued{.value = result.metrics.at(3).value, .hours = result.metrics.at(0).value, .noRateRows = 0};
    // The cell at index 5 of each row in the last table holds the problem text; each matching row
    // adds one.
    for (const auto& row : result.tables.back().rows)
        valued.noRateRows += row.at(5) == "Billable time with no rate" ? 1 : 0;
    return valued;
}

} // namespace

// Cases use 2 billable hours at rate 40. A readable amount of 100 replaces 2 × 40 = 80, and an
// empty or unreadable one falls back to 80. Any amount, even zero, stands in for a missing rate,
// so only a row with neither is counted as rateless. Non-billable rows are worth 0 despite an
// amount, "(25)" reads as -25, and with default rate 30 a rateless row is worth 2 × 30 = 60 unless
// an amount of 50 is given.
TEST(EntryValue, AMappedAmountWinsForBillableEntriesThatHaveOne)
{
    struct Case {
        const char* name;
        std::string_view row; // hours,billable,rate,amount
        FieldValues overrides;
        ValuedRun expected;
    };
    const Case cases[] = {
        {"billable with an amount", "2,yes,40,100", {}, {"100.00", "2.00", 0}},
        {"billable with an empty amount", "2,yes,40,", {}, {"80.00", "2.00", 0}},
        {"billable with an unreadable amount", "2,yes,40,n/a", {}, {"80.00", "2.00", 0}},
        {"an amount counts as a rate", "2,yes,,60", {}, {"60.00", "2.00", 0}},
        {"so does an amount of zero", "2,yes,,0", {}, {"0.00", "2.00", 0}},
        {"neither amount nor rate", "2,yes,,", {}, {"0.00", "2.00", 1}},
        {"non-billable with an amount", "2,no,40,100", {}, {"0.00", "2.00", 0}},
        {"the default rate without an amount", "2,yes,,", {{"rate_default", "30"}}, {"60.00", "2.00", 0}},
        {"an amount over the default rate", "2,yes,,50", {{"rate_default", "30"}}, {"50.00", "2.00", 0}},
        {"a negative amount", "2,yes,40,(25)", {}, {"-25.00", "2.00", 0}},
        {"the amount column unmapped", "2,yes,40,100", {{"amount", ""}}, {"80.00", "2.00", 0}},
        {"an amount with a decimal comma", "2,yes,,\"237,5\"", {{"decimal_comma", "yes"}}, {"237.50", "2.00", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixed header and client Acme, so each case row fills hours, billable, rate and amount
        // in that order.
        const std::string csv = "client,hours,billable,rate,amount\nAcme," + std::string(c.row) + "\n";
        EXPECT_EQ(run(csv, c.overrides), c.expected);
    }
}

// With amount unmapped, value comes from hours × rate. The third row is not billable, so it adds
// its hours but no value.
TEST(EntryValue, ADecimalCommaReadsHoursRatesAndAmounts)
{
    const std::string_view csv = "client,hours,billable,rate,amount\n"
                                 "Acme,\"2,5\",yes,\"95,0\",\n"
                                 "Acme,\"0,75\",yes,\"1.000,0\",\n"
                                 "Acme,\"1,234,5\",no,,\n";
    struct Case {
        const char* name;
        const char* decimalComma;
        ValuedRun expected;
    };
    const Case cases[] = {
        // 25 × 950 + 0.75 × 1: the default rules read a lone comma before one digit as a
        // thousands separator, and "1.000,0" as 1.
        {"off", "no", {"23,750.75", "12370.75", 0}},
        // 2.5 × 95 + 0.75 × 1000; "1,234,5" has two commas and reads as 12345 either way.
        {"on", "yes", {"987.50", "12348.25", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected strings show the value metric printed with a thousands separator
        // ("23,750.75") and the hours metric without one ("12370.75").
        EXPECT_EQ(run(csv, {{"amount", ""}, {"decimal_comma", c.decimalComma}}), c.expected);
    }
}
