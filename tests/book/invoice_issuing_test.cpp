/*
 * Checks prepareInvoices, which turns invoice drafts and entries, together with seller and client
 * details, into invoices ready to issue. Any missing details are gathered for the seller and for
 * each client, and all of them are reported in one MissingDetailsError, so nothing is returned.
 * When everything is present, each draft line becomes an issued line with a unit and a unit price.
 * The VAT category and rate follow the client's tax treatment, and net, tax and total are summed
 * in cents. The entries behind each draft's lines are kept with their source file and row.
 */
#include "book/book_error.h"
#include "book/invoice_issuing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;

namespace {

// The first client's draft has an hours line of 10.50 h at 45 for rows 1 and 2 (47250 cents) and a
// billed-amount line of 120.00 for row 3. The second client's draft has one line for row 4. Each
// row has one entry, with content key "1:c" followed by its row number.
InvoiceDrafts twoDrafts()
{
    InvoiceDrafts drafts;
    drafts.drafts.push_back({.client = "Acme",
        .periodStart = "2026-11-01",
        .periodEnd = "2026-11-30",
        .lines = {{.text = "Web", .rows = {1, 2}, .quantityHundredths = 1050, .amountCents = 47250, .rate = 45},
            {.text = "Licence (billed amounts)", .rows = {3}, .amountCents = 12000, .fromAmount = true}}});
    drafts.drafts.push_back({.client = "Beta",
        .lines = {{.text = "App", .rows = {4}, .quantityHundredths = 100, .amountCents = 3333, .rate = 33.33}}});
    for (const std::int64_t row : {1, 2, 3, 4})
        drafts.entries.push_back({.rowNumber = row,
            .day = CalendarDate{2026, 11, static_cast<int>(row)},
            .person = "Ann",
            .hours = 1,
            .billedHours = 1,
            .value = 10,
            .keys = {.content = "1:c" + std::to_string(row), .anchor = "1:a"}});
    return drafts;
}

// A seller with every detail the missing-details check asks of a seller.
SellerDetails seller()
{
    return {.name = "Anna Berg", .address = "Hafenstrasse 5", .city = "Hamburg", .country = "DE", .vatId = "DE1"};
}

} // namespace

TEST(InvoiceIssuing, NamesEveryMissingDetailPerClientAndIssuesNothing)
{
    // The seller has only a name, the first client uses reverse charge without a vat-id, and the
    // second client has no details at all; all three are reported together.
    IssueInputs inputs{.seller = {.name = "Anna Berg"},
        .clients = {{.name = "Acme", .currency = "EUR", .tax = "reverse-charge"}},
        .issueDate = {2026, 12, 1}};
    EXPECT_THAT([&] { prepareInvoices(twoDrafts(), inputs); },
        testing::ThrowsMessage<MissingDetailsError>(
            testing::StrEq("Nothing was issued: these details are missing.\n"
                           "  seller: address, city, country\n"
                           "  client \"Acme\": billing-name, vat-id, which reverse charge requires\n"
                           "  client \"Beta\": billing-name, currency, tax (or the seller's vat-rate)")));
}

TEST(InvoiceIssuing, VatFollowsEachTaxTreatmentAndTheLinesAddUp)
{
    struct Case {
        const char* tax;
        const char* category;
        const char* rate;
        std::int64_t taxCents;
    };
    // Each tax word maps to a VAT category code and a rate; only the standard treatments produce
    // tax, and it is rounded once on the invoice's net of 592.50.
    const Case cases[] = {
        {"standard:19", "S", "19", 11258}, // 592.50 × 19 % = 112.575, rounded once
        {"standard:7.7", "S", "7.7", 4562}, // 45.6225
        {"reverse-charge", "AE", "0", 0},
        {"exempt:Small business", "E", "0", 0},
        {"outside-scope", "O", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tax);
        InvoiceDrafts drafts = twoDrafts();
        // Dropping the second client's draft leaves one invoice, and that client needs no details.
        drafts.drafts.pop_back();
        const IssueInputs inputs{.seller = seller(),
            .clients = {{.name = "Acme", .billingName = "Acme Ltd", .vatId = "GB1", .currency = "EUR", .tax = c.tax}},
            .issueDate = {2026, 12, 20},
            .sourceFile = "nov.csv"};
        const std::vector<InvoiceToIssue> issued = prepareInvoices(drafts, inputs);
        ASSERT_EQ(issued.size(), 1u);
        const IssuedInvoice& invoice = issued[0].invoice;
        // The net is 47250 + 12000 cents, the sum of the two lines.
        EXPECT_EQ(invoice.netCents, 59250);
        ASSERT_EQ(invoice.vat.size(), 1u);
        EXPECT_EQ(invoice.vat[0].category, c.category);
        EXPECT_EQ(invoice.vat[0].rate, c.rate);
        EXPECT_EQ(invoice.taxCents, c.taxCents);
        EXPECT_EQ(invoice.totalCents, 59250 + c.taxCents);
        // 30 days by default, across the year's end.
        EXPECT_EQ(invoice.dueDate, "2027-01-19");
        // An hours line keeps its quantity in hundredths (10.50 h is 1050) in unit HUR, and its
        // rate 45 becomes 450000 ten-thousandths.
        EXPECT_EQ(invoice.lines[0],
            (IssuedLine{.text = "Web",
                .quantityHundredths = 1050,
                .unit = "HUR",
                .unitPriceTenThousandths = 450000,
                .amountCents = 47250}));
        // A billed-amount line becomes a quantity of 1 (100 hundredths) in unit C62, with its
        // 120.00 amount as the unit price: 1200000 ten-thousandths.
        EXPECT_EQ(invoice.lines[1],
            (IssuedLine{.text = "Licence (billed amounts)",
                .quantityHundredths = 100,
                .unit = "C62",
                .unitPriceTenThousandths = 1200000,
                .amountCents = 12000}));
        // Every entry of the draft's lines is remembered, and no other.
        ASSERT_EQ(issued[0].entries.size(), 3u);
        // Entry 2 comes from row 3 and takes its source file from the inputs; row 4 is not there
        // because its draft was dropped.
        EXPECT_EQ(issued[0].entries[2].contentKey, "1:c3");
        EXPECT_EQ(issued[0].entries[2].sourceFile, "nov.csv");
        EXPECT_EQ(issued[0].entries[2].sourceRow, 3);
    }
}
