/*
 * Tests analyzeTimesheet end to end on CSV tables built by timesheetOf, with column mappings from
 * sameNameMapping and options passed as extra FieldValues keys such as maxday and rate_default.
 * Each result holds metrics, a summary, findings and tables, which the tests look up by label or
 * title through the shared test helpers. The worked example on the tool's sample fixes every
 * figure. The other tests each change one input, such as an unmapped column, a threshold, a rate
 * rule, or a long or oversized run, and check what moves. Findings and the summary also carry
 * KeyedText templates, whose English rendering must match the plain strings.
 */
#include "analysis/analysis_error.h"
#include "analysis/cell_values.h"
#include "analysis/timesheet_analysis.h"
#include "analysis/timesheet_tool.h"
#include "timesheet_test_support.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using namespace tallyline::timesheet_test;
using ::testing::ElementsAre;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// An empty value is how a field reads as unmapped, as the empty hours mapping in
// RefusesMissingInputsInOrder shows.
FieldValues without(FieldValues values, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        values[key] = "";
    return values;
}

// Keeps the result's metric order, so all five metrics can be compared in one EXPECT_EQ.
std::vector<std::string> metricValues(const AnalysisResult& result)
{
    std::vector<std::string> values;
    for (const Metric& metric : result.metrics)
        values.push_back(metric.value);
    return values;
}

} // namespace

TEST(AnalyzeTimesheet, ReproducesTheWorkedExampleOnTheSample)
{
    // On the sample, 47.25 billable of 55.25 logged hours gives 47.25 / 55.25 = 85.5% billable
    // share.
    const AnalysisResult result = analyzeTimesheet(timesheetOf(timesheetTool.inputs[0].sampleCsv), sameNameMapping());

    EXPECT_THAT(result.metrics,
        ElementsAre(Metric{"Hours logged", "55.25", Tone::neutral}, Metric{"Billable hours", "47.25", Tone::neutral},
            Metric{"Billable share", "85.5%", Tone::good}, Metric{"Value to invoice", "1,977.50", Tone::good},
            Metric{"Entries to fix", "4", Tone::warn}));
    EXPECT_EQ(result.summary,
        "55.25 hours logged, 47.25 billable (85.5%), worth 1,977.50 across 5 clients. 4 entries need a look before "
        "you invoice.");
    // inEnglish renders each finding's KeyedText, so findings compare with plain strings.
    // Ready-to-invoice findings carry the client's value as their last member; the no-client and
    // Internal groups get none.
    EXPECT_THAT(inEnglish(result.findings),
        ElementsAre(Finding{Severity::high, "Billable time without a client",
                        "1 entries are billable but have no client, so they will be missed on invoices.", std::nullopt},
            Finding{Severity::medium, "Billable time without a rate",
                "1 billable entries have no rate. Set a default rate or add rates to value them.", std::nullopt},
            Finding{Severity::medium, "Very long days",
                "1 person-days have more than 12 hours: check for double entries.", std::nullopt},
            Finding{Severity::info, "Northwind: ready to invoice", "11.75 billable hours.", "432.50"},
            Finding{Severity::info, "Atlas Corp: ready to invoice", "28.50 billable hours.", "1,215.00"},
            Finding{Severity::info, "Cedar Legal: ready to invoice", "5.00 billable hours.", "250.00"}));

    ASSERT_EQ(result.tables.size(), 4u);
    // Clients sort by value from high to low: 1,215.00, 432.50, 250.00, 80.00, 0.00. Northwind's
    // share is 11.75 / 17.75 = 66.2%.
    EXPECT_EQ(result.tables[0],
        (ResultTable{"Hours and value by client", {"Client", "Hours", "Billable hours", "Billable share", "Value"},
            {{"Atlas Corp", "28.50", "28.50", "100.0%", "1,215.00"}, {"Northwind", "17.75", "11.75", "66.2%", "432.50"},
                {"Cedar Legal", "5.00", "5.00", "100.0%", "250.00"}, {"(no client)", "2.00", "2.00", "100.0%", "80.00"},
                {"Internal", "2.00", "0.00", "0.0%", "0.00"}},
            std::nullopt}));
    // The project key joins client and project with " / ", so the entry with no client shows as "
    // / Support".
    EXPECT_EQ(result.tables[1],
        (ResultTable{"Hours by project", {"Client / project", "Hours", "Billable hours", "Billable share", "Value"},
            {{"Atlas Corp / Mobile app", "28.50", "28.50", "100.0%", "1,215.00"},
                {"Northwind / Website redesign", "17.75", "11.75", "66.2%", "432.50"},
                {"Cedar Legal / Contract portal", "5.00", "5.00", "100.0%", "250.00"},
                {" / Support", "2.00", "2.00", "100.0%", "80.00"},
                {"Internal / Admin", "2.00", "0.00", "0.0%", "0.00"}},
            std::nullopt}));
    // Tobin's share is 19 / 27 = 70.4%.
    EXPECT_EQ(result.tables[2],
        (ResultTable{"Hours by person", {"Person", "Hours", "Billable hours", "Billable share", "Value"},
            {{"Maren", "28.25", "28.25", "100.0%", "1,217.50"}, {"Tobin", "27.00", "19.00", "70.4%", "760.00"}},
            std::nullopt}));
    // The long-day row has no row number and a blank client because it stands for one person-day
    // total rather than one entry. It shows summed hours to two decimals, while entry rows show
    // the hours text as written, such as 1h 45m. The last two members give each row a severity and
    // a template, and the long-day template carries threshold 12.
    EXPECT_EQ(result.tables[3],
        (ResultTable{"Entries to fix", {"Row", "Date", "Client", "Person", "Hours", "Problem"},
            {{"8", "2026-11-05", "Northwind", "Maren", "1h 45m", "Billable time with no rate"},
                {"9", "2026-11-06", "", "Tobin", "2", "Billable time with no client: it cannot be invoiced"},
                {"11", "2026-11-09", "Cedar Legal", "Maren", "0", "Zero, negative or unreadable hours"},
                {"", "2026-11-04", "", "Tobin", "13.50", "More than 12 hours logged in one day"}},
            std::vector<Severity>{Severity::medium, Severity::high, Severity::medium, Severity::medium},
            std::vector<KeyedText>{{"Billable time with no rate"},
                {"Billable time with no client: it cannot be invoiced"}, {"Zero, negative or unreadable hours"},
                {"More than {threshold} hours logged in one day", {{"threshold", "12"}}}}}));
}

TEST(AnalyzeTimesheet, RefusesMissingInputsInOrder)
{
    // The checks run in order: no tables first, then an hours mapping that is empty or missing
    // altogether.
    EXPECT_THAT([] { analyzeTimesheet({}, {}); },
        testing::ThrowsMessage<AnalysisError>(testing::StrEq("Add the timesheet first.")));
    EXPECT_THAT(
        [] {
            analyzeTimesheet(timesheetOf("hours\n1"), {{"hours", ""}});
        },
        testing::ThrowsMessage<AnalysisError>(testing::StrEq("Choose the hours column.")));
    EXPECT_THAT([] { analyzeTimesheet(timesheetOf("hours\n1"), {}); },
        testing::ThrowsMessage<AnalysisError>(testing::StrEq("Choose the hours column.")));
}

TEST(AnalyzeTimesheet, UnmappedClientPutsEveryEntryInOneGroup)
{
    const auto tables = timesheetOf(timesheetTool.inputs[0].sampleCsv);
    const AnalysisResult result = analyzeTimesheet(tables, without(sameNameMapping(), {"client"}));
    EXPECT_THAT(tableTitled(result, "Hours and value by client").rows,
        ElementsAre(ElementsAre("(no client)", "55.25", "47.25", "85.5%", "1,977.50")));
    // With every entry in one group, the summary counts a single client.
    EXPECT_TRUE(result.summary.find("across 1 clients.") != std::string::npos);
    // No info findings, so no ready-to-invoice finding appears for the no-client group.
    for (const Finding& finding : result.findings)
        EXPECT_NE(finding.severity, Severity::info);
    // Without a client the project key is the project alone.
    EXPECT_EQ(tableTitled(result, "Hours by project").rows[0][0], "Mobile app");
    // Nine billable entries with valid hours, each without a client.
    EXPECT_EQ(
        result.findings[0].detail, "9 entries are billable but have no client, so they will be missed on invoices.");
}

TEST(AnalyzeTimesheet, UnmappedColumnsChangeWhatCounts)
{
    const auto tables = timesheetOf(timesheetTool.inputs[0].sampleCsv);

    // With billable unmapped, every entry counts as billable, so billable hours equal all 55.25
    // hours.
    const AnalysisResult noBillable = analyzeTimesheet(tables, without(sameNameMapping(), {"billable"}));
    EXPECT_EQ(metricLabelled(noBillable, "Billable hours").value, "55.25");

    // Without the rate column, the nine billable entries with valid hours have no rate and are
    // valued at 0.00.
    const AnalysisResult noRate = analyzeTimesheet(tables, without(sameNameMapping(), {"rate"}));
    EXPECT_EQ(
        noRate.findings[1].detail, "9 billable entries have no rate. Set a default rate or add rates to value them.");
    EXPECT_EQ(metricLabelled(noRate, "Value to invoice").value, "0.00");

    // With dates unmapped, every row to fix shows an empty date, and the count drops from 4 to 3.
    const AnalysisResult noDate = analyzeTimesheet(tables, without(sameNameMapping(), {"date"}));
    for (const auto& row : tableTitled(noDate, "Entries to fix").rows)
        EXPECT_EQ(row[1], "");
    EXPECT_EQ(metricLabelled(noDate, "Entries to fix").value, "3");

    // The table count falls from 4 to 3 here, and all hours land under "(no name)".
    const AnalysisResult noPerson = analyzeTimesheet(tables, without(sameNameMapping(), {"person", "project"}));
    EXPECT_THAT(tableTitled(noPerson, "Hours by person").rows,
        ElementsAre(ElementsAre("(no name)", "55.25", "47.25", "85.5%", "1,977.50")));
    EXPECT_EQ(noPerson.tables.size(), 3u);
    // Everyone's hours on 2 and 4 November add up under the empty person.
    const auto& entriesToFix = tableTitled(noPerson, "Entries to fix").rows;
    // The long-day row gives the person as empty, not as the "(no name)" label used in the person
    // table.
    EXPECT_THAT(
        entriesToFix.back(), ElementsAre("", "2026-11-04", "", "", "13.50", "More than 12 hours logged in one day"));
}

TEST(AnalyzeTimesheet, ThresholdsAreStrict)
{
    struct Case {
        const char* name;
        std::string csv;
        std::string maxday;
        std::vector<std::string> metrics;
        std::size_t findings;
    };
    // A day exactly at maxday is not long; only a greater total is. An empty person and the
    // literal "(no name)" count as two person-days of 7 hours each, not one of 14. Returning to a
    // day after another still sums 7 + 6 = 13. Shares of exactly 0.7 and 0.6 raise no extra
    // finding.
    const Case cases[] = {
        {"a day of exactly the threshold is fine", "person,date,hours,client,rate\nA,2026-11-02,12,C,1", "12",
            {"12.00", "12.00", "100.0%", "12.00", "0"}, 1},
        {"a day over it is long", "person,date,hours,client,rate\nA,2026-11-02,12.01,C,1", "12",
            {"12.01", "12.01", "100.0%", "12.01", "1"}, 2},
        {"an empty name and the text shown for it are two people's days",
            "person,date,hours,client,rate\n,2026-11-02,7,C,1\n(no name),2026-11-02,7,C,1", "12",
            {"14.00", "14.00", "100.0%", "14.00", "0"}, 1},
        {"a day returned to after another still adds up",
            "person,date,hours,client,rate\nA,2026-11-02,7,C,1\nA,2026-11-03,1,C,1\nA,2026-11-02,6,C,1", "12",
            {"14.00", "14.00", "100.0%", "14.00", "1"}, 2},
        {"a comma is a decimal point in options", "person,date,hours,client,rate\nA,2026-11-02,7.6,C,1", "7,5",
            {"7.60", "7.60", "100.0%", "7.60", "1"}, 2},
        {"share of exactly 0.7 is good", "client,hours,billable,rate\nC,7,yes,1\nC,3,no,1", "12",
            {"10.00", "7.00", "70.0%", "7.00", "0"}, 1},
        {"share of exactly 0.6 raises no low-share finding", "client,hours,billable,rate\nC,6,yes,1\nC,4,no,1", "12",
            {"10.00", "6.00", "60.0%", "6.00", "0"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldValues values = sameNameMapping();
        // maxday is read with a comma as a decimal point too, so "7,5" is 7.5, and 7.6 is over it.
        values["maxday"] = c.maxday;
        const AnalysisResult result = analyzeTimesheet(timesheetOf(c.csv), values);
        EXPECT_EQ(metricValues(result), c.metrics);
        EXPECT_EQ(result.findings.size(), c.findings);
    }
}

TEST(AnalyzeTimesheet, SentencesCarryTheirKeysAndTheValuesTheEnglishShows)
{
    FieldValues values = sameNameMapping();
    // With maxday at 7, two person-days in the sample are long, giving n = 2 in the template.
    values["maxday"] = "7";
    const AnalysisResult result = analyzeTimesheet(timesheetOf(timesheetTool.inputs[0].sampleCsv), values);
    ASSERT_GE(result.findings.size(), 4U);
    const Finding& longDays = result.findings[2];
    EXPECT_EQ(longDays.detailText,
        (KeyedText{"{n} person-days have more than {threshold} hours: check for double entries.",
            {{"n", "2"}, {"threshold", "7"}}}));
    EXPECT_EQ(result.findings[3].titleText, (KeyedText{"{client}: ready to invoice", {{"client", "Northwind"}}}));
    for (const Finding& finding : result.findings) {
        SCOPED_TRACE(finding.title);
        EXPECT_EQ(englishText(finding.titleText), finding.title);
        EXPECT_EQ(englishText(finding.detailText), finding.detail);
    }
    // The summary is two KeyedText sentences joined by one space. With maxday at 7, the second
    // counts 5 entries, one more than the default's 4.
    ASSERT_EQ(result.summaryText.size(), 2U);
    EXPECT_EQ(result.summaryText[1], (KeyedText{"{n} entries need a look before you invoice.", {{"n", "5"}}}));
    EXPECT_EQ(englishText(result.summaryText[0]) + " " + englishText(result.summaryText[1]), result.summary);
}

TEST(AnalyzeTimesheet, ShareTonesAndTheLowShareFinding)
{
    FieldValues values = sameNameMapping();
    // 5 of 10 hours billable gives 50.0% with tone warn and a low-severity finding; 4 of 10 gives
    // tone bad.
    const AnalysisResult half
        = analyzeTimesheet(timesheetOf("client,hours,billable,rate\nC,5,yes,1\nC,5,no,1"), values);
    EXPECT_EQ(metricLabelled(half, "Billable share").tone, Tone::warn);
    EXPECT_EQ(inEnglish(half.findings)[0],
        (Finding{Severity::low, "Low billable share", "Only 50.0% of logged time is billable.", std::nullopt}));
    const AnalysisResult low = analyzeTimesheet(timesheetOf("client,hours,billable,rate\nC,4,yes,1\nC,6,no,1"), values);
    EXPECT_EQ(metricLabelled(low, "Billable share").tone, Tone::bad);
}

TEST(AnalyzeTimesheet, WithoutRowsGivesZeroTotals)
{
    // The only row has unreadable hours, so nothing is summed. The share of 0 hours shows as 0.0%
    // with tone bad, and that row is the one entry to fix.
    const AnalysisResult result = analyzeTimesheet(timesheetOf("hours,client\nabc,C"), {{"hours", "hours"}});
    EXPECT_EQ(metricValues(result), (std::vector<std::string>{"0.00", "0.00", "0.0%", "0.00", "1"}));
    EXPECT_EQ(metricLabelled(result, "Billable share").tone, Tone::bad);
    EXPECT_EQ(result.summary,
        "0.00 hours logged, 0.00 billable (0.0%), worth 0.00 across 0 clients. 1 entries need a look before you "
        "invoice.");
    EXPECT_TRUE(result.findings.empty());
}

TEST(AnalyzeTimesheet, ClientsWithNothingToInvoiceGetNoReadyFinding)
{
    // A zero rate, a negative rate and non-billable hours all give no ready finding, yet the
    // negative value still enters the total as -20.00.
    const AnalysisResult result = analyzeTimesheet(
        timesheetOf("client,hours,billable,rate\nFree,2,yes,0\nInHouse,3,no,50\nRefund,1,yes,-20"), sameNameMapping());
    for (const Finding& finding : result.findings)
        EXPECT_EQ(finding.title.find("ready to invoice"), std::string::npos);
    EXPECT_EQ(metricLabelled(result, "Value to invoice").value, "-20.00");
    // Free and InHouse tie at 0.00 and keep their order of appearance, ahead of Refund at -20.00.
    EXPECT_THAT(tableTitled(result, "Hours and value by client").rows,
        ElementsAre(ElementsAre("Free", "2.00", "2.00", "100.0%", "0.00"),
            ElementsAre("InHouse", "3.00", "0.00", "0.0%", "0.00"),
            ElementsAre("Refund", "1.00", "1.00", "100.0%", "-20.00")));
}

TEST(AnalyzeTimesheet, NanValuesSortBelowNumbersInInsertionOrder)
{
    FieldValues values = without(sameNameMapping(), {"rate"});
    // A NaN default rate makes every value NaN, and B and A then keep their first-seen order
    // instead of being sorted.
    values["rate_default"] = "NaN";
    const AnalysisResult result = analyzeTimesheet(timesheetOf("client,hours\nB,1\nA,2"), values);
    EXPECT_THAT(tableTitled(result, "Hours and value by client").rows,
        ElementsAre(
            ElementsAre("B", "1.00", "1.00", "100.0%", "NaN"), ElementsAre("A", "2.00", "2.00", "100.0%", "NaN")));

    values = sameNameMapping();
    // High at 9 sorts first, and Low and Same tie at 1 and keep file order.
    const AnalysisResult mixed
        = analyzeTimesheet(timesheetOf("client,hours,rate\nLow,1,1\nHigh,1,9\nSame,1,1"), values);
    EXPECT_EQ(tableTitled(mixed, "Hours and value by client").rows[0][0], "High");
    EXPECT_EQ(tableTitled(mixed, "Hours and value by client").rows[1][0], "Low");
    EXPECT_EQ(tableTitled(mixed, "Hours and value by client").rows[2][0], "Same");
}

TEST(AnalyzeTimesheet, StaleHoursMappingMakesEveryRowUnreadable)
{
    FieldValues values = sameNameMapping();
    // The mapping names a column the table lacks, so every row's hours count as unreadable and the
    // run still completes.
    values["hours"] = "duration";
    const AnalysisResult result = analyzeTimesheet(timesheetOf("hours,client\n1,C\n2,C"), values);
    EXPECT_EQ(metricLabelled(result, "Entries to fix").value, "2");
    EXPECT_EQ(tableTitled(result, "Entries to fix").rows[0][5], "Zero, negative or unreadable hours");
}

TEST(AnalyzeTimesheet, AnOversizedHoursIntegerStopsTheRunWithItsOwnError)
{
    // An hours integer too large to hold throws OversizedNumberError instead of marking the row as
    // an entry to fix.
    EXPECT_THROW(
        analyzeTimesheet(timesheetOf("hours\n99999999999999999999:00"), sameNameMapping()), OversizedNumberError);
}

// A run long enough to be read on a second thread: every row still counts once, the
// groups keep the order they first appeared in, and the rows to fix stay in row order.
TEST(AnalyzeTimesheet, ALongRunAddsUpAsItsRepeatedParts)
{
    const std::string_view sample = timesheetTool.inputs[0].sampleCsv;
    // One past the header's newline, so dataRows holds the data rows only.
    const std::size_t headerEnd = sample.find('\n') + 1;
    std::string csv(sample);
    // Without a final newline, the first appended copy would run on from the sample's last row.
    if (csv.back() != '\n')
        csv += '\n';
    const std::string dataRows = csv.substr(headerEnd);
    constexpr int copies = 1700;
    for (int copy = 1; copy < copies; ++copy)
        csv += dataRows;
    const std::size_t rowsPerCopy = static_cast<std::size_t>(std::count(dataRows.begin(), dataRows.end(), '\n'));
    // Guards that the repeated sample really is past 16384 rows.
    ASSERT_GT(rowsPerCopy * copies, 16384u);

    const AnalysisResult result = analyzeTimesheet(timesheetOf(csv), sameNameMapping());

    // The sample's hours and values are exact in binary, so the order of the sums cannot
    // show here, only a row counted twice or not at all.
    EXPECT_EQ(metric(result, "Hours logged"), "93925.00");
    // Each copy adds the sample's totals: 55.25 × 1700 = 93925, 47.25 × 1700 = 80325 and 1,977.50
    // × 1700 = 3,361,750.
    EXPECT_EQ(metric(result, "Billable hours"), "80325.00");
    EXPECT_EQ(metric(result, "Value to invoice"), "3,361,750.00");
    std::vector<std::string> clients;
    for (const auto& row : tableTitled(result, "Hours and value by client").rows)
        clients.push_back(row[0]);
    EXPECT_THAT(clients, ElementsAre("Atlas Corp", "Northwind", "Cedar Legal", "(no client)", "Internal"));
    const ResultTable& toFix = tableTitled(result, "Entries to fix");
    ASSERT_GE(toFix.rows.size(), 3u * copies);
    // In each copy, the three entries to fix sit at rows 8, 9 and 11, shifted by rowsPerCopy per
    // copy. Only the first 3 × copies rows of the table are checked, hence the ASSERT_GE above.
    for (std::size_t i = 0; i < 3u * copies; ++i) {
        const std::size_t copy = i / 3;
        const std::size_t firstRows[] = {8, 9, 11};
        ASSERT_EQ(toFix.rows[i][0], std::to_string(firstRows[i % 3] + copy * rowsPerCopy)) << i;
    }
}

TEST(AnalyzeTimesheet, AnOversizedHoursIntegerLateInALongRunStillStopsIt)
{
    std::string csv = "hours,client\n";
    // The oversized value sits at row 25000 of 30000, well into the run, and must still stop it.
    for (int row = 0; row < 30000; ++row)
        csv += row == 25000 ? "99999999999999999999:00,C\n" : "1.5,C\n";
    EXPECT_THROW(analyzeTimesheet(timesheetOf(csv), sameNameMapping()), OversizedNumberError);
}

TEST(AnalyzeTimesheet, APersonSplitInTwoColumnsReadsAsOne)
{
    // One row without a last name, one without a first: each reads as the part it has.
    const auto tables = timesheetOf("date,client,first,last,hours,billable,rate\n"
                                    "2026-11-02,Acme,Maren,Lind,7,yes,40\n"
                                    "2026-11-02,Acme,Maren,Lind,6,yes,40\n"
                                    "2026-11-03,Acme,Tobin,,2,yes,40\n"
                                    "2026-11-03,Acme,,Ash,1,yes,40\n"
                                    "2026-11-04,Acme,Maren,,0,yes,40\n");
    FieldValues values = without(sameNameMapping(), {"project"});
    // "first+last" joins the two columns with a space, and a row missing one part reads as the
    // part it has.
    values["person"] = "first+last";
    // The rate rules match the joined name too.
    const InvoiceRules rules{.rateRules = {personRule("Maren Lind", "50")}, .rulesReplaceFileRates = true};
    const AnalysisResult result = analyzeTimesheet(tables, values, rules);
    EXPECT_THAT(tableTitled(result, "Hours by person").rows,
        ElementsAre(ElementsAre("Maren Lind", "13.00", "13.00", "100.0%", "650.00"),
            ElementsAre("Tobin", "2.00", "2.00", "100.0%", "80.00"),
            ElementsAre("Ash", "1.00", "1.00", "100.0%", "40.00")));
    // The zero-hours entry names the person as read, "Maren", while the long-day row sums Maren
    // Lind's 7 + 6 = 13 hours on 2026-11-02.
    EXPECT_THAT(tableTitled(result, "Entries to fix").rows,
        ElementsAre(ElementsAre("6", "2026-11-04", "Acme", "Maren", "0", "Zero, negative or unreadable hours"),
            ElementsAre("", "2026-11-02", "", "Maren Lind", "13.00", "More than 12 hours logged in one day")));
}
