/*
 * Builds a UBL 2 Invoice or CreditNote document for an IssuedInvoice. eInvoiceXml first calls
 * missingEInvoiceFields and throws EInvoiceError listing any gaps; only after that does UblWriter
 * write its elements, in a fixed order, into one XmlWriter whose start and end calls must balance.
 * The profile comes from the client's eInvoiceProfile text and decides both the customization
 * identifier and which fields are demanded. The tax category of the first VAT line, or "S" when
 * there is none, applies to the whole document. Amounts are whole cents rendered by decimalText
 * and multiplied by the writer's sign.
 */
#include "documents/e_invoice.h"

#include "documents/xml_writer.h"

namespace tallyline {

namespace {

constexpr std::string_view coreSpecification = "urn:cen.eu:en16931:2017";
constexpr std::string_view peppolSpecification
    = "urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0";
constexpr std::string_view peppolProcess = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";
constexpr std::string_view xrechnungSpecification
    = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";

// A whole number of hundredths or ten-thousandths as a decimal: 12345 with 2 places is
// "123.45". Prices keep only the decimals they need, but at least two.
std::string decimalText(std::int64_t value, int places, int keepPlaces)
{
    const bool negative = value < 0;
    // The magnitude is negated in unsigned arithmetic, so even the most negative int64 has no
    // signed overflow.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::uint64_t scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    std::string fraction = std::to_string(magnitude % scale);
    // The fraction is left-padded to the full number of places: 5 cents gives "05", so -5 with 2
    // places becomes "-0.05". The sign is added separately because the whole part 0 cannot carry
    // it.
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    // Trailing zeros are trimmed, but never below keepPlaces. For example, 1234500 ten-thousandths
    // gives "4500", then "45", so "123.45", while 1234567 stays "123.4567".
    while (static_cast<int>(fraction.size()) > keepPlaces && fraction.back() == '0')
        fraction.pop_back();
    return (negative ? "-" : "") + std::to_string(magnitude / scale) + (fraction.empty() ? "" : "." + fraction);
}

std::string amountText(std::int64_t cents)
{
    return decimalText(cents, 2, 2);
}

bool isCreditNote(const IssuedInvoice& invoice)
{
    return invoice.kind == DocumentKind::creditNote;
}

std::string buyerName(const ClientDetails& client)
{
    return client.billingName.empty() ? client.name : client.billingName;
}

// The one tax category of the invoice: every line is taxed alike, as the client's
// treatment says.
std::string categoryOf(const IssuedInvoice& invoice)
{
    // With no VAT lines the category falls back to "S".
    return invoice.vat.empty() ? std::string("S") : invoice.vat.front().category;
}

class UblWriter {
public:
    explicit UblWriter(const IssuedInvoice& invoice)
        : invoice_(invoice)
        , profile_(eInvoiceProfileOf(invoice.client))
        // A credit note states positive amounts: its kind says that they are credited.
        , sign_(isCreditNote(invoice) ? -1 : 1)
    { }

    std::string write()
    {
        const bool credit = isCreditNote(invoice_);
        const std::string root = credit ? "CreditNote" : "Invoice";
        const std::string rootNamespace = "urn:oasis:names:specification:ubl:schema:xsd:" + root + "-2";
        // The root's default namespace follows the root name, for example ...:Invoice-2 or
        // ...:CreditNote-2.
        x_.start(root,
            {{"xmlns", rootNamespace},
                {"xmlns:cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"},
                {"xmlns:cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"}});
        x_.element("cbc:CustomizationID", specification());
        if (profile_ == EInvoiceProfile::peppol)
            x_.element("cbc:ProfileID", peppolProcess);
        x_.element("cbc:ID", invoice_.number);
        x_.element("cbc:IssueDate", invoice_.issueDate);
        // Only invoices carry DueDate here. A credit note's due date goes inside PaymentMeans in
        // writePayment, and only when the seller has an IBAN.
        if (!credit && !invoice_.dueDate.empty())
            x_.element("cbc:DueDate", invoice_.dueDate);
        x_.element(credit ? "cbc:CreditNoteTypeCode" : "cbc:InvoiceTypeCode", credit ? "381" : "380");
        if (!invoice_.seller.note.empty())
            x_.element("cbc:Note", invoice_.seller.note);
        x_.element("cbc:DocumentCurrencyCode", invoice_.currency);
        if (!invoice_.client.buyerReference.empty())
            x_.element("cbc:BuyerReference", invoice_.client.buyerReference);
        writePeriod();
        if (credit && !invoice_.cancels.empty()) {
            x_.start("cac:BillingReference");
            x_.start("cac:InvoiceDocumentReference");
            x_.element("cbc:ID", invoice_.cancels);
            x_.end();
            x_.end();
        }
        // The writes follow the element order fixed by the UBL schema's sequences. Reordering them
        // produces a document that schema validation rejects.
        writeSeller();
        writeBuyer();
        writePayment();
        writeTaxTotal();
        writeTotals();
        for (std::size_t i = 0; i < invoice_.lines.size(); ++i)
            writeLine(i);
        x_.end();
        return x_.take();
    }

private:
    std::string_view specification() const
    {
        switch (profile_) {
        case EInvoiceProfile::peppol:
            return peppolSpecification;
        case EInvoiceProfile::xrechnung:
            return xrechnungSpecification;
        case EInvoiceProfile::en16931:
            break;
        }
        return coreSpecification;
    }

    // Every amount is multiplied by sign_, so a credit note's amounts come out negated.
    std::string money(std::int64_t cents) const { return amountText(cents * sign_); }

    void amount(std::string_view name, std::int64_t cents)
    {
        const std::string text = money(cents);
        x_.element(name, text, {{"currencyID", invoice_.currency}});
    }

    void writePeriod()
    {
        if (invoice_.periodStart.empty() && invoice_.periodEnd.empty())
            return;
        x_.start("cac:InvoicePeriod");
        if (!invoice_.periodStart.empty())
            x_.element("cbc:StartDate", invoice_.periodStart);
        if (!invoice_.periodEnd.empty())
            x_.element("cbc:EndDate", invoice_.periodEnd);
        x_.end();
    }

    void endpoint(const std::string& address)
    {
        // The address is "scheme:identifier": "ABC:42" gives EndpointID 42 with schemeID "ABC". An
        // address with no colon gives no endpoint at all.
        const std::size_t colon = address.find(':');
        if (address.empty() || colon == std::string::npos)
            return;
        const std::string scheme = address.substr(0, colon);
        x_.element("cbc:EndpointID", std::string_view(address).substr(colon + 1), {{"schemeID", scheme}});
    }

    void postalAddress(
        const std::string& street, const std::string& city, const std::string& postcode, const std::string& country)
    {
        x_.start("cac:PostalAddress");
        // The address as typed may span lines; the street takes them as one.
        std::string oneLine = street;
        // Each newline becomes ", ": "Main St 1\nBack house" becomes "Main St 1, Back house". The
        // search resumes at the inserted comma, which holds no newline.
        for (std::size_t at = oneLine.find('\n'); at != std::string::npos; at = oneLine.find('\n', at))
            oneLine.replace(at, 1, ", ");
        // Street, city and postcode are left out when empty. Country is always written, and
        // missingEInvoiceFields requires both countries before any writing starts.
        for (const auto& [name, value] : {std::pair<const char*, const std::string*>{"cbc:StreetName", &oneLine},
                 {"cbc:CityName", &city}, {"cbc:PostalZone", &postcode}})
            if (!value->empty())
                x_.element(name, *value);
        x_.start("cac:Country");
        x_.element("cbc:IdentificationCode", country);
        x_.end();
        x_.end();
    }

    void taxScheme(const std::string& companyId, std::string_view scheme)
    {
        x_.start("cac:PartyTaxScheme");
        x_.element("cbc:CompanyID", companyId);
        x_.start("cac:TaxScheme");
        x_.element("cbc:ID", scheme);
        x_.end();
        x_.end();
    }

    // Outside the scope of VAT, the invoice carries no VAT id of either party.
    bool statesVatIds() const { return categoryOf(invoice_) != "O"; }

    // Without its VAT id the seller is known by another identifier: its tax number, or else
    // its electronic address, whose scheme names the register where it is a number.
    void sellerIdentifier()
    {
        const SellerDetails& seller = invoice_.seller;
        x_.start("cac:PartyIdentification");
        const std::size_t colon = seller.electronicAddress.find(':');
        // A tax number wins. Otherwise the part after the colon becomes the ID: an "EM:" address
        // gets no schemeID, and any other prefix becomes the schemeID.
        if (!seller.taxNumber.empty() || colon == std::string::npos)
            x_.element("cbc:ID", seller.taxNumber);
        else if (seller.electronicAddress.starts_with("EM:"))
            x_.element("cbc:ID", std::string_view(seller.electronicAddress).substr(colon + 1));
        else
            x_.element("cbc:ID", std::string_view(seller.electronicAddress).substr(colon + 1),
                {{"schemeID", std::string_view(seller.electronicAddress).substr(0, colon)}});
        x_.end();
    }

    void writeSeller()
    {
        const SellerDetails& seller = invoice_.seller;
        x_.start("cac:AccountingSupplierParty");
        x_.start("cac:Party");
        endpoint(seller.electronicAddress);
        // The identifier is written only for category "O", where no VAT id is stated, and it must
        // come before the postal address.
        if (!statesVatIds())
            sellerIdentifier();
        postalAddress(seller.address, seller.city, seller.postcode, seller.country);
        if (statesVatIds() && !seller.vatId.empty())
            taxScheme(seller.vatId, "VAT");
        // The tax number is written under scheme "FC" whenever it is present, so a seller can
        // state both a VAT id and a tax number.
        if (!seller.taxNumber.empty())
            taxScheme(seller.taxNumber, "FC");
        x_.start("cac:PartyLegalEntity");
        x_.element("cbc:RegistrationName", seller.name);
        x_.end();
        // The contact is written only when there is a phone or an e-mail, and it repeats the
        // seller's name.
        if (!seller.phone.empty() || !seller.email.empty()) {
            x_.start("cac:Contact");
            x_.element("cbc:Name", seller.name);
            if (!seller.phone.empty())
                x_.element("cbc:Telephone", seller.phone);
            if (!seller.email.empty())
                x_.element("cbc:ElectronicMail", seller.email);
            x_.end();
        }
        x_.end();
        x_.end();
    }

    void writeBuyer()
    {
        const ClientDetails& client = invoice_.client;
        x_.start("cac:AccountingCustomerParty");
        x_.start("cac:Party");
        endpoint(client.electronicAddress);
        postalAddress(client.address, client.city, client.postcode, client.country);
        if (statesVatIds() && !client.vatId.empty())
            taxScheme(client.vatId, "VAT");
        x_.start("cac:PartyLegalEntity");
        // The billing name is used when set; otherwise the client's name.
        x_.element("cbc:RegistrationName", buyerName(client));
        x_.end();
        if (!client.email.empty()) {
            x_.start("cac:Contact");
            x_.element("cbc:ElectronicMail", client.email);
            x_.end();
        }
        x_.end();
        x_.end();
    }

    void writePayment()
    {
        const SellerDetails& seller = invoice_.seller;
        if (!seller.iban.empty()) {
            x_.start("cac:PaymentMeans");
            // A SEPA credit transfer in euros, any other credit transfer otherwise.
            x_.element("cbc:PaymentMeansCode", invoice_.currency == "EUR" ? "58" : "30");
            // This is where a credit note carries its due date, so a credit note whose seller has
            // no IBAN states none.
            if (isCreditNote(invoice_) && !invoice_.dueDate.empty())
                x_.element("cbc:PaymentDueDate", invoice_.dueDate);
            x_.element("cbc:PaymentID", invoice_.number);
            x_.start("cac:PayeeFinancialAccount");
            x_.element("cbc:ID", seller.iban);
            if (!seller.bic.empty()) {
                x_.start("cac:FinancialInstitutionBranch");
                x_.element("cbc:ID", seller.bic);
                x_.end();
            }
            x_.end();
            x_.end();
        }
        // The note text is fixed English, and it is written only for a credit note that names the
        // invoice it cancels.
        if (isCreditNote(invoice_) && !invoice_.cancels.empty()) {
            x_.start("cac:PaymentTerms");
            x_.element("cbc:Note", "Credits invoice " + invoice_.cancels + " in full.");
            x_.end();
        }
    }

    void taxCategory(std::string_view element, const VatLine& vat, bool withReason)
    {
        x_.start(element);
        x_.element("cbc:ID", vat.category);
        // Category "O" has no Percent. "S" uses the VAT line's rate, and every other category uses
        // 0.
        if (vat.category != "O")
            x_.element("cbc:Percent", vat.category == "S" ? vat.rate : std::string("0"));
        // Reasons appear only in TaxSubtotal, where withReason is true, and not on the item
        // categories. "E" uses the free-text exemptionReason, with no code.
        if (withReason) {
            if (vat.category == "AE") {
                x_.element("cbc:TaxExemptionReasonCode", "VATEX-EU-AE");
                x_.element("cbc:TaxExemptionReason", "Reverse charge");
            } else if (vat.category == "O") {
                x_.element("cbc:TaxExemptionReasonCode", "VATEX-EU-O");
                x_.element("cbc:TaxExemptionReason", "Not subject to VAT");
            } else if (vat.category == "E") {
                x_.element("cbc:TaxExemptionReason", vat.exemptionReason);
            }
        }
        x_.start("cac:TaxScheme");
        x_.element("cbc:ID", "VAT");
        x_.end();
        x_.end();
    }

    void writeTaxTotal()
    {
        x_.start("cac:TaxTotal");
        // The total tax comes first, then one subtotal for each VAT line.
        amount("cbc:TaxAmount", invoice_.taxCents);
        for (const VatLine& vat : invoice_.vat) {
            x_.start("cac:TaxSubtotal");
            amount("cbc:TaxableAmount", vat.taxableCents);
            amount("cbc:TaxAmount", vat.taxCents);
            taxCategory("cac:TaxCategory", vat, true);
            x_.end();
        }
        x_.end();
    }

    void writeTotals()
    {
        x_.start("cac:LegalMonetaryTotal");
        // LineExtensionAmount and TaxExclusiveAmount are both the net amount, because no
        // document-level allowances or charges are written.
        amount("cbc:LineExtensionAmount", invoice_.netCents);
        amount("cbc:TaxExclusiveAmount", invoice_.netCents);
        amount("cbc:TaxInclusiveAmount", invoice_.totalCents);
        amount("cbc:PayableAmount", invoice_.totalCents);
        x_.end();
    }

    void writeLine(std::size_t index)
    {
        const IssuedLine& line = invoice_.lines[index];
        const bool credit = isCreditNote(invoice_);
        x_.start(credit ? "cac:CreditNoteLine" : "cac:InvoiceLine");
        // Line IDs count from 1.
        x_.element("cbc:ID", std::to_string(index + 1));
        x_.element(credit ? "cbc:CreditedQuantity" : "cbc:InvoicedQuantity",
            decimalText(line.quantityHundredths * sign_, 2, 2), {{"unitCode", line.unit}});
        amount("cbc:LineExtensionAmount", line.amountCents);
        x_.start("cac:Item");
        x_.element("cbc:Name", line.text);
        taxCategory(
            "cac:ClassifiedTaxCategory", invoice_.vat.empty() ? VatLine{.category = "S"} : invoice_.vat.front(), false);
        x_.end();
        x_.start("cac:Price");
        // The price is not multiplied by the sign and keeps two to four places: 1250000 gives
        // "125.00" and 1234567 gives "123.4567".
        x_.element(
            "cbc:PriceAmount", decimalText(line.unitPriceTenThousandths, 4, 2), {{"currencyID", invoice_.currency}});
        x_.end();
        x_.end();
    }

    // A reference, so the IssuedInvoice must outlive the writer. In eInvoiceXml it lives through
    // the single write() call.
    const IssuedInvoice& invoice_;
    EInvoiceProfile profile_;
    int sign_;
    XmlWriter x_;
};

} // namespace

EInvoiceProfile eInvoiceProfileOf(const ClientDetails& client)
{
    if (client.eInvoiceProfile == "peppol")
        return EInvoiceProfile::peppol;
    if (client.eInvoiceProfile == "xrechnung")
        return EInvoiceProfile::xrechnung;
    // Any other text, including an empty one, selects plain EN 16931.
    return EInvoiceProfile::en16931;
}

std::string_view eInvoiceProfileName(EInvoiceProfile profile)
{
    switch (profile) {
    case EInvoiceProfile::peppol:
        return "Peppol BIS Billing 3.0";
    case EInvoiceProfile::xrechnung:
        return "XRechnung";
    case EInvoiceProfile::en16931:
        break;
    }
    return "EN 16931";
}

std::vector<MissingEInvoiceField> missingEInvoiceFields(const IssuedInvoice& invoice)
{
    const SellerDetails& seller = invoice.seller;
    const ClientDetails& client = invoice.client;
    const EInvoiceProfile profile = eInvoiceProfileOf(client);
    const std::string category = categoryOf(invoice);
    std::vector<MissingEInvoiceField> missing;
    // A requirement adds its entry only when the field is absent. Profile-specific ones are
    // written as "present || !profile", so for example an XRechnung seller without a phone adds
    // BT-42 with field "phone". Entries keep the order of the checks.
    const auto require = [&](bool present, const char* term, std::string words, bool ofClient, const char* field) {
        if (!present)
            missing.push_back({.term = term, .words = std::move(words), .client = ofClient, .field = field});
    };
    const std::string profileName(eInvoiceProfileName(profile));
    const bool peppol = profile == EInvoiceProfile::peppol;
    const bool xrechnung = profile == EInvoiceProfile::xrechnung;

    require(!seller.name.empty(), "BT-27", "the seller's name", false, "name");
    require(!seller.city.empty() || !xrechnung, "BT-37", "the seller's city, which XRechnung requires", false, "city");
    require(!seller.postcode.empty() || !xrechnung, "BT-38", "the seller's postcode, which XRechnung requires", false,
        "postcode");
    require(!seller.country.empty(), "BT-40", "the seller's country", false, "country");
    // "S" and "E" accept a VAT id or a tax number. "O" needs a tax number or an electronic
    // address, which is what sellerIdentifier draws on. "AE" needs the VAT ids of both parties.
    if (category == "S" || category == "E")
        require(!seller.vatId.empty() || !seller.taxNumber.empty(), "BT-31",
            category == "S" ? "the seller's VAT id (or its tax number), which an invoice with VAT requires"
                            : "the seller's VAT id (or its tax number), which an exempt invoice requires",
            false, "vat-id");
    if (category == "O")
        require(!seller.taxNumber.empty() || !seller.electronicAddress.empty(), "BT-29",
            "an identifier of the seller (its tax number, or its electronic address), which an invoice outside the "
            "scope of VAT requires",
            false, "tax-number");
    if (category == "AE")
        require(!seller.vatId.empty(), "BT-31", "the seller's VAT id, which reverse charge requires", false, "vat-id");
    require(!seller.electronicAddress.empty() || !(peppol || xrechnung), "BT-34",
        "the seller's electronic address, which " + profileName + " requires", false, "electronic-address");
    require(!seller.phone.empty() || !xrechnung, "BT-42", "the seller's contact phone, which XRechnung requires", false,
        "phone");
    require(!seller.email.empty() || !xrechnung, "BT-43", "the seller's contact e-mail, which XRechnung requires",
        false, "email");
    require(!seller.iban.empty() || !xrechnung, "BT-84", "the seller's IBAN, which XRechnung's payment details require",
        false, "iban");

    require(!client.buyerReference.empty() || !(peppol || xrechnung), "BT-10",
        "the client's buyer reference, which " + profileName + " requires", true, "buyer-reference");
    if (category == "AE")
        require(!client.vatId.empty(), "BT-48", "the client's VAT id, which reverse charge requires", true, "vat-id");
    require(!client.electronicAddress.empty() || !(peppol || xrechnung), "BT-49",
        "the client's electronic address, which " + profileName + " requires", true, "electronic-address");
    require(!client.city.empty() || !xrechnung, "BT-52", "the client's city, which XRechnung requires", true, "city");
    require(!client.postcode.empty() || !xrechnung, "BT-53", "the client's postcode, which XRechnung requires", true,
        "postcode");
    require(!client.country.empty(), "BT-55", "the client's country", true, "country");
    return missing;
}

std::string missingEInvoiceFieldsMessage(
    const std::string& subject, const IssuedInvoice& invoice, const std::vector<MissingEInvoiceField>& missing)
{
    // The result is a heading such as "... (XRechnung) is not written: it lacks", followed by one
    // indented line per entry with a hint such as "tallyline book seller --set phone=VALUE", or
    // client "Name" for the client's fields.
    std::string message = subject + " (" + std::string(eInvoiceProfileName(eInvoiceProfileOf(invoice.client)))
        + ") is not written: it lacks";
    for (const MissingEInvoiceField& field : missing)
        message += "\n  " + field.term + ", " + field.words + " (tallyline book "
            + (field.client ? "client \"" + invoice.client.name + "\"" : std::string("seller")) + " --set "
            + field.field + "=VALUE)";
    return message;
}

std::string eInvoiceXml(const IssuedInvoice& invoice)
{
    // The check comes first, so an incomplete invoice produces no XML at all.
    if (const auto missing = missingEInvoiceFields(invoice); !missing.empty())
        throw EInvoiceError(missingEInvoiceFieldsMessage("The e-invoice of " + invoice.number, invoice, missing));
    return UblWriter(invoice).write();
}

} // namespace tallyline
