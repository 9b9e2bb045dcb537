/*
 * Tests suggestColumns and suggestColumn, which offer a better column for a field whose current
 * pick does not fit, or for one left empty, and stay silent when the pick fits. Four export shapes
 * are kept as CSV text. suggestionsFor maps each one automatically, applies a case's overrides,
 * then asks for the suggestions, which are compared in order. The ranking test asks for one field
 * at a time with no mapping and checks which header wins.
 */
#include "analysis/timesheet_tool.h"
#include "export_table.h"
#include "mapping/auto_mapping.h"
#include "mapping/column_suggestion.h"

#include <gtest/gtest.h>

using namespace tallyline;
using namespace tallyline::mapping_test;

namespace {

// A time tracker with start and end clock times, a 1/0 billable flag, an hourly price
// and a price per entry.
constexpr std::string_view fromToExport
    = "Date,From,To,Duration,User,Customer,Project,Activity,Description,Billable,Hourly price,Price\n"
      "2026-11-02,09:00,11:30,2:30,anna,Acme,Web,Design,Homepage,1,95.00,237.50\n"
      "2026-11-02,13:00,14:00,1:00,anna,Acme,Web,Meeting,Call,0,95.00,0.00\n";

// An invoicing export in a European locale: decimal commas, a yes/no employee column and
// the person's name in two columns.
constexpr std::string_view invoicingExport
    = "Date,Client,Project,Task,Notes,Hours,Hours Rounded,Billable?,Invoiced?,First Name,Last Name,Employee?,"
      "Billable Rate,Billable Amount,Cost Rate,Cost Amount,Currency\n"
      "2026-11-02,Acme,Web,Design,,\"2,5\",\"2,5\",Yes,No,Maren,Lind,Yes,\"95,0\",\"237,5\",\"40,0\",\"100,0\",EUR\n"
      "2026-11-03,Acme,Web,Review,,\"0,75\",\"1,0\",No,No,Tobin,Ash,No,\"80,0\",\"0,0\",\"35,0\",\"26,25\",EUR\n";

// A tracker whose only money column is each entry's amount.
constexpr std::string_view amountExport
    = "User,Email,Client,Project,Task,Description,Billable,Start date,Start time,End date,End time,Duration,Tags,"
      "Amount (USD)\n"
      "Maren,m@x.test,Acme,Web,Design,Homepage,Yes,2026-11-02,09:00:00,2026-11-02,10:30:00,01:30:00,,67.50\n"
      "Tobin,t@x.test,Bolt,App,Build,Sprint,No,2026-11-02,10:00:00,2026-11-02,12:00:00,02:00:00,,0.00\n";

// An issue tracker's worklog: accounts with a customer, and billed hours beside hours.
constexpr std::string_view worklogExport
    = "Issue Key,Issue summary,Hours,Work date,Username,Full name,Account Key,Account Name,Account Customer,"
      "Billed Hours,Work Description\n"
      "WEB-1,Homepage,2.5,2026-11-02,maren,Maren Lind,ACME-01,Acme Support,Acme,2.5,Design\n"
      "WEB-2,Review,1,2026-11-03,tobin,Tobin Ash,ACME-01,Acme Support,Acme,0,Review\n";

// Overrides go in after autoMap, so before suggesting, a case can clear a pick, force a wrong one
// or switch an option such as decimal_comma.
std::vector<ColumnSuggestion> suggestionsFor(std::string_view csv, const FieldValues& overrides)
{
    const LoadedTables tables{{"time", tableOf(csv)}};
    FieldValues values = autoMap(timesheetTool, tables, defaultFieldValues(timesheetTool));
    for (const auto& [key, value] : overrides)
        values[key] = value;
    return suggestColumns(timesheetTool, tables, values);
}

} // namespace

TEST(ColumnSuggestion, OffersTheColumnThatFixesEachExportShape)
{
    struct Case {
        const char* name;
        std::string_view csv;
        FieldValues overrides;
        std::vector<ColumnSuggestion> expected;
    };
    // The first case offers client and rate because the automatic picks landed on the end times
    // and the 1/0 flag. Once the overrides correct both, only the fields still unmapped are
    // offered. In the invoicing export, no money column is offered until the decimal-comma option
    // makes the billable amount readable.
    const Case cases[] = {
        {"client on the end times and rate on the 1/0 flag", fromToExport, {},
            {{"client", "customer"}, {"rate", "hourlyprice"}, {"amount", "price"}, {"task", "activity"},
                {"description", "description"}, {"start", "from"}, {"end", "to"}}},
        {"the same once both are fixed: the amount stays on offer", fromToExport,
            {{"client", "customer"}, {"rate", "hourlyprice"}},
            {{"amount", "price"}, {"task", "activity"}, {"description", "description"}, {"start", "from"},
                {"end", "to"}}},
        {"person past the yes/no column; decimal commas fit no other column; empty notes describe nothing",
            invoicingExport, {}, {{"task", "task"}, {"invoiced", "invoiced"}, {"currency", "currency"}}},
        {"the person on the yes/no column finds the first name", invoicingExport, {{"person", "employee"}},
            {{"person", "firstname"}, {"task", "task"}, {"invoiced", "invoiced"}, {"currency", "currency"}}},
        {"with decimal commas the billable amount fits", invoicingExport, {{"decimal_comma", "yes"}},
            {{"amount", "billableamount"}, {"task", "task"}, {"invoiced", "invoiced"}, {"currency", "currency"}}},
        {"an amount column and no rate column", amountExport, {},
            {{"amount", "amountusd"}, {"task", "task"}, {"description", "description"}, {"start", "starttime"},
                {"end", "endtime"}}},
        {"the mapping already fits; the work description is on offer", worklogExport, {},
            {{"description", "workdescription"}}},
        {"an unmapped client finds the account's customer", worklogExport, {{"client", ""}},
            {{"client", "accountcustomer"}, {"description", "workdescription"}}},
        {"billed hours are no billable flag", worklogExport, {{"billable", ""}, {"description", "workdescription"}},
            {}},
        {"the sample needs nothing", timesheetTool.inputs.front().sampleCsv, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Suggestions are compared as an ordered list of field and column, so their order counts.
        EXPECT_EQ(suggestionsFor(c.csv, c.overrides), c.expected);
    }
}

TEST(ColumnSuggestion, RanksExactHeadersThenEarlierWordsThenEarlierColumns)
{
    struct Case {
        const char* name;
        std::string_view csv;
        const char* field;
        std::optional<std::string> expected;
    };
    // Candidates rank by an exact header first, then by how early the field's word comes, then by
    // column order. A column is passed by when its values do not fit or are empty, so "Customer"
    // loses to "Company" when it holds a clock time. A field with no export words gets nothing.
    const Case cases[] = {
        {"an exact header beats an earlier containing one", "Customer name,Company\nAcme,Acme\n", "client", "company"},
        {"an earlier word beats an earlier column", "Company name,Customer name\nAcme,Acme\n", "client",
            "customername"},
        {"the earlier of two equal columns", "Staff A,Staff B\nMaren,Tobin\n", "person", "staffa"},
        {"a header that means something else", "Hourly price,Cost amount,Total\n95,100,237.5\n", "amount", "total"},
        {"values that do not fit", "Customer,Company\n09:00,Acme\n", "client", "company"},
        {"an empty column", "Customer,Company\n,Acme\n", "client", "company"},
        {"clock times are no hours", "Start time,Duration\n09:00,1:30\n", "hours", "duration"},
        {"a field without export words", "Rate\n45\n", "maxday", std::nullopt},
        {"a start time, not its date", "Start date,Start time\n2026-11-02,9:00 AM\n", "start", "starttime"},
        {"an end time among words holding \"to\"", "Customer,To\nAcme,17:30\n", "end", "to"},
        {"an end date with times", "Finish\n2026-11-02 17:30\n", "end", "finish"},
        {"invoice numbers", "Invoice ID\nINV-0412\n", "invoiced", "invoiceid"},
        {"an exported flag", "Exported\nNo\n", "invoiced", "exported"},
        {"the currency", "Currency\nEUR\n", "currency", "currency"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty mapping means the field has no column yet, so the best candidate is returned
        // whenever one fits.
        EXPECT_EQ(suggestColumn(tableOf(c.csv), {}, c.field), c.expected);
    }
}

TEST(ColumnSuggestion, KeepsAColumnThatFits)
{
    const LoadedTable table = tableOf("Client,Customer\nAcme,Bolt\n");
    // A current pick that fits gives no suggestion. Once the pick is cleared, the exact header
    // "Client" beats "Customer".
    EXPECT_EQ(suggestColumn(table, {{"client", "client"}}, "client"), std::nullopt);
    EXPECT_EQ(suggestColumn(table, {{"client", ""}}, "client"), "client");
}
