#pragma once

// The texts of the billing book's screens: the seller's and the clients' details, issuing
// and the invoices issued. Listed with the screens' others (translatable_texts.h).

#include <array>
#include <string_view>
#include <utility>

namespace tallyline::book_page_texts {

inline constexpr std::string_view yourBusiness = "Your business";
inline constexpr std::string_view invoices = "Invoices";
inline constexpr std::string_view clientDetails = "Client details";
inline constexpr std::string_view saveDetails = "Save details";
inline constexpr std::string_view detailsSaved = "Details saved.";
inline constexpr std::string_view issueInvoices = "Issue invoices";
// "{numbers}" lists the numbers the invoices would take: "2026-001, 2026-002".
inline constexpr std::string_view issueConfirmation
    = "Issue these drafts as invoices {numbers}? Issued invoices are never changed or deleted.";
inline constexpr std::string_view issue = "Issue";
inline constexpr std::string_view keepAsDrafts = "Keep as drafts";
inline constexpr std::string_view noInvoicesYet = "No invoices issued yet.";
inline constexpr std::string_view cancelInvoice = "Cancel invoice";
inline constexpr std::string_view cancelConfirmation
    = "Cancel invoice {number} with a credit note? Its entries become billable again.";
inline constexpr std::string_view cancelWithCreditNote = "Cancel with a credit note";
inline constexpr std::string_view keepInvoice = "Keep it";
inline constexpr std::string_view cancelledBy = "Cancelled by {number}";
inline constexpr std::string_view creditNoteFor = "Credit note for {number}";
// A choice of the period: each client's entries after its last invoice.
inline constexpr std::string_view sinceLastInvoice = "Since the last invoice";
// Under "Entries to fix": bill an entry changed after it was invoiced again, as it reads now.
inline constexpr std::string_view billAgain = "Bill it again";
// On each card of the invoices page.
inline constexpr std::string_view savePdf = "Save PDF";
inline constexpr std::string_view saveEInvoice = "Save e-invoice";
inline constexpr std::string_view invoiceSaved = "Invoice saved.";

// The fields of the details, in the order of their tables.
inline constexpr std::string_view name = "Name";
inline constexpr std::string_view address = "Address";
inline constexpr std::string_view postcode = "Postcode";
inline constexpr std::string_view city = "City";
inline constexpr std::string_view country = "Country (two-letter code)";
inline constexpr std::string_view vatId = "VAT ID";
inline constexpr std::string_view taxNumber = "Tax number";
inline constexpr std::string_view email = "Email";
inline constexpr std::string_view phone = "Phone";
inline constexpr std::string_view iban = "IBAN";
inline constexpr std::string_view bic = "BIC";
inline constexpr std::string_view paymentDays = "Payment terms (days)";
inline constexpr std::string_view numberPattern = "Invoice number pattern";
inline constexpr std::string_view vatRate = "Default VAT rate (%)";
inline constexpr std::string_view note = "Note on every invoice";
inline constexpr std::string_view billingName = "Billing name";
inline constexpr std::string_view buyerReference = "Buyer reference";
inline constexpr std::string_view language = "Invoice language";
// The same text as the currency column's label, listed there; "Tax number" and "Buyer
// reference" are listed with the invoice documents' texts, which print them too.
inline constexpr std::string_view currency = "Currency";
inline constexpr std::string_view tax = "Tax treatment";
inline constexpr std::string_view electronicAddress = "Electronic address (scheme:id)";
inline constexpr std::string_view eInvoiceProfile = "E-invoice rules";
inline constexpr std::string_view incomeAccount = "Income account";
inline constexpr std::string_view receivableAccount = "Receivable account";
inline constexpr std::string_view taxName = "Tax rate name";
inline constexpr std::string_view itemName = "Item name";
inline constexpr std::string_view customerNumber = "Customer number";

inline constexpr std::array all
    = {yourBusiness, invoices, clientDetails, saveDetails, detailsSaved, issueInvoices, issueConfirmation, issue,
        keepAsDrafts, noInvoicesYet, cancelInvoice, cancelConfirmation, cancelWithCreditNote, keepInvoice, cancelledBy,
        creditNoteFor, sinceLastInvoice, billAgain, savePdf, saveEInvoice, invoiceSaved, name, address, postcode, city,
        country, vatId, email, phone, iban, bic, paymentDays, numberPattern, vatRate, note, billingName, language, tax,
        electronicAddress, eInvoiceProfile, incomeAccount, receivableAccount, taxName, itemName, customerNumber};

// The label of a field of the seller's or a client's details, by the field's name.
constexpr std::string_view fieldLabel(std::string_view field)
{
    constexpr std::pair<std::string_view, std::string_view> labels[] = {{"name", name}, {"address", address},
        {"postcode", postcode}, {"city", city}, {"country", country}, {"vat-id", vatId}, {"tax-number", taxNumber},
        {"email", email}, {"phone", phone}, {"iban", iban}, {"bic", bic}, {"payment-days", paymentDays},
        {"number-pattern", numberPattern}, {"vat-rate", vatRate}, {"note", note}, {"billing-name", billingName},
        {"buyer-reference", buyerReference}, {"language", language}, {"currency", currency}, {"tax", tax},
        {"electronic-address", electronicAddress}, {"e-invoice-profile", eInvoiceProfile},
        {"income-account", incomeAccount}, {"receivable-account", receivableAccount}, {"tax-name", taxName},
        {"item-name", itemName}, {"customer-number", customerNumber}};
    for (const auto& [key, label] : labels) {
        if (key == field)
            return label;
    }
    return field;
}

} // namespace tallyline::book_page_texts
