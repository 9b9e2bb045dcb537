// Billing each entry once: entries logged twice, overlapping entries, entries invoiced
// before, several currencies, rows left out, and hours counted from start to end.

#include "analysis/entry_marks.h"
#include "analysis/timesheet_analysis.h"
#include "timesheet_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using namespace tallyline::timesheet_test;
using ::testing::ElementsAre;

namespace {

// Keeps rates and rounding at their defaults and turns on checkOverlaps, a switch the duplicate
// check also depends on, as the switched-off test shows. leftOut holds file row numbers, with the
// header counted as row 1.
InvoiceRules checkingOverlaps(std::vector<std::int64_t> leftOut = {})
{
    return {.rateRules = {},
        .rulesReplaceFileRates = false,
        .rounding = {},
        .entryChecks = {.checkOverlaps = true, .leftOutRows = std::move(leftOut)}};
}

FieldValues withFields(std::initializer_list<std::pair<const char*, const char*>> extra)
{
    // Starts from sameNameMapping and adds or replaces entries. Mapping a field to an empty
    // column, as is done below for date, suits the CSVs that have no date column.
    FieldValues values = sameNameMapping();
    for (const auto& [key, column] : extra)
        values[key] = column;
    return values;
}

const Finding* findingTitled(const AnalysisResult& result, std::string_view title)
{
    // Returns the first finding whose title matches exactly. The pointer stays valid only while
    // result lives.
    for (const Finding& finding : result.findings) {
        if (finding.title == title)
            return &finding;
    }
    return nullptr;
}

// The Row and Problem cells of "Entries to fix", with each row's severity.
std::vector<std::string> problemsOf(const AnalysisResult& result)
{
    const ResultTable& table = tableTitled(result, "Entries to fix");
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        // Columns 0 and 5 hold the row number and the problem. rowSeverities is dereferenced, so
        // the table must carry one severity per row. For example, row 3 with severity medium gives
        // "3 medium Logged twice: same as row 2".
        problems.push_back(
            table.rows[i][0] + " " + std::string(severityName((*table.rowSeverities)[i])) + " " + table.rows[i][5]);
    }
    return problems;
}

} // namespace

TEST(EntriesLoggedTwice, FindsEachExtraCopyAndWhatItAdds)
{
    // The header is row 1, so the first data row is row 2 and a copy right after it is row 3.
    const std::string header = "date,client,project,person,hours,billable,rate,start,end,description\n";
    const std::string first = "2026-11-02,Acme,Web,Ann,2.5,yes,40,09:00,11:30,Layout\n";
    struct Case {
        const char* name;
        std::string rows;
        FieldValues fields;
        std::vector<std::string> problems;
        std::string detail; // empty: no finding
        // The expected severity, medium unless a case sets it; it is checked only when detail is
        // non-empty.
        Severity severity = Severity::medium;
    };
    const FieldValues plain = sameNameMapping();
    const FieldValues timed = withFields({{"start", "start"}, {"end", "end"}});
    // Each later copy is reported against the earliest row. A copy is worth its billable hours at
    // its rate: 2.5 × 40 = 100.00, and three copies give two extras, 5.00 hours and 200.00. Start
    // and end, or description, count only when mapped, and equal mapped times raise the severity
    // to high. Hours written as 02:30:00 equal 2.5, and names match regardless of case and
    // surrounding spaces.
    const Case cases[] = {
        {"identical, without times: possible", first + first, plain, {"3 medium Logged twice: same as row 2"},
            "1 extra copy adds 2.50 billable hours, worth 100.00."},
        {"identical with equal times: certain", first + first, timed, {"3 high Logged twice: same as row 2"},
            "1 extra copy adds 2.50 billable hours, worth 100.00.", Severity::high},
        {"hours written two ways", first + "2026-11-02,Acme,Web,Ann,02:30:00,yes,40,09:00,11:30,Layout\n", plain,
            {"3 medium Logged twice: same as row 2"}, "1 extra copy adds 2.50 billable hours, worth 100.00."},
        {"names differing in case and spaces", first + "2026-11-02, acme ,WEB,ann ,2.5,yes,40,09:00,11:30,Layout\n",
            plain, {"3 medium Logged twice: same as row 2"}, "1 extra copy adds 2.50 billable hours, worth 100.00."},
        {"three copies", first + first + first, plain,
            {"3 medium Logged twice: same as row 2", "4 medium Logged twice: same as row 2"},
            "2 extra copies add 5.00 billable hours, worth 200.00."},
        {"a different rate", first + "2026-11-02,Acme,Web,Ann,2.5,yes,45,09:00,11:30,Layout\n", plain, {}, ""},
        {"a different start, when mapped", first + "2026-11-02,Acme,Web,Ann,2.5,yes,40,13:00,15:30,Layout\n", timed, {},
            ""},
        {"a different start, when not mapped", first + "2026-11-02,Acme,Web,Ann,2.5,yes,40,13:00,15:30,Layout\n", plain,
            {"3 medium Logged twice: same as row 2"}, "1 extra copy adds 2.50 billable hours, worth 100.00."},
        {"a different description, when mapped", first + "2026-11-02,Acme,Web,Ann,2.5,yes,40,09:00,11:30,Review\n",
            withFields({{"description", "description"}}), {}, ""},
        {"a different day", first + "2026-11-03,Acme,Web,Ann,2.5,yes,40,09:00,11:30,Layout\n", plain, {}, ""},
        {"not billable copies add nothing", "2026-11-02,Acme,Web,Ann,1,no,40,,,\n2026-11-02,Acme,Web,Ann,1,no,40,,,\n",
            plain, {"3 medium Logged twice: same as row 2"}, "1 extra copy adds 0.00 billable hours, worth 0.00."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs with overlap checking on, since the duplicate check is off without it.
        const AnalysisResult result = analyzeTimesheet(timesheetOf(header + c.rows), c.fields, checkingOverlaps());
        EXPECT_EQ(problemsOf(result), c.problems);
        const Finding* finding = findingTitled(result, "Entries logged twice");
        // An empty expected detail means no finding. ASSERT ends the whole test at the first
        // mismatch, so the cases after it are not run.
        ASSERT_EQ(finding != nullptr, !c.detail.empty());
        if (finding) {
            EXPECT_EQ(finding->detail, c.detail);
            EXPECT_EQ(finding->severity, c.severity);
        }
    }
}

TEST(OverlappingEntries, FindsPairsOfOnePersonSharingMoreThanAMinute)
{
    const std::string header = "date,client,project,person,hours,billable,rate,start,end\n";
    struct Case {
        const char* name;
        std::string rows;
        std::vector<std::string> problems;
        std::string detail; // empty: no finding
        // Overlaps default to high; cases where at most one entry is billable lower it to medium
        // or info.
        Severity severity = Severity::high;
    };
    // Each overlap is shown on the later row against the earlier one. In the partial case, 10:30
    // to 11:00 is 0.50 hours at the lower rate of 40, which is 20.00. A shared minute, 11:00 to
    // 11:01, is tolerated, and touching entries do not overlap. Across midnight, 22:00 to 01:00
    // runs into the next day and shares 0.50 hours with an entry starting at 00:30. Three at once
    // gives 1.00 + 1.00 + 0.50 = 2.50 hours, which is 100.00 at 40.
    const Case cases[] = {
        {"nested", "2026-11-02,Acme,Web,Ann,4,yes,40,09:00,13:00\n2026-11-02,Acme,App,Ann,1,yes,40,10:00,11:00\n",
            {"3 high Overlaps row 2"},
            "1 pair of entries overlap: 1.00 hours billed twice, worth 40.00 at the lower rate."},
        {"partial, two clients at the lower rate",
            "2026-11-02,Acme,Web,Ann,2,yes,40,09:00,11:00\n2026-11-02,Bolt,App,Ann,2,yes,60,10:30,12:30\n",
            {"3 high Overlaps row 2: billed to two clients"},
            "1 pair of entries overlap: 0.50 hours billed twice, worth 20.00 at the lower rate; 1 billed to two "
            "clients."},
        {"touching", "2026-11-02,Acme,Web,Ann,2,yes,40,09:00,11:00\n2026-11-02,Bolt,App,Ann,1,yes,40,11:00,12:00\n", {},
            ""},
        {"a minute is tolerated",
            "2026-11-02,Acme,Web,Ann,2,yes,40,09:00,11:01\n2026-11-02,Acme,App,Ann,1,yes,40,11:00,12:00\n", {}, ""},
        {"other people", "2026-11-02,Acme,Web,Ann,2,yes,40,09:00,11:00\n2026-11-02,Acme,Web,Ben,2,yes,40,09:00,11:00\n",
            {}, ""},
        {"across midnight",
            "2026-11-02,Acme,Web,Ann,3,yes,40,22:00,01:00\n2026-11-03,Acme,App,Ann,1,yes,40,00:30,01:30\n",
            {"3 high Overlaps row 2"},
            "1 pair of entries overlap: 0.50 hours billed twice, worth 20.00 at the lower rate."},
        {"one billable", "2026-11-02,Acme,Web,Ann,2,yes,40,09:00,11:00\n2026-11-02,,Admin,Ann,2,no,,10:00,12:00\n",
            {"3 medium Overlaps row 2"}, "1 pair of entries overlap, with at most one entry of each billable.",
            Severity::medium},
        {"neither billable", "2026-11-02,,Admin,Ann,2,no,,09:00,11:00\n2026-11-02,,Admin,Ann,2,no,,10:00,12:00\n",
            {"3 info Overlaps row 2"}, "1 pair of entries overlap, with at most one entry of each billable.",
            Severity::info},
        {"three at once",
            "2026-11-02,Acme,Web,Ann,3,yes,40,09:00,12:00\n2026-11-02,Acme,App,Ann,1,yes,40,10:00,11:00\n"
            "2026-11-02,Acme,Ops,Ann,1,yes,40,10:30,11:30\n",
            {"3 high Overlaps row 2", "4 high Overlaps row 2", "4 high Overlaps row 3"},
            "3 pairs of entries overlap: 2.50 hours billed twice, worth 100.00 at the lower rate."},
    };
    const FieldValues timed = withFields({{"start", "start"}, {"end", "end"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start and end are mapped here, since the overlap check needs times.
        const AnalysisResult result = analyzeTimesheet(timesheetOf(header + c.rows), timed, checkingOverlaps());
        EXPECT_EQ(problemsOf(result), c.problems);
        const Finding* finding = findingTitled(result, "Overlapping entries");
        ASSERT_EQ(finding != nullptr, !c.detail.empty());
        if (finding) {
            EXPECT_EQ(finding->detail, c.detail);
            EXPECT_EQ(finding->severity, c.severity);
        }
    }
}

TEST(OverlappingEntries, NothingIsCheckedWithTheSwitchOff)
{
    const std::string csv = "date,client,project,person,hours,billable,rate,start,end\n"
                            "2026-11-02,Acme,Web,Ann,2,yes,40,09:00,11:00\n"
                            "2026-11-02,Acme,Web,Ann,2,yes,40,09:00,11:00\n";
    const FieldValues timed = withFields({{"start", "start"}, {"end", "end"}});
    // No rules are passed, so checking is off. Mapping start and end then changes nothing in the
    // result, and two identical rows raise no duplicate finding.
    const AnalysisResult off = analyzeTimesheet(timesheetOf(csv), timed);
    EXPECT_EQ(off, analyzeTimesheet(timesheetOf(csv), sameNameMapping()));
    EXPECT_EQ(findingTitled(off, "Entries logged twice"), nullptr);
}

TEST(AlreadyInvoiced, ReadsWordsForNoAndInvoiceNumbers)
{
    // Marks, invoice numbers and dates count as invoiced. Blank cells and words for no, in English
    // and in other languages, do not.
    const struct {
        const char* name;
        const char* text;
        bool invoiced;
    } cases[] = {
        {"yes", "Yes", true},
        {"x", "x", true},
        {"an invoice number", "INV-0412", true},
        {"a date", "2026-10-31", true},
        {"empty", "", false},
        {"spaces", "  ", false},
        {"no", " NO ", false},
        {"n", "n", false},
        {"false", "False", false},
        {"zero", "0", false},
        {"German", "Nein", false},
        {"Japanese", "いいえ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isInvoiced(c.text), c.invoiced);
    }
}

TEST(AlreadyInvoiced, InvoicedEntriesStayLoggedButAreNotBilledAgain)
{
    const std::string csv = "client,project,person,hours,billable,rate,invoiced\n"
                            "Acme,Web,Ann,2,yes,40,INV-0412\n"
                            "Acme,Web,Ann,1,yes,40,\n"
                            "Acme,Web,Ann,3,no,40,yes\n"
                            "Bolt,App,Ben,1.5,yes,60,Yes\n";
    // Date is mapped to an empty column because this CSV has no date column.
    const AnalysisResult result
        = analyzeTimesheet(timesheetOf(csv), withFields({{"invoiced", "invoiced"}, {"date", ""}}), {});
    // All 7.50 hours stay logged (2 + 1 + 3 + 1.5). Billable and valued time keep only the
    // uninvoiced billable row: 1 hour at 40.
    EXPECT_EQ(metric(result, "Hours logged"), "7.50");
    EXPECT_EQ(metric(result, "Billable hours"), "1.00");
    EXPECT_EQ(metric(result, "Value to invoice"), "40.00");
    const Finding* invoiced = findingTitled(result, "Already invoiced");
    ASSERT_NE(invoiced, nullptr);
    // The finding counts only billable invoiced rows: 2 × 40 + 1.5 × 60 = 170.00 over 3.50 hours.
    // The non-billable row marked yes is not among them.
    EXPECT_EQ(invoiced->detail, "2 entries already invoiced were left out: 3.50 billable hours, worth 170.00.");
    EXPECT_EQ(invoiced->severity, Severity::info);
    // The second client's only entry is already invoiced, so it gets no ready-to-invoice finding.
    EXPECT_EQ(findingTitled(result, "Bolt: ready to invoice"), nullptr);
}

TEST(Currencies, SeveralCurrenciesAmongBillableEntriesAreFlagged)
{
    // A bare code is trimmed and upper-cased, and a code after " - " is taken from the text; the
    // other spellings shown stay as written.
    EXPECT_EQ(currencyOf(" eur "), "EUR");
    EXPECT_EQ(currencyOf("Euro - EUR"), "EUR");
    EXPECT_EQ(currencyOf("US Dollar (USD)"), "US Dollar (USD)");
    EXPECT_EQ(currencyOf("€"), "€");
    EXPECT_EQ(currencyOf("Euro"), "Euro");
    EXPECT_EQ(currencyOf(""), "");

    const std::string header = "client,project,person,hours,billable,rate,currency\n";
    // Only billable rows take part, and a blank cell names no currency. With two currencies, the
    // detail gives each one's value: EUR is 2 × 40 + 1 × 40 = 120.00 and USD is 60.00.
    const struct {
        const char* name;
        std::string rows;
        std::string detail; // empty: no finding
    } cases[] = {
        {"one currency written two ways", "Acme,Web,Ann,2,yes,40,EUR\nBolt,App,Ben,1,yes,60,Euro - EUR\n", ""},
        {"two currencies", "Acme,Web,Ann,2,yes,40,EUR\nBolt,App,Ben,1,yes,60,USD\nAcme,Web,Ann,1,yes,40,eur\n",
            "Value by currency: EUR 120.00, USD 60.00."},
        {"the other currency only on time not billed", "Acme,Web,Ann,2,yes,40,EUR\nBolt,App,Ben,1,no,60,USD\n", ""},
        {"empty cells name no currency", "Acme,Web,Ann,2,yes,40,EUR\nBolt,App,Ben,1,yes,60,\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnalysisResult result
            = analyzeTimesheet(timesheetOf(header + c.rows), withFields({{"currency", "currency"}, {"date", ""}}), {});
        const Finding* finding = findingTitled(result, "Amounts in several currencies were added together");
        ASSERT_EQ(finding != nullptr, !c.detail.empty());
        if (finding) {
            EXPECT_EQ(finding->detail, c.detail);
            EXPECT_EQ(finding->severity, Severity::high);
        }
    }
}

TEST(LeavingRowsOut, LeftOutRowsDropOutOfEveryFigure)
{
    const std::string csv = "date,client,project,person,hours,billable,rate\n"
                            "2026-11-02,Acme,Web,Ann,2.5,yes,40\n" // row 2
                            "2026-11-02,Acme,Web,Ann,2.5,yes,40\n" // row 3: the copy
                            "2026-11-02,,Web,Ann,0.75,yes,40\n" // row 4: no client
                            "2026-11-03,Bolt,App,Ben,oops,yes,60\n"; // row 5: unreadable hours
    const LoadedTables tables = timesheetOf(csv);
    // The value of 230.00 is rows 2 and 3 at 2.5 × 40 each plus row 4 at 0.75 × 40; row 5's
    // unreadable hours add nothing. The problems are not sorted by row number.
    const AnalysisResult all = analyzeTimesheet(tables, sameNameMapping(), checkingOverlaps());
    EXPECT_EQ(metric(all, "Value to invoice"), "230.00");
    EXPECT_EQ(problemsOf(all),
        (std::vector<std::string>{"4 high Billable time with no client: it cannot be invoiced",
            "5 medium Zero, negative or unreadable hours", "3 medium Logged twice: same as row 2"}));

    // Leaving rows 3, 4 and 5 out drops them from every metric and problem. The finding counts
    // their hours as 2.5 + 0.75 = 3.25, with row 5 adding none.
    const AnalysisResult left = analyzeTimesheet(tables, sameNameMapping(), checkingOverlaps({3, 4, 5}));
    EXPECT_EQ(metric(left, "Hours logged"), "2.50");
    EXPECT_EQ(metric(left, "Value to invoice"), "100.00");
    EXPECT_EQ(problemsOf(left), std::vector<std::string>{});
    const Finding* finding = findingTitled(left, "Rows left out");
    ASSERT_NE(finding, nullptr);
    EXPECT_EQ(finding->detail, "Left out: rows 3, 4, 5 (3.25 hours)");
    EXPECT_EQ(finding->severity, Severity::info);
    // The row numbers do not move: row 2 left out alone leaves row 3 as the first.
    EXPECT_EQ(findingTitled(analyzeTimesheet(tables, sameNameMapping(), checkingOverlaps({2})), "Entries logged twice"),
        nullptr);
}

TEST(HoursFromStartAndEnd, EachEntryLastsFromItsStartToItsEnd)
{
    // With no hours column, each entry lasts from start to end, and an end clock time before the
    // start crosses midnight: 10 PM to 1:15 AM is 3.25 hours. With row 2's 2.50, that makes 5.75
    // hours, which is 230.00 at the default rate of 40.
    const std::string csv = "date,client,person,start,end,billable\n"
                            "2026-11-02,Acme,Ann,09:00,11:30,yes\n"
                            "2026-11-02,Acme,Ann,10:00 PM,1:15 AM,yes\n" // crosses midnight
                            "2026-11-03,Acme,Ann,9:00,,yes\n" // no end
                            "2026-11-03,Acme,Ann,2026-11-03 13:00,2026-11-03 12:00,yes\n";
    const FieldValues fields{{"client", "client"}, {"person", "person"}, {"date", "date"}, {"billable", "billable"},
        {"start", "start"}, {"end", "end"}, {"rate_default", "40"}, {"maxday", "12"}};
    const AnalysisResult result = analyzeTimesheet(timesheetOf(csv), fields);
    EXPECT_EQ(metric(result, "Hours logged"), "5.75");
    EXPECT_EQ(metric(result, "Value to invoice"), "230.00");
    // Row 4 has no end, and row 5's full date-times end an hour before they start, so both are
    // flagged and count no hours.
    EXPECT_EQ(problemsOf(result),
        (std::vector<std::string>{
            "4 medium Zero, negative or unreadable hours", "5 medium Zero, negative or unreadable hours"}));
    // The columns are row, date, client, person, the start and end joined by a dash, and the
    // problem; the missing end leaves the part after the dash empty.
    EXPECT_THAT(tableTitled(result, "Entries to fix").rows[0],
        ElementsAre("4", "2026-11-03", "Acme", "Ann", "9:00 \u2013 ", "Zero, negative or unreadable hours"));
}
