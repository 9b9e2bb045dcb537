/*
 * Builds issued invoices for the document tests, all from the same Hamburg seller to a Berlin
 * client. They differ only in their one VAT line, the client's tax text, and, for reverse charge
 * and outside scope, the client's country. Totals are derived from fixed line amounts: net plus
 * the VAT line's tax. withProfile adds an e-invoicing profile to any sample.
 */
#pragma once

// Issued invoices as the book stores them, one per tax treatment and profile, for the
// documents' tests.

#include "book/issued_invoice.h"

namespace tallyline::samples {

// The one seller of every sample. It has both an IBAN and a BIC, which the payment-code tests
// expect in the code.
inline SellerDetails seller()
{
    return {.name = "Anna Berg Consulting",
        .address = "Hafenstrasse 5",
        .postcode = "20457",
        .city = "Hamburg",
        .country = "DE",
        .vatId = "DE123456789",
        .email = "anna@example.com",
        .phone = "+49 40 123456",
        .iban = "DE89370400440532013000",
        .bic = "COBADEFFXXX",
        .paymentDays = "14",
        .numberPattern = "{YYYY}-{SEQ:3}",
        .vatRate = "19",
        .note = "Thank you for your business.",
        .electronicAddress = "EM:anna@example.com"};
}

// `tax` is stored as given; the samples pass forms such as "standard:19", "exempt:<reason>" and
// "reverse-charge".
inline ClientDetails client(std::string tax)
{
    return {.name = "Acme",
        .billingName = "Acme GmbH",
        .address = "Marktplatz 1",
        .postcode = "10115",
        .city = "Berlin",
        .country = "DE",
        .vatId = "DE987654321",
        .buyerReference = "04011000-12345-03",
        .email = "billing@acme.example",
        .language = "en",
        .currency = "EUR",
        .tax = std::move(tax),
        .electronicAddress = "0088:4000001000005"};
}

// 12.5 hours at 85.50 and a fixed 200.00, taxed as `vat` says.
inline IssuedInvoice invoice(const VatLine& vat, std::string tax)
{
    // 1250 hundredths of an hour at 855000 ten-thousandths is 12.50 × 85.50 = 1068.75 (106875
    // cents). One unit at 200.00 adds 20000 cents, for a net of 126875.
    IssuedInvoice invoice{.number = "2026-007",
        .issueDate = "2026-12-01",
        .dueDate = "2026-12-15",
        .periodStart = "2026-11-01",
        .periodEnd = "2026-11-30",
        .currency = "EUR",
        .seller = seller(),
        .client = client(std::move(tax)),
        .lines = {{.text = "Web <design> & build",
                      .quantityHundredths = 1250,
                      .unitPriceTenThousandths = 855000,
                      .amountCents = 106875},
            {.text = "Hosting",
                .quantityHundredths = 100,
                .unit = "C62",
                .unitPriceTenThousandths = 2000000,
                .amountCents = 20000}},
        .vat = {vat}};
    // Overrides any taxable amount the caller's VAT line carried, so every sample taxes the whole
    // net.
    invoice.vat.front().taxableCents = 126875;
    invoice.netCents = 126875;
    invoice.taxCents = invoice.vat.front().taxCents;
    // For the standard sample this is 126875 + 24106 = 150981 cents.
    invoice.totalCents = invoice.netCents + invoice.taxCents;
    return invoice;
}

inline IssuedInvoice standard()
{
    // 19% of 1268.75 is 241.0625, kept as 24106 cents.
    return invoice({.category = "S", .rate = "19", .taxCents = 24106}, "standard:19");
}

inline IssuedInvoice reverseCharge()
{
    // Only the client moves to France with a French VAT id; the seller stays German.
    IssuedInvoice reverse = invoice({.category = "AE", .rate = "0"}, "reverse-charge");
    reverse.client.country = "FR";
    reverse.client.vatId = "FR12345678901";
    return reverse;
}

inline IssuedInvoice exempt()
{
    return invoice({.category = "E", .rate = "0", .exemptionReason = "Small business, section 19 UStG"},
        "exempt:Small business, section 19 UStG");
}

inline IssuedInvoice outsideScope()
{
    IssuedInvoice outside = invoice({.category = "O", .rate = "0"}, "outside-scope");
    outside.client.country = "US";
    return outside;
}

// Takes the invoice by value and returns the changed copy, so the caller's sample is left as it
// was.
inline IssuedInvoice withProfile(IssuedInvoice invoice, std::string profile)
{
    invoice.client.eInvoiceProfile = std::move(profile);
    return invoice;
}

} // namespace tallyline::samples
