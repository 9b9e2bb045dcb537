/*
 * Builds the shared fixture through the SQLite book. It saves the seller and both clients, issues
 * three invoices in a single call, cancels the first, and then reads every stored invoice back in
 * full. details reopens the same book file read-only to return the seller and clients, so
 * issuedInvoices must have run on that path first. toIssue fills each invoice's dates, currency,
 * parties and lines before setVatAndTotals fills the amounts.
 */
#pragma once

// A small book for the import-file tests, made through the book's own interface: two
// clients, one billed in two currencies, a credit note, a name with a comma and a quote,
// and a line of billed amounts.

#include "accounting/import_files.h"
#include "analysis/invoice_period.h"
#include "book/invoice_issuing.h"
#include "book/sqlite_book.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tallyline::sample {

inline InvoiceToIssue toIssue(const ClientDetails& client, const char* date, const char* currency,
    std::vector<IssuedLine> lines, const TaxTreatment& tax)
{
    InvoiceToIssue issue;
    IssuedInvoice& invoice = issue.invoice;
    invoice.issueDate = date;
    // The due date is 14 days after the issue date. The date string must parse, since
    // parseDayKey's result is dereferenced.
    invoice.dueDate = dayKey(daysAfter(*parseDayKey(date), 14));
    invoice.periodStart = "2026-11-01";
    invoice.periodEnd = "2026-11-30";
    invoice.currency = currency;
    invoice.seller = {.name = "Anna Berg"};
    invoice.client = client;
    // Lines are moved in before setVatAndTotals runs, so it sees the invoice's final lines
    // together with the given tax treatment.
    invoice.lines = std::move(lines);
    setVatAndTotals(invoice, tax);
    return issue;
}

inline ClientDetails osterby()
{
    return {.name = "Osterby", .billingName = "Osterby Freight, \"North\"", .city = "Aarhus", .email = "ap@osterby.dk"};
}

inline ClientDetails bolt()
{
    // Unlike the first client, this one sets its own income account and tax name; its postings
    // land in Income:Apps in the hledger report rather than under the seller's income account.
    return {.name = "Bolt",
        .billingName = "Bolt Ltd",
        .country = "GB",
        .incomeAccount = "Income:Apps",
        .taxName = "No VAT",
        .customerNumber = "C-002"};
}

inline SellerDetails seller()
{
    // The number pattern gives the year followed by a sequence padded to three digits, which is
    // the form of the number cancel is given below.
    return {.name = "Anna Berg",
        .numberPattern = "{YYYY}-{SEQ:3}",
        .incomeAccount = "Income:Consulting",
        .receivableAccount = "Assets:Receivable",
        .taxName = "20% (VAT on Income)",
        .itemName = "Consulting",
        .customerNumber = "C-001"};
}

// 2026-001 Osterby EUR, 2026-002 Bolt EUR, 2026-003 Bolt USD, 2026-004 the credit note
// for 2026-001.
inline std::vector<IssuedInvoice> issuedInvoices(const std::filesystem::path& bookFile)
{
    auto book = openSqliteBook(bookFile, BookAccess::change);
    book->saveSeller(seller());
    book->saveClient(osterby());
    book->saveClient(bolt());
    const TaxTreatment standard{.kind = TaxKind::standard, .rate = "19"};
    const TaxTreatment outside{.kind = TaxKind::outsideScope};
    // Quantities are in hundredths, unit prices in ten-thousandths and amounts in cents. The first
    // line is 1250 × 950000, that is 12.50 × 95.00 = 1187.50, stored as 118750, and the licence
    // line is 1 × 1205.00. Support is 1.75 × 80.3333 = 140.583275, given as 14058 cents. The USD
    // line is 3 × 100.00 = 300.00.
    book->issue({toIssue(osterby(), "2026-11-30", "EUR",
                     {{.text = "Freight app, phase 2",
                          .quantityHundredths = 1250,
                          .unitPriceTenThousandths = 950000,
                          .amountCents = 118750},
                         {.text = "=Licence fee",
                             .quantityHundredths = 100,
                             .unit = std::string(unitPieces),
                             .unitPriceTenThousandths = 12050000,
                             .amountCents = 120500}},
                     standard),
                    toIssue(bolt(), "2026-12-03", "EUR",
                        {{.text = "Support",
                            .quantityHundredths = 175,
                            .unitPriceTenThousandths = 803333,
                            .amountCents = 14058}},
                        outside),
                    toIssue(bolt(), "2026-12-03", "USD",
                        {{.text = "App store work",
                            .quantityHundredths = 300,
                            .unitPriceTenThousandths = 1000000,
                            .amountCents = 30000}},
                        outside)},
        {});
    // Cancelling the first invoice adds a credit note to the book, so the read-back list holds
    // four documents.
    book->cancel("2026-001", {.year = 2026, .month = 12, .day = 10});
    std::vector<IssuedInvoice> invoices;
    // Each summary from invoices() is reloaded in full by its number; the lookup is dereferenced,
    // so every listed number must load.
    for (const InvoiceSummary& summary : book->invoices())
        invoices.push_back(*book->invoice(summary.number));
    return invoices;
}

inline AccountingDetails details(const std::filesystem::path& bookFile)
{
    // Read access only: the book must already hold what issuedInvoices saved.
    auto book = openSqliteBook(bookFile, BookAccess::read);
    return {.seller = book->seller(), .clients = book->clients()};
}

} // namespace tallyline::sample
