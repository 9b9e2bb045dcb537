#pragma once

// An invoice as the book stores it: whole, with the seller's and the client's details as
// they were at issue, so that it reads and renders the same years later. Money is whole
// cents, quantities hundredths, unit prices ten-thousandths: no sum is ever rounded twice.

#include "book/business_details.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tallyline {

enum class DocumentKind { invoice, creditNote };

// UN/ECE units: hours for time, one piece for a line of billed amounts.
inline constexpr std::string_view unitHours = "HUR";
inline constexpr std::string_view unitPieces = "C62";

struct IssuedLine {
    std::string text;
    std::int64_t quantityHundredths = 0;
    std::string unit = std::string(unitHours);
    std::int64_t unitPriceTenThousandths = 0;
    std::int64_t amountCents = 0;
    bool operator==(const IssuedLine&) const = default;
};

// One VAT category of the invoice: "S" standard, "AE" reverse charge, "E" exempt, "O"
// outside the scope of VAT.
struct VatLine {
    std::string category;
    // Per cent as written; "0" but for standard.
    std::string rate;
    std::int64_t taxableCents = 0;
    std::int64_t taxCents = 0;
    // Exempt: the reason the invoice states.
    std::string exemptionReason;
    bool operator==(const VatLine&) const = default;
};

struct IssuedInvoice {
    DocumentKind kind = DocumentKind::invoice;
    std::string number;
    // YYYY-MM-DD.
    std::string issueDate;
    std::string dueDate;
    std::string periodStart;
    std::string periodEnd;
    std::string currency;
    SellerDetails seller;
    ClientDetails client;
    std::vector<IssuedLine> lines;
    std::vector<VatLine> vat;
    std::int64_t netCents = 0;
    std::int64_t taxCents = 0;
    std::int64_t totalCents = 0;
    // A credit note: the number of the invoice it cancels.
    std::string cancels;
    bool operator==(const IssuedInvoice&) const = default;
};

// One entry billed on an invoice, remembered so that no later export bills it again.
struct BilledEntry {
    int keyVersion = 0;
    std::string contentKey;
    std::string anchorKey;
    std::string client;
    std::string invoiceNumber;
    // YYYY-MM-DD, or empty for an undated entry.
    std::string entryDate;
    std::string person;
    double actualHours = 0;
    double billedHours = 0;
    std::int64_t amountCents = 0;
    std::string sourceFile;
    std::int64_t sourceRow = 0;
    bool operator==(const BilledEntry&) const = default;
};

// An invoice about to be issued, with everything but its number, and its entries.
struct InvoiceToIssue {
    IssuedInvoice invoice;
    std::vector<BilledEntry> entries;
};

// What `book invoices` lists of each.
struct InvoiceSummary {
    DocumentKind kind = DocumentKind::invoice;
    std::string number;
    std::string client;
    std::string issueDate;
    std::string currency;
    std::int64_t totalCents = 0;
    std::string cancels;
    // The credit note that cancelled it, if one did.
    std::string cancelledBy;
    bool operator==(const InvoiceSummary&) const = default;
};

std::string_view documentKindWord(DocumentKind kind);

// The invoice with every line, the VAT and the totals negated, dated `issueDate`,
// referring to the invoice: the credit note that cancels it, still without its number.
IssuedInvoice creditNoteFor(const IssuedInvoice& invoice, const std::string& issueDate);

} // namespace tallyline
