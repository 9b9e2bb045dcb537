/*
 * Checks the SEPA payment-code text made from an issued invoice, and the cases where no code is
 * made at all. The text has fixed header lines, then the BIC, payee name, IBAN, amount and invoice
 * number. The payee name is flattened to one line and cut at 70 characters.
 */
#include "documents/payment_code.h"
#include "sample_invoices.h"

#include <gtest/gtest.h>

using namespace tallyline;

TEST(SepaPaymentCode, CarriesThePayeeIbanAmountAndNumberOneItemALine)
{
    // The standard total is 126875 + 24106 = 150981 cents, which is written as EUR1509.81.
    EXPECT_EQ(sepaPaymentCodeText(samples::standard()),
        "BCD\n002\n1\nSCT\nCOBADEFFXXX\nAnna Berg Consulting\nDE89370400440532013000\nEUR1509.81\n\n\n2026-007");

    IssuedInvoice small = samples::exempt();
    // Five cents gives EUR0.05, and a cleared BIC leaves its line empty. The line break in the
    // name becomes a space, and the name is cut to 70 characters: 18 of text plus 52 x.
    small.totalCents = 5;
    small.seller.bic.clear();
    small.seller.name = "Name\nwith a break " + std::string(80, 'x');
    EXPECT_EQ(sepaPaymentCodeText(small),
        "BCD\n002\n1\nSCT\n\nName with a break " + std::string(52, 'x')
            + "\nDE89370400440532013000\nEUR0.05\n\n\n2026-007");
    // 70 characters of a name in a script of several bytes a character, cut between them.
    IssuedInvoice arabic = samples::standard();
    std::string name;
    for (int i = 0; i < 71; ++i)
        name += "\u0645";
    arabic.seller.name = name;
    // Offset 26 follows the four header lines (14 bytes) and the BIC line (12 bytes). 140 bytes
    // are 70 two-byte characters, so the 71st character is dropped whole.
    EXPECT_EQ(sepaPaymentCodeText(arabic)->find(name.substr(0, 140) + "\n"), std::size_t(26));
}

TEST(SepaPaymentCode, IsMadeOnlyForAnInvoiceInEurosToBePaidToAnIban)
{
    struct Case {
        const char* name;
        IssuedInvoice invoice;
    };
    IssuedInvoice dollars = samples::standard();
    dollars.currency = "USD";
    IssuedInvoice noIban = samples::standard();
    noIban.seller.iban.clear();
    IssuedInvoice nothingToPay = samples::standard();
    nothingToPay.totalCents = 0;
    IssuedInvoice tooLarge = samples::standard();
    tooLarge.totalCents = 100000000000;
    const Case cases[] = {
        {"in dollars", dollars},
        {"without an IBAN", noIban},
        {"with nothing to pay", nothingToPay},
        {"above what the code carries", tooLarge},
        {"a credit note", creditNoteFor(samples::standard(), "2026-12-20")},
    };
    // Every such invoice gives std::nullopt rather than a code with empty fields.
    for (const Case& c : cases)
        EXPECT_EQ(sepaPaymentCodeText(c.invoice), std::nullopt) << c.name;
}
