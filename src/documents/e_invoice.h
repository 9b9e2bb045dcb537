#pragma once

// The e-invoice of an issued invoice or credit note: a UBL 2.1 document that follows
// EN 16931, under the rules of the client's profile. Written from the invoice as the book
// stores it, so that writing it again years later gives the same bytes.

#include "book/issued_invoice.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tallyline {

enum class EInvoiceProfile { en16931, peppol, xrechnung };

// The client's profile; the core rules where the client names none.
EInvoiceProfile eInvoiceProfileOf(const ClientDetails& client);
// "EN 16931", "Peppol BIS Billing 3.0", "XRechnung".
std::string_view eInvoiceProfileName(EInvoiceProfile profile);

// A field the profile requires that the invoice lacks: its business term, what it is in
// plain words, and which details field of whom fills it.
struct MissingEInvoiceField {
    std::string term;
    std::string words;
    // Filled in on the client (true) or the seller.
    bool client = false;
    std::string field;
    bool operator==(const MissingEInvoiceField&) const = default;
};

std::vector<MissingEInvoiceField> missingEInvoiceFields(const IssuedInvoice& invoice);

// The message that refuses an e-invoice: `subject` ("The e-invoice of 2026-001") and each
// missing field with the command that fills it in.
std::string missingEInvoiceFieldsMessage(
    const std::string& subject, const IssuedInvoice& invoice, const std::vector<MissingEInvoiceField>& missing);

class EInvoiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The UBL document (Invoice, or CreditNote for a credit note). Throws EInvoiceError with
// missingEInvoiceFieldsMessage when a field the profile requires is missing.
std::string eInvoiceXml(const IssuedInvoice& invoice);

} // namespace tallyline
