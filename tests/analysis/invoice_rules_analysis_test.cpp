// Rate rules and rounding inside the analysis: which rate an entry gets, what is
// rounded, and where the rounded hours and their value show.

#include "analysis/timesheet_analysis.h"
#include "timesheet_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using namespace tallyline::timesheet_test;
using ::testing::ElementsAre;

namespace {

// A rounding and the rounded billable hours and value it gives.
struct RoundingCase {
    const char* name;
    Rounding rounding;
    std::string rounded;
    std::string value;
};

InvoiceRules rulesOf(std::vector<RateRule> rateRules, bool replace = false)
{
    return {.rateRules = std::move(rateRules), .rulesReplaceFileRates = replace, .rounding = {}};
}

InvoiceRules roundedBy(const Rounding& rounding)
{
    return {.rateRules = {}, .rulesReplaceFileRates = false, .rounding = rounding};
}

} // namespace

TEST(InvoiceRulesInTheAnalysis, RulesValueEntriesWithoutARateOfTheirOwn)
{
    // One hour each: the value is the rate. The default rate is 10.
    const std::string csv = "client,project,person,hours,billable,rate\n"
                            "Acme,Web,Ann,1,yes,50\n" // a rate of its own
                            "Acme,Web,Ann,1,yes,\n" // no rate
                            "Acme,Web,Ann,1,yes,n/a\n" // a rate that does not read
                            "Acme,Web,Ann,1,no,\n" // not billable: no value whatever the rate
                            "Bolt,App,Ben,1,yes,\n"; // no rule for this client or person
    struct Case {
        const char* name;
        InvoiceRules rules;
        std::string value;
        std::string noRateFinding; // empty: none
    };
    const Case cases[] = {
        {"no rules: default rate", {}, "80.00", ""},
        {"a client rule fills the missing and unreadable rates", rulesOf({clientRule("Acme", "30")}), "120.00", ""},
        {"replacing, the rule wins over the file's rate as well", rulesOf({clientRule("Acme", "30")}, true), "100.00",
            ""},
        {"a rule of rate 0 leaves billable time without a rate", rulesOf({clientRule("Acme", "0")}), "60.00",
            "2 billable entries have no rate. Set a default rate or add rates to value them."},
        {"a rule for a name not in the file changes nothing", rulesOf({clientRule("Zeta", "30")}), "80.00", ""},
        {"a person rule reaches the other client",
            rulesOf({clientRule("Acme", "30"),
                {.scope = RateScope::person, .client = "", .project = "", .person = "Ben", .rate = "70"}}),
            "180.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldValues values = sameNameMapping("10");
        const AnalysisResult result = analyzeTimesheet(timesheetOf(csv), values, c.rules);
        EXPECT_EQ(metric(result, "Value to invoice"), c.value);
        EXPECT_EQ(metric(result, "Billable hours (rounded)"), "(none)");
        std::string noRate;
        for (const Finding& finding : result.findings) {
            if (finding.title == "Billable time without a rate")
                noRate = finding.detail;
        }
        EXPECT_EQ(noRate, c.noRateFinding);
    }
}

TEST(InvoiceRulesInTheAnalysis, RoundingPerEntryAndPerDay)
{
    // Ann logs 18 minutes twice on one day at one rate, and 18 minutes at another rate;
    // Ben logs 7 minutes without a date, and 2 hours that are not billable.
    const std::string csv = "date,client,project,person,hours,billable,rate\n"
                            "2026-11-02,Acme,Web,Ann,0:18,yes,100\n"
                            "2026-11-02,Acme,Web,Ann,0:18,yes,100\n"
                            "2026-11-02,Acme,Web,Ann,0:18,yes,50\n"
                            ",Acme,Web,Ben,0:07,yes,100\n"
                            "2026-11-02,Acme,Web,Ben,2:10,no,100\n"
                            "2026-11-03,Acme,Web,Ann,-1,yes,100\n";
    const RoundingCase cases[] = {
        // Each entry alone: 18 min up to 30 three times, 7 min up to 15.
        // 0.5 + 0.5 + 0.5 + 0.25 = 1.75 h; 0.5 x 100 + 0.5 x 100 + 0.5 x 50 + 0.25 x 100 = 150.
        {"up per entry", roundingOf(15, RoundingDirection::up, RoundingUnit::entry), "1.75", "150.00"},
        // Each day's total per person, client, project and rate: Ann's 36 min at 100 go up
        // to 45, her 18 min at 50 to 30; Ben's undated 7 min are rounded alone, to 15.
        // 0.75 + 0.5 + 0.25 = 1.5 h; 0.75 x 100 + 0.5 x 50 + 0.25 x 100 = 125.
        {"up per day", roundingOf(15, RoundingDirection::up, RoundingUnit::day), "1.50", "125.00"},
        // Nearest: 36 min is 2.4 quarter hours, down to 30; 18 min is 1.2, down to 15;
        // 7 min is 0.47, down to 0. 0.5 + 0.25 = 0.75 h; 0.5 x 100 + 0.25 x 50 = 62.5.
        {"nearest per day", roundingOf(15, RoundingDirection::nearest, RoundingUnit::day), "0.75", "62.50"},
        // Down to 6 minutes: 18 min stays 18 (three steps), 7 min goes to 6.
        // 0.3 x 3 + 0.1 = 1.0 h; 0.3 x 100 x 2 + 0.3 x 50 + 0.1 x 100 = 85.
        {"down per entry", roundingOf(6, RoundingDirection::down, RoundingUnit::entry), "1.00", "85.00"},
    };
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AnalysisResult result = analyzeTimesheet(timesheetOf(csv), sameNameMapping("10"), roundedBy(c.rounding));
        // Logged and billable hours stay actual: 18 x 3 + 7 + 130 = 191 min; 61 min billable.
        EXPECT_EQ(metric(result, "Hours logged"), "3.18");
        EXPECT_EQ(metric(result, "Billable hours"), "1.02");
        EXPECT_EQ(metric(result, "Billable hours (rounded)"), c.rounded);
        EXPECT_EQ(metric(result, "Value to invoice"), c.value);
        EXPECT_EQ(result.metrics[2].label, "Billable hours (rounded)");
        EXPECT_THAT(tableTitled(result, "Hours and value by client").rows,
            ElementsAre(ElementsAre("Acme", "3.18", "1.02", c.rounded, "31.9%", c.value)));
        // Negative hours are not rounded: they stay a row to fix.
        EXPECT_EQ(tableTitled(result, "Entries to fix").rows.size(), 1u);
    }
}

TEST(InvoiceRulesInTheAnalysis, EveryGroupTableCarriesTheRoundedColumn)
{
    const AnalysisResult result = analyzeTimesheet(timesheetOf("date,client,project,person,hours,billable,rate\n"
                                                               "2026-11-02,Acme,Web,Ann,0:20,yes,60\n"
                                                               "2026-11-02,Bolt,App,Ben,0:50,yes,60\n"),
        sameNameMapping("10"), roundedBy(roundingOf(30, RoundingDirection::up, RoundingUnit::entry)));
    for (const char* title : {"Hours and value by client", "Hours by project", "Hours by person"}) {
        SCOPED_TRACE(title);
        const ResultTable& table = tableTitled(result, title);
        EXPECT_THAT(table.columns,
            ElementsAre(::testing::_, "Hours", "Billable hours", "Rounded billable hours", "Billable share", "Value"));
        // Bolt's 50 minutes are billed as an hour, Acme's 20 as half an hour.
        EXPECT_THAT(table.rows[0], ElementsAre(::testing::_, "0.83", "0.83", "1.00", "100.0%", "60.00"));
        EXPECT_THAT(table.rows[1], ElementsAre(::testing::_, "0.33", "0.33", "0.50", "100.0%", "30.00"));
    }
    EXPECT_EQ(tableTitled(result, "Entries to fix").columns.size(), 6u);
    EXPECT_EQ(result.summary,
        "1.17 hours logged, 1.17 billable (100.0%), worth 90.00 across 2 clients. No entries "
        "need fixing. Rounded up to 30 minutes per entry.");
    // The invoice findings carry the rounded value.
    EXPECT_EQ(result.findings[0].amount, "30.00");
    EXPECT_EQ(result.findings[1].amount, "60.00");
}

TEST(InvoiceRulesInTheAnalysis, AnAmountKeepsPrecedenceOverRulesAndRounding)
{
    // Ann's first entry has an amount of its own; the second has none and takes the rule.
    const std::string csv = "date,client,project,person,hours,billable,rate,amount\n"
                            "2026-11-02,Acme,Web,Ann,0:20,yes,40,99\n"
                            "2026-11-02,Acme,Web,Ann,0:20,yes,40,\n";
    FieldValues values = sameNameMapping("10");
    values["amount"] = "amount";
    InvoiceRules rules = rulesOf({clientRule("Acme", "60")}, true);
    const RoundingCase cases[] = {
        // 99 + 20 min x 60 = 99 + 20.
        {"no rounding", {}, "", "119.00"},
        // The amount stands; the other entry's 20 minutes are billed as 30: 99 + 0.5 x 60.
        {"up per entry", roundingOf(30, RoundingDirection::up, RoundingUnit::entry), "1.00", "129.00"},
        // The entry with an amount stays out of the day's total, which is the other's 20
        // minutes alone: 99 + 0.5 x 60.
        {"up per day", roundingOf(30, RoundingDirection::up, RoundingUnit::day), "1.00", "129.00"},
    };
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(c.name);
        rules.rounding = c.rounding;
        const AnalysisResult result = analyzeTimesheet(timesheetOf(csv), values, rules);
        EXPECT_EQ(metric(result, "Value to invoice"), c.value);
        if (c.rounding.isOn()) {
            EXPECT_EQ(metric(result, "Billable hours (rounded)"), c.rounded);
        }
    }
}
