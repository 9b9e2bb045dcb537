// Invoice drafts: what shares a line, what a line holds, and what stays off a draft.

#include "../analysis/timesheet_test_support.h"
#include "invoice/invoice_draft.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using namespace tallyline::timesheet_test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// "client: text | quantity | unit price | amount | rows" per line, drafts in order.
std::vector<std::string> linesOf(const InvoiceDrafts& drafts)
{
    // Drafts are walked in order and lines within each, so ElementsAre checks order as well as
    // content; a line with no rows ends in an empty field.
    std::vector<std::string> out;
    for (const InvoiceDraft& draft : drafts.drafts) {
        for (const InvoiceLine& line : draft.lines) {
            std::string rows;
            for (const std::int64_t row : line.rows)
                rows += (rows.empty() ? "" : ",") + std::to_string(row);
            out.push_back(draft.client + ": " + line.text + " | " + line.quantity + " | " + line.unitPrice + " | "
                + line.amount + " | " + rows);
        }
    }
    return out;
}

// Adds the task and description fields, each read from the column of the same name; without them a
// line's task stays empty and entry lines fall back to project and date.
FieldValues withTaskAndDescription()
{
    FieldValues values = sameNameMapping();
    values["task"] = "task";
    values["description"] = "description";
    return values;
}

// Rules that set only the rounding, with no rate rules and the file's own rates left in force.
InvoiceRules roundedBy(const Rounding& rounding)
{
    return {.rateRules = {}, .rulesReplaceFileRates = false, .rounding = rounding};
}

// Rows 2 to 6: Acme's four entries come to 1.5 + 2 + 0.5 + 1 = 5 hours at 60, 300.00; Bolt's
// single entry is 3 hours at 80, 240.00.
constexpr std::string_view twoDays = "date,client,project,task,description,person,hours,billable,rate\n"
                                     "2026-11-02,Acme,Web,Design,Home page,Ann,1.5,yes,60\n"
                                     "2026-11-02,Acme,Web,Build,Checkout,Ben,2,yes,60\n"
                                     "2026-11-03,Acme,Web,Design,Menu,Ann,0.5,yes,60\n"
                                     "2026-11-03,Acme,App,Build,Login,Ben,1,yes,60\n"
                                     "2026-11-03,Bolt,Shop,Build,Cart,Ann,3,yes,80\n";

} // namespace

TEST(InvoiceDraft, EachGroupingSharesLinesByWhatItNames)
{
    struct Case {
        LineGrouping grouping;
        std::vector<std::string> lines;
    };
    // Each grouping splits the same hours differently: by project, Acme Web is rows 2, 3 and 4,
    // 1.5 + 2 + 0.5 = 4.00 hours and 240.00; by day it is 3.50 hours on 2026-11-02 and 0.50 on
    // 2026-11-03. Entry lines take the description as their text.
    const Case cases[] = {
        {LineGrouping::project,
            {"Acme: Web | 4.00 | 60.00 | 240.00 | 2,3,4", "Acme: App | 1.00 | 60.00 | 60.00 | 5",
                "Bolt: Shop | 3.00 | 80.00 | 240.00 | 6"}},
        {LineGrouping::projectTask,
            {"Acme: Web, Design | 2.00 | 60.00 | 120.00 | 2,4", "Acme: Web, Build | 2.00 | 60.00 | 120.00 | 3",
                "Acme: App, Build | 1.00 | 60.00 | 60.00 | 5", "Bolt: Shop, Build | 3.00 | 80.00 | 240.00 | 6"}},
        {LineGrouping::person,
            {"Acme: Web, Ann | 2.00 | 60.00 | 120.00 | 2,4", "Acme: Web, Ben | 2.00 | 60.00 | 120.00 | 3",
                "Acme: App, Ben | 1.00 | 60.00 | 60.00 | 5", "Bolt: Shop, Ann | 3.00 | 80.00 | 240.00 | 6"}},
        {LineGrouping::day,
            {"Acme: Web, 2026-11-02 | 3.50 | 60.00 | 210.00 | 2,3", "Acme: Web, 2026-11-03 | 0.50 | 60.00 | 30.00 | 4",
                "Acme: App, 2026-11-03 | 1.00 | 60.00 | 60.00 | 5",
                "Bolt: Shop, 2026-11-03 | 3.00 | 80.00 | 240.00 | 6"}},
        {LineGrouping::entry,
            {"Acme: Home page | 1.50 | 60.00 | 90.00 | 2", "Acme: Checkout | 2.00 | 60.00 | 120.00 | 3",
                "Acme: Menu | 0.50 | 60.00 | 30.00 | 4", "Acme: Login | 1.00 | 60.00 | 60.00 | 5",
                "Bolt: Cart | 3.00 | 80.00 | 240.00 | 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lineGroupingName(c.grouping)));
        const InvoiceDrafts drafts = draftInvoices(timesheetOf(twoDays), withTaskAndDescription(), {}, c.grouping);
        EXPECT_THAT(linesOf(drafts), ElementsAreArray(c.lines));
        // Asserted before indexing drafts[1]: one draft per client, Acme before Bolt, and each
        // subtotal is the same whatever the grouping.
        ASSERT_EQ(drafts.drafts.size(), 2u);
        EXPECT_EQ(drafts.drafts[0].subtotal, "300.00");
        EXPECT_EQ(drafts.drafts[1].subtotal, "240.00");
    }
}

TEST(InvoiceDraft, GroupingFieldsAndPeriodFollowTheEntries)
{
    const InvoiceDrafts drafts = draftInvoices(timesheetOf(twoDays), withTaskAndDescription(), {}, LineGrouping::entry);
    const InvoiceDraft& acme = drafts.drafts[0];
    // quantityHundredths and amountCents hold the shown quantity and amount as integers, 1.50 as
    // 150 and 90.00 as 9000.
    EXPECT_EQ(acme.lines[0],
        (InvoiceLine{.text = "Home page",
            .project = "Web",
            .task = "Design",
            .person = "Ann",
            .date = "2026-11-02",
            .quantity = "1.50",
            .unitPrice = "60.00",
            .amount = "90.00",
            .rows = {2},
            .quantityHundredths = 150,
            .amountCents = 9000,
            .rate = 60}));
    // With no period chosen, a draft's period runs from its earliest entry's date to its latest.
    EXPECT_EQ(acme.periodStart, "2026-11-02");
    EXPECT_EQ(acme.periodEnd, "2026-11-03");
    // Without a description column, one line per entry reads as a line per day does.
    const InvoiceDrafts plain = draftInvoices(timesheetOf(twoDays), sameNameMapping(), {}, LineGrouping::entry);
    EXPECT_EQ(plain.drafts[0].lines[0].text, "Web, 2026-11-02");
    EXPECT_EQ(plain.drafts[0].lines[0].task, "");
}

TEST(InvoiceDraft, DifferentRatesAndBilledAmountsNeverShareALine)
{
    // Rows 2 and 4 share the rate 45 and make one line of 3.25 hours, 146.25; row 3 at 40 gets its
    // own; rows 5 and 6 carry billed amounts, so they form a line with no unit price worth 30.10 +
    // 19.90 = 50.00, despite row 5's rate; row 7 is not billable and appears nowhere.
    const std::string csv = "client,project,hours,billable,rate,amount\n"
                            "Acme,Web,2,yes,45,\n"
                            "Acme,Web,1,yes,40,\n"
                            "Acme,Web,1.25,yes,45,\n"
                            "Acme,Web,0.5,yes,45,30.10\n"
                            "Acme,Web,0.5,yes,,19.90\n"
                            "Acme,Web,1,no,45,99\n";
    FieldValues values = sameNameMapping();
    values["amount"] = "amount";
    const InvoiceDrafts drafts = draftInvoices(timesheetOf(csv), values, {}, LineGrouping::project);
    // When a project's hours split over more than one line, each line's text names its rate; a
    // project on a single line, like Bolt's Shop above, has none.
    EXPECT_THAT(linesOf(drafts),
        ElementsAre("Acme: Web at 45.00 per hour | 3.25 | 45.00 | 146.25 | 2,4",
            "Acme: Web at 40.00 per hour | 1.00 | 40.00 | 40.00 | 3",
            "Acme: Web (billed amounts) | 1.00 |  | 50.00 | 5,6"));
    // 146.25 + 40.00 + 50.00 = 236.25, equal to the analysis value, so no difference is reported.
    EXPECT_EQ(drafts.drafts[0].subtotal, "236.25");
    EXPECT_EQ(drafts.drafts[0].differenceFromAnalysis, std::nullopt);
}

TEST(InvoiceDraft, LinesAddUpWhereShownQuantitiesDoNot)
{
    // Six 1-minute entries at 100 per hour are worth 10.00, while six lines of 0.02
    // hours each show 2.00: the draft keeps lines that check and says by how much its
    // subtotal is off.
    const std::string csv = "client,project,hours,rate\n"
                            "Acme,Web,0:01,100\nAcme,Web,0:01,100\nAcme,Web,0:01,100\n"
                            "Acme,Web,0:01,100\nAcme,Web,0:01,100\nAcme,Web,0:01,100\n";
    struct Case {
        LineGrouping grouping;
        std::size_t lines;
        std::string quantity;
        std::string amount;
        std::string subtotal;
        std::optional<std::string> difference;
    };
    // By project, six minutes make 0.10 hours and 10.00. By entry, each minute shows as 0.02 hours
    // and is priced as shown, 0.02 × 100 = 2.00 instead of about 1.67, so six lines make 12.00 and
    // the difference is 12.00 − 10.00 = +2.00.
    const Case cases[] = {
        {LineGrouping::project, 1, "0.10", "10.00", "10.00", std::nullopt},
        {LineGrouping::entry, 6, "0.02", "2.00", "12.00", "+2.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lineGroupingName(c.grouping)));
        const InvoiceDraft draft = draftInvoices(timesheetOf(csv), sameNameMapping(), {}, c.grouping).drafts.at(0);
        ASSERT_EQ(draft.lines.size(), c.lines);
        EXPECT_EQ(draft.lines[0].quantity, c.quantity);
        EXPECT_EQ(draft.lines[0].amount, c.amount);
        EXPECT_EQ(draft.subtotal, c.subtotal);
        EXPECT_EQ(draft.analysisValue, "10.00");
        EXPECT_EQ(draft.differenceFromAnalysis, c.difference);
    }
}

TEST(InvoiceDraft, RoundedHoursAreTheQuantities)
{
    // Ann works 0:20 twice and 0:05 on one day at 60, once more the next day.
    const std::string csv = "date,client,project,person,hours,rate\n"
                            "2026-11-02,Acme,Web,Ann,0:20,60\n"
                            "2026-11-02,Acme,Web,Ann,0:20,60\n"
                            "2026-11-02,Acme,Web,Ann,0:05,60\n"
                            "2026-11-03,Acme,Web,Ann,0:20,60\n";
    struct Case {
        const char* name;
        Rounding rounding;
        LineGrouping grouping;
        std::vector<std::string> lines;
    };
    // Each entry rounded up: 30 + 30 + 15 + 30 = 105 minutes, 1.75 hours. Each day rounded up: 45
    // minutes on 2026-11-02 and 20, taken to 30, on 2026-11-03 make 75 minutes, 1.25 hours. To the
    // nearest 30 minutes, 45 goes to 60 and 20 to 30.
    const Case cases[] = {
        {"each entry up to 15 minutes", roundingOf(15, RoundingDirection::up), LineGrouping::project,
            {"Acme: Web | 1.75 | 60.00 | 105.00 | 2,3,4,5"}},
        {"each day's total up to 15 minutes", roundingOf(15, RoundingDirection::up, RoundingUnit::day),
            LineGrouping::project, {"Acme: Web | 1.25 | 60.00 | 75.00 | 2,3,4,5"}},
        {"each day's total to the nearest 30 minutes, by day",
            roundingOf(30, RoundingDirection::nearest, RoundingUnit::day), LineGrouping::day,
            {"Acme: Web, 2026-11-02 | 1.00 | 60.00 | 60.00 | 2,3,4",
                "Acme: Web, 2026-11-03 | 0.50 | 60.00 | 30.00 | 5"}},
        // A rounded day's total is what is billed, so it is the finest line there is.
        {"each day's total, a line per entry", roundingOf(15, RoundingDirection::up, RoundingUnit::day),
            LineGrouping::entry,
            {"Acme: Web, 2026-11-02 | 0.75 | 60.00 | 45.00 | 2,3,4",
                "Acme: Web, 2026-11-03 | 0.50 | 60.00 | 30.00 | 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InvoiceDrafts drafts
            = draftInvoices(timesheetOf(csv), sameNameMapping(), roundedBy(c.rounding), c.grouping);
        EXPECT_THAT(linesOf(drafts), ElementsAreArray(c.lines));
        // The analysis rounds the same way, so each draft matches its analysis value.
        EXPECT_EQ(drafts.drafts[0].differenceFromAnalysis, std::nullopt);
    }
}

TEST(InvoiceDraft, RateRulesPriceTheLines)
{
    const std::string csv = "client,project,person,hours,rate\n"
                            "Acme,Web,Ann,1,\n"
                            "Acme,Web,Ben,1,\n"
                            "Acme,Web,Ben,1,70\n";
    struct Case {
        const char* name;
        InvoiceRules rules;
        std::vector<std::string> lines;
    };
    // In the first case the client rule fills only rows 2 and 3, leaving row 4 at its own 70. In
    // the second the rules replace the file's rates: Ben's person-on-project rule wins over the
    // client rule for rows 3 and 4, 2 × 90 = 180.00, while Ann keeps the client's 50.
    const Case cases[] = {
        {"a client rule where the file has no rate",
            {.rateRules = {clientRule("Acme", "50")}, .rulesReplaceFileRates = false, .rounding = {}},
            {"Acme: Web at 50.00 per hour | 2.00 | 50.00 | 100.00 | 2,3",
                "Acme: Web at 70.00 per hour | 1.00 | 70.00 | 70.00 | 4"}},
        {"a person-on-project rule that replaces the file's rates",
            {.rateRules = {clientRule("Acme", "50"), personProjectRule("Acme", "Web", "Ben", "90")},
                .rulesReplaceFileRates = true,
                .rounding = {}},
            {"Acme: Web at 50.00 per hour | 1.00 | 50.00 | 50.00 | 2",
                "Acme: Web at 90.00 per hour | 2.00 | 90.00 | 180.00 | 3,4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(linesOf(draftInvoices(timesheetOf(csv), sameNameMapping(), c.rules, LineGrouping::project)),
            ElementsAreArray(c.lines));
    }
}

TEST(InvoiceDraft, SaysWhatIsNotOnIt)
{
    const std::string csv = "client,project,hours,billable,rate\n"
                            "Acme,Web,1,yes,50\n"
                            "Acme,Web,1.25,yes,\n" // no rate: off Acme's draft
                            "Acme,Web,2,no,\n" // not billable: nowhere
                            ",Support,0.5,yes,40\n" // no client: on no draft
                            ",Support,1,yes,\n"
                            "Bolt,App,3,yes,\n" // a client with nothing to bill still gets its draft
                            "Acme,Web,0,yes,50\n"; // hours that do not count
    // Row 8's zero hours add nothing and are not counted among Acme's entries without a rate,
    // which hold only row 3.
    const InvoiceDrafts drafts = draftInvoices(timesheetOf(csv), sameNameMapping(), {}, LineGrouping::project);
    ASSERT_EQ(drafts.drafts.size(), 2u);
    EXPECT_EQ(drafts.drafts[0].withoutRate, (EntryCount{.entries = 1, .hours = "1.25"}));
    EXPECT_EQ(drafts.drafts[0].subtotal, "50.00");
    // A draft with no lines has a 0.00 subtotal and an empty period start.
    EXPECT_TRUE(drafts.drafts[1].lines.empty());
    EXPECT_EQ(drafts.drafts[1].subtotal, "0.00");
    EXPECT_EQ(drafts.drafts[1].periodStart, "");
    EXPECT_EQ(drafts.drafts[1].withoutRate, (EntryCount{.entries = 1, .hours = "3.00"}));
    // Both client-less rows count in entries and hours, 0.5 + 1 = 1.50, but only row 5 has a rate,
    // so the value is 0.5 × 40 = 20.00.
    EXPECT_EQ(drafts.withoutClient, (TimeWithoutClient{.count = {.entries = 2, .hours = "1.50"}, .value = "20.00"}));
}

TEST(InvoiceDraft, GroupingNamesReadBack)
{
    // Each grouping's name turns back into the same grouping.
    for (const LineGrouping grouping : lineGroupings)
        EXPECT_EQ(lineGroupingNamed(lineGroupingName(grouping)), grouping);
    // "client" names no grouping, so the lookup gives nullopt instead of a default.
    EXPECT_EQ(lineGroupingNamed("client"), std::nullopt);
}

TEST(InvoiceDraft, BillsEachHourOnceInTheChosenPeriodAndCurrency)
{
    // The "no" in Bolt's invoiced cell does not mark it billed, so row 6 is drafted.
    const std::string csv = "date,client,project,hours,billable,rate,invoiced,currency\n"
                            "2026-10-31,Acme,Web,4,yes,50,,EUR\n" // before the period
                            "2026-11-02,Acme,Web,1,yes,50,,EUR\n"
                            "2026-11-03,Acme,Web,2,yes,50,INV-0412,EUR\n" // billed before
                            "2026-11-04,Acme,Web,1.5,yes,60,,Dollar - USD\n"
                            "2026-11-05,Bolt,App,3,yes,80,no,EUR\n";
    FieldValues values = sameNameMapping();
    values["invoiced"] = "invoiced";
    // Only entries dated in November 2026 are drafted, and each draft's period is the month itself
    // rather than the span of its entries.
    const TimeOptions november{.period = monthPeriod(2026, 11)};

    // Without a currency column the USD entry lands on Acme's draft beside the EUR one, 50.00 +
    // 90.00 = 140.00, and the draft's currency stays empty.
    const InvoiceDrafts oneCurrency = draftInvoices(timesheetOf(csv), values, {}, LineGrouping::project, november);
    EXPECT_THAT(linesOf(oneCurrency),
        ElementsAre("Acme: Web at 50.00 per hour | 1.00 | 50.00 | 50.00 | 3",
            "Acme: Web at 60.00 per hour | 1.50 | 60.00 | 90.00 | 5", "Bolt: App | 3.00 | 80.00 | 240.00 | 6"));
    ASSERT_EQ(oneCurrency.drafts.size(), 2u);
    EXPECT_EQ(oneCurrency.drafts[0].subtotal, "140.00");
    EXPECT_EQ(oneCurrency.drafts[0].periodStart, "2026-11-01");
    EXPECT_EQ(oneCurrency.drafts[0].periodEnd, "2026-11-30");
    EXPECT_EQ(oneCurrency.drafts[0].currency, "");

    values["currency"] = "currency";
    // Mapping the currency splits Acme into one draft per currency, titled with the code taken
    // from cells such as "Dollar - USD"; each draft's analysis value counts only its own currency.
    const InvoiceDrafts byCurrency = draftInvoices(timesheetOf(csv), values, {}, LineGrouping::project, november);
    ASSERT_EQ(byCurrency.drafts.size(), 3u);
    EXPECT_EQ(draftTitle(byCurrency.drafts[0]), "Acme \u00B7 EUR");
    EXPECT_EQ(byCurrency.drafts[0].subtotal, "50.00");
    EXPECT_EQ(byCurrency.drafts[0].differenceFromAnalysis, std::nullopt);
    EXPECT_EQ(draftTitle(byCurrency.drafts[1]), "Acme \u00B7 USD");
    EXPECT_EQ(byCurrency.drafts[1].subtotal, "90.00");
    EXPECT_EQ(byCurrency.drafts[1].analysisValue, "90.00");
    EXPECT_EQ(draftTitle(byCurrency.drafts[2]), "Bolt \u00B7 EUR");
}
