// The drafts as CSV lines for invoicing tools and as printable pages, compared whole.

#include "../analysis/timesheet_test_support.h"
#include "export/csv_export.h"
#include "invoice/invoice_amounts.h"
#include "invoice/invoice_exports.h"

#include <gtest/gtest.h>

using namespace tallyline;
using namespace tallyline::timesheet_test;

namespace {

// Two clients, a project at two rates, a name that looks like a formula, a no-rate entry
// and time without a client.
constexpr std::string_view smallTimesheet = "date,client,project,person,hours,billable,rate\n"
                                            "2026-11-02,Acme & Sons,Web,Ann,1.5,yes,60\n"
                                            "2026-11-03,Acme & Sons,Web,Ben,2,yes,50\n"
                                            "2026-11-04,Acme & Sons,\"=Ads, print\",Ann,1,yes,60\n"
                                            "2026-11-04,Acme & Sons,Web,Ann,0.5,yes,\n"
                                            "2026-11-05,Bolt,App,Ben,3,yes,80\n"
                                            "2026-11-06,,Support,Ben,1,yes,40\n";

// Project grouping and default rules, shared by the CSV and page tests below.
InvoiceDrafts smallDrafts()
{
    return draftInvoices(timesheetOf(smallTimesheet), sameNameMapping(), {}, LineGrouping::project);
}

} // namespace

// Only lines are exported: row 5, with no rate, and the client-less row 7 leave none; Task, Person
// and Date stay empty under project grouping, and the comma in "=Ads, print" forces quotes around
// the apostrophe-led cell.
TEST(InvoiceExports, LinesCsv)
{
    // The client and period repeat on every line; a cell that starts like a formula gets
    // an apostrophe, as in the table export.
    EXPECT_EQ(tableToCsv(invoiceLinesTable(smallDrafts())),
        "Client,Period start,Period end,Line,Project,Task,Person,Date,Quantity,Unit price,Amount\r\n"
        "Acme & Sons,2026-11-02,2026-11-04,Web at 60.00 per hour,Web,,,,1.50,60.00,90.00\r\n"
        "Acme & Sons,2026-11-02,2026-11-04,Web at 50.00 per hour,Web,,,,2.00,50.00,100.00\r\n"
        "Acme & Sons,2026-11-02,2026-11-04,\"'=Ads, print\",\"'=Ads, print\",,,,1.00,60.00,60.00\r\n"
        "Bolt,2026-11-05,2026-11-05,App,App,,,,3.00,80.00,240.00\r\n");
}

TEST(InvoiceExports, LinesCsvWritesPlainNumbersWithTheRatesDecimals)
{
    // Thousands get no separator and a rate keeps its four decimals, so that every line's
    // quantity × unit price is its amount; the pages still show the rounded rate.
    const InvoiceDrafts drafts = draftInvoices(timesheetOf("date,client,project,person,hours,billable,rate\n"
                                                           "2026-11-07,Cedar,Audit,Ann,12.5,yes,1234.5678\n"
                                                           "2026-11-08,Cedar,Tax,Ann,30,yes,45\n"),
        sameNameMapping(), {}, LineGrouping::project);
    // 12.5 × 1234.5678 = 15432.0975, which rounds to the 15432.10 written; a whole rate such as 45
    // still gets two decimals.
    EXPECT_EQ(tableToCsv(invoiceLinesTable(drafts)),
        "Client,Period start,Period end,Line,Project,Task,Person,Date,Quantity,Unit price,Amount\r\n"
        "Cedar,2026-11-07,2026-11-08,Audit,Audit,,,,12.50,1234.5678,15432.10\r\n"
        "Cedar,2026-11-07,2026-11-08,Tax,Tax,,,,30.00,45.00,1350.00\r\n");
    // The draft's own text fields keep a thousands separator and the rate rounded to cents, as the
    // printed pages show them.
    EXPECT_EQ(drafts.drafts[0].lines[0].unitPrice, "1,234.57");
    EXPECT_EQ(drafts.drafts[0].lines[0].amount, "15,432.10");
}

TEST(InvoiceExports, PlainAmountsAndUnitPrices)
{
    struct Case {
        std::int64_t value;
        const char* cents;
        const char* unitPrice;
    };
    // The same integer read two ways: plainCentsText as hundredths, plainUnitPriceText as
    // ten-thousandths with trailing zeros dropped past the second decimal, so 600000 gives 6000.00
    // and 60.00, and 12345670 gives 123456.70 and 1234.567; the minus sign stays for values below
    // one, -5 giving -0.05 and -0.0005.
    const Case cases[] = {
        {0, "0.00", "0.00"},
        {5, "0.05", "0.0005"},
        {-5, "-0.05", "-0.0005"},
        {600000, "6000.00", "60.00"},
        {12345670, "123456.70", "1234.567"},
        {-121550, "-1215.50", "-12.155"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(plainCentsText(c.value), c.cents);
        EXPECT_EQ(plainUnitPriceText(c.value), c.unitPrice);
    }
}

TEST(InvoiceExports, PrintablePages)
{
    // The style sheet is compared as fixed text; its section+section rule starts each draft after
    // the first on a new printed page.
    const std::string head = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Invoice drafts</title><style>"
                             "body{font:13px/1.45 system-ui,Segoe UI,sans-serif;color:#101828;margin:28px}"
                             "section+section{break-before:page;page-break-before:always}"
                             "h1{font-size:22px;margin:0 0 4px}h2{font-size:17px;margin:0 0 2px}"
                             "table{border-collapse:collapse;width:100%;margin:14px 0 8px}"
                             "th,td{border-bottom:1px solid #eaecf0;padding:5px 6px;text-align:left;vertical-align:top}"
                             "th{background:#f9fafb}.n{text-align:right;white-space:nowrap}"
                             "tfoot td{font-weight:700;border-bottom:0}tr{break-inside:avoid}small,.note{color:#475467}"
                             "@media print{body{margin:0}@page{margin:15mm}}</style></head><body>";
    const std::string columns = "<table><thead><tr><th>Description</th><th class=\"n\">Hours</th>"
                                "<th class=\"n\">Unit price</th><th class=\"n\">Amount</th></tr></thead><tbody>";
    // The client name is HTML-escaped, while "=Ads, print" gets no apostrophe here, that prefix
    // belonging to the CSV; 90 + 100 + 60 = 250.00, and the no-rate entry goes in a note under the
    // table.
    const std::string acme = "<section><h1>Invoice draft</h1><h2>Acme &amp; Sons</h2>"
                             "<small>Period: 2026-11-02 to 2026-11-04</small>"
        + columns
        + "<tr><td>Web at 60.00 per hour</td><td class=\"n\">1.50</td><td class=\"n\">60.00</td>"
          "<td class=\"n\">90.00</td></tr>"
          "<tr><td>Web at 50.00 per hour</td><td class=\"n\">2.00</td><td class=\"n\">50.00</td>"
          "<td class=\"n\">100.00</td></tr>"
          "<tr><td>=Ads, print</td><td class=\"n\">1.00</td><td class=\"n\">60.00</td><td class=\"n\">60.00</td></tr>"
          "</tbody><tfoot><tr><td colspan=\"3\">Subtotal</td><td class=\"n\">250.00</td></tr></tfoot></table>"
          "<p class=\"note\">Not on this draft: 1 billable entry without a rate (0.50 hours).</p>"
          "<p><b>Draft: check before sending.</b></p></section>";
    // Time without a client is on no client's page; it closes the last one.
    const std::string bolt
        = "<section><h1>Invoice draft</h1><h2>Bolt</h2><small>Period: 2026-11-05 to 2026-11-05</small>" + columns
        + "<tr><td>App</td><td class=\"n\">3.00</td><td class=\"n\">80.00</td><td class=\"n\">240.00</td></tr>"
          "</tbody><tfoot><tr><td colspan=\"3\">Subtotal</td><td class=\"n\">240.00</td></tr></tfoot></table>"
          "<p><b>Draft: check before sending.</b></p>"
          "<p class=\"note\">On no draft: 1 billable entry without a client (1.00 hours, worth 40.00).</p></section>";
    // Acme's page, then Bolt's, between the single head and the closing tags.
    EXPECT_EQ(buildInvoicePages(smallDrafts()), head + acme + bolt + "</body></html>");
}
