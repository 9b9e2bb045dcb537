/*
 * Tests the UBL e-invoice writer. It covers the XML escaper, the standard sample compared byte for
 * byte with a fixture, and the VAT category, rate, exemption and party ids written for each tax
 * treatment. It also covers each profile's identifiers, credit notes, and refusing an invoice that
 * lacks required business terms. Invoices come from the samples helpers and are varied by
 * withProfile, by creditNoteFor, or by clearing and setting single fields. Apart from the standard
 * fixture, the checks look for substrings, so unrelated elements may move without breaking them.
 */
#include "documents/e_invoice.h"
#include "documents/xml_writer.h"
#include "sample_invoices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace tallyline;
using testing::HasSubstr;
using testing::Not;

namespace {

// Reads the fixture in binary, so the exact comparison sees carriage returns and the final line
// break as stored. A missing file reads as empty, and the comparison then fails.
std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(TALLYLINE_DOCUMENTS_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(XmlWriter, EscapesMarkupAndDropsWhatXmlCannotHold)
{
    // Each pair is an input and its escaped form. The three markup characters and the double quote
    // become entities, and the single quote stays. Bell and unit separator are dropped, while
    // newline and tab stay. Carriage return becomes a character reference, and non-ASCII UTF-8
    // passes through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"a < b & c > d", "a &lt; b &amp; c &gt; d"},
        {"\"quoted\" 'single'", "&quot;quoted&quot; 'single'"},
        {"bell\x07 and\x1f units", "bell and units"},
        {"line\nnext\ttab\r", "line\nnext\ttab&#13;"},
        {"Straße 東京 القاهرة", "Straße 東京 القاهرة"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(XmlWriter::escaped(text), expected) << text;

    // The writer opens with the XML declaration and indents each nesting level by two spaces. It
    // escapes attribute values and element text alike, so the embedded markup here comes out as
    // text. take returns the finished document.
    XmlWriter writer;
    writer.start("a", {{"x", "1\"<2"}});
    writer.element("b", "</b><c>");
    writer.end();
    EXPECT_EQ(writer.take(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a x=\"1&quot;&lt;2\">\n  <b>&lt;/b&gt;&lt;c&gt;</b>\n</a>\n");
}

TEST(EInvoice, WritesTheStandardInvoiceExactly)
{
    EXPECT_EQ(eInvoiceXml(samples::standard()), fixture("standard-invoice.xml"));
}

TEST(EInvoice, WritesTheSameDocumentEachTime)
{
    // A copy of the invoice must give the same bytes, so the output depends only on the invoice's
    // contents.
    const IssuedInvoice invoice = samples::withProfile(samples::reverseCharge(), "peppol");
    EXPECT_EQ(eInvoiceXml(invoice), eInvoiceXml(IssuedInvoice(invoice)));
}

TEST(EInvoice, StatesEachTaxTreatmentByItsCategory)
{
    struct Case {
        IssuedInvoice invoice;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Standard states category S, its 19 % rate, the tax amount and the seller's VAT id. Reverse
    // charge states AE, its exemption code and both VAT ids, with no 19 % rate. Exempt states E
    // and its reason. Outside scope states O and identifies the seller by its electronic address.
    const Case cases[] = {
        {samples::standard(),
            {"<cbc:ID>S</cbc:ID>\n        <cbc:Percent>19</cbc:Percent>",
                "<cbc:TaxAmount currencyID=\"EUR\">241.06</cbc:TaxAmount>",
                "<cbc:CompanyID>DE123456789</cbc:CompanyID>"},
            {"TaxExemptionReason"}},
        {samples::reverseCharge(),
            {"<cbc:ID>AE</cbc:ID>", "<cbc:TaxExemptionReasonCode>VATEX-EU-AE</cbc:TaxExemptionReasonCode>",
                "<cbc:CompanyID>FR12345678901</cbc:CompanyID>", "<cbc:CompanyID>DE123456789</cbc:CompanyID>",
                "<cbc:TaxInclusiveAmount currencyID=\"EUR\">1268.75</cbc:TaxInclusiveAmount>"},
            {"<cbc:Percent>19</cbc:Percent>"}},
        {samples::exempt(),
            {"<cbc:ID>E</cbc:ID>", "<cbc:TaxExemptionReason>Small business, section 19 UStG</cbc:TaxExemptionReason>"},
            {"<cbc:ID>S</cbc:ID>"}},
        // Outside the scope of VAT the invoice states neither party's VAT id, nor a rate.
        {samples::outsideScope(),
            {"<cbc:ID>O</cbc:ID>", "VATEX-EU-O",
                "<cac:PartyIdentification>\n        <cbc:ID>anna@example.com</cbc:ID>"},
            {"<cbc:Percent>", "DE123456789", "DE987654321"}},
    };
    for (const Case& c : cases) {
        const std::string xml = eInvoiceXml(c.invoice);
        // The trace names the case's first VAT category, so a failure shows which treatment broke.
        SCOPED_TRACE(c.invoice.vat.front().category);
        for (const std::string& text : c.present)
            EXPECT_THAT(xml, HasSubstr(text));
        for (const std::string& text : c.absent)
            EXPECT_THAT(xml, Not(HasSubstr(text)));
    }
}

TEST(EInvoice, WritesEachProfileItsIdentifiers)
{
    // An empty profile writes the same customisation id as en16931. Peppol and XRechnung write
    // their own ids. They also write the fields each requires, such as endpoint ids with their
    // scheme, a buyer reference, a telephone and payment means code 58.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {"<cbc:CustomizationID>urn:cen.eu:en16931:2017</cbc:CustomizationID>"}},
        {"en16931", {"<cbc:CustomizationID>urn:cen.eu:en16931:2017</cbc:CustomizationID>"}},
        {"peppol",
            {"<cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0</"
             "cbc:CustomizationID>",
                "<cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>",
                "<cbc:EndpointID schemeID=\"0088\">4000001000005</cbc:EndpointID>",
                "<cbc:EndpointID schemeID=\"EM\">anna@example.com</cbc:EndpointID>"}},
        {"xrechnung",
            {"<cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0</"
             "cbc:CustomizationID>",
                "<cbc:BuyerReference>04011000-12345-03</cbc:BuyerReference>",
                "<cbc:Telephone>+49 40 123456</cbc:Telephone>", "<cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>"}},
    };
    for (const auto& [profile, present] : cases) {
        SCOPED_TRACE(profile);
        const std::string xml = eInvoiceXml(samples::withProfile(samples::standard(), profile));
        for (const std::string& text : present)
            EXPECT_THAT(xml, HasSubstr(text));
    }
}

TEST(EInvoice, WritesACreditNoteWithPositiveAmountsAndTheInvoiceItCredits)
{
    // creditNoteFor is given the credited invoice and a date. The note then gets its own number,
    // while the credited invoice's number 2026-007 appears as its reference.
    IssuedInvoice note = creditNoteFor(samples::standard(), "2026-12-20");
    note.number = "2026-008";
    const std::string xml = eInvoiceXml(note);
    // The note uses the CreditNote root and type code 381, with quantities and the payable amount
    // written positive. The date given to creditNoteFor appears as PaymentDueDate, and no DueDate
    // element is written.
    for (const char* text : {"<CreditNote xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2\"",
             "<cbc:CreditNoteTypeCode>381</cbc:CreditNoteTypeCode>",
             "<cac:InvoiceDocumentReference>\n      <cbc:ID>2026-007</cbc:ID>",
             "<cbc:CreditedQuantity unitCode=\"HUR\">12.50</cbc:CreditedQuantity>",
             "<cbc:CreditedQuantity unitCode=\"C62\">1.00</cbc:CreditedQuantity>",
             "<cbc:PayableAmount currencyID=\"EUR\">1509.81</cbc:PayableAmount>",
             "<cbc:PaymentDueDate>2026-12-20</cbc:PaymentDueDate>"})
        EXPECT_THAT(xml, HasSubstr(text));
    EXPECT_THAT(xml, Not(HasSubstr("-1509.81")));
    EXPECT_THAT(xml, Not(HasSubstr("<cbc:DueDate>")));
}

TEST(EInvoice, RefusesWhatTheProfileLacksNamingEachTermAndWhereToFillItIn)
{
    struct Case {
        const char* name;
        IssuedInvoice invoice;
        std::vector<std::string> terms;
    };
    // Each variant clears or sets a few fields of a sample, so that some business terms go missing
    // or are supplied another way. With a tax number, a standard invoice needs no seller VAT id.
    // Outside the scope of VAT, neither VAT id is needed, but the seller still needs an
    // identifier.
    IssuedInvoice noSellerName = samples::standard();
    noSellerName.seller.name.clear();
    noSellerName.seller.country.clear();
    IssuedInvoice reverseWithoutIds = samples::reverseCharge();
    reverseWithoutIds.client.vatId.clear();
    reverseWithoutIds.seller.vatId.clear();
    IssuedInvoice standardWithoutIds = samples::standard();
    standardWithoutIds.seller.vatId.clear();
    IssuedInvoice standardWithTaxNumber = standardWithoutIds;
    standardWithTaxNumber.seller.taxNumber = "22/815/08154";
    IssuedInvoice outsideWithoutIds = samples::outsideScope();
    outsideWithoutIds.seller.vatId.clear();
    outsideWithoutIds.client.vatId.clear();
    IssuedInvoice outsideWithoutIdentifier = outsideWithoutIds;
    outsideWithoutIdentifier.seller.electronicAddress.clear();
    IssuedInvoice bare = samples::standard();
    // The bare parties hold only name, country and the seller's VAT id. That is enough for the
    // core profile, while Peppol and XRechnung report the terms they still lack, in the order
    // listed.
    bare.client = {.name = "Acme", .country = "DE"};
    bare.seller = {.name = "Anna Berg", .country = "DE", .vatId = "DE123456789"};
    const Case cases[] = {
        {"complete", samples::standard(), {}},
        {"without the seller's name and country", noSellerName, {"BT-27", "BT-40"}},
        {"reverse charge without VAT ids", reverseWithoutIds, {"BT-31", "BT-48"}},
        {"standard without a VAT id", standardWithoutIds, {"BT-31"}},
        {"standard with a tax number", standardWithTaxNumber, {}},
        {"outside the scope without VAT ids", outsideWithoutIds, {}},
        {"outside the scope without an identifier of the seller", outsideWithoutIdentifier, {"BT-29"}},
        {"bare core", bare, {}},
        {"bare Peppol", samples::withProfile(bare, "peppol"), {"BT-34", "BT-10", "BT-49"}},
        {"bare XRechnung", samples::withProfile(bare, "xrechnung"),
            {"BT-37", "BT-38", "BT-34", "BT-42", "BT-43", "BT-84", "BT-10", "BT-49", "BT-52", "BT-53"}},
    };
    // The reported terms must match in content and order. eInvoiceXml must throw EInvoiceError
    // exactly for the cases that report a missing term.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> terms;
        for (const MissingEInvoiceField& field : missingEInvoiceFields(c.invoice))
            terms.push_back(field.term);
        EXPECT_EQ(terms, c.terms);
        if (c.terms.empty())
            EXPECT_NO_THROW(eInvoiceXml(c.invoice));
        else
            EXPECT_THROW(eInvoiceXml(c.invoice), EInvoiceError);
    }

    // The message names the invoice number and the profile. It then gives one indented line per
    // missing term with its meaning, why it is required, and the command that fills it in.
    EXPECT_THAT([&] { eInvoiceXml(samples::withProfile(reverseWithoutIds, "peppol")); },
        testing::ThrowsMessage<EInvoiceError>(testing::StrEq(
            "The e-invoice of 2026-007 (Peppol BIS Billing 3.0) is not written: it lacks\n"
            "  BT-31, the seller's VAT id, which reverse charge requires (tallyline book seller --set vat-id=VALUE)\n"
            "  BT-48, the client's VAT id, which reverse charge requires (tallyline book client \"Acme\" --set "
            "vat-id=VALUE)")));
}
