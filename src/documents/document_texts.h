#pragma once

// The texts of the invoice PDF, written in the client's language. The screens' table of
// translatable texts lists them from here, so that every translation file holds each one.

#include <array>
#include <string_view>

namespace tallyline::document_texts {

inline constexpr std::string_view invoiceTitle = "Invoice";
inline constexpr std::string_view creditNoteTitle = "Credit note";
inline constexpr std::string_view invoiceNumber = "Invoice number";
inline constexpr std::string_view issueDate = "Issue date";
inline constexpr std::string_view dueDate = "Due date";
inline constexpr std::string_view servicePeriod = "Service period";
inline constexpr std::string_view credits = "Credits invoice {number} in full.";
inline constexpr std::string_view lineText = "Description";
inline constexpr std::string_view quantity = "Quantity";
inline constexpr std::string_view unitPrice = "Unit price";
inline constexpr std::string_view amount = "Amount";
// "{hours}" is the number of hours as the language writes numbers.
inline constexpr std::string_view hoursQuantity = "{hours} h";
inline constexpr std::string_view netAmount = "Net amount";
inline constexpr std::string_view vatAtRate = "VAT {rate} %";
inline constexpr std::string_view total = "Total";
inline constexpr std::string_view reverseCharge = "Reverse charge: the recipient of the service owes the VAT.";
inline constexpr std::string_view exempt = "Exempt from VAT: {reason}";
inline constexpr std::string_view outsideScope = "Not subject to VAT.";
inline constexpr std::string_view vatId = "VAT id";
inline constexpr std::string_view taxNumber = "Tax number";
inline constexpr std::string_view buyerReference = "Buyer reference";
inline constexpr std::string_view payment = "Payment";
inline constexpr std::string_view payBy = "Please transfer the total by {date}, stating the reference.";
inline constexpr std::string_view reference = "Reference";
inline constexpr std::string_view scanToPay = "Scan to pay";
inline constexpr std::string_view entriesTitle = "Entries behind the lines";
inline constexpr std::string_view actualHours = "Actual hours";
inline constexpr std::string_view billedHours = "Billed hours";
inline constexpr std::string_view pageOf = "Page {page} of {pages}";

// The column heads "Description", "Unit price" and "Amount" are the screens' texts of the
// same words, listed there.
inline constexpr std::array all = {invoiceTitle, creditNoteTitle, invoiceNumber, issueDate, dueDate, servicePeriod,
    credits, quantity, hoursQuantity, netAmount, vatAtRate, total, reverseCharge, exempt, outsideScope, vatId,
    taxNumber, buyerReference, payment, payBy, reference, scanToPay, entriesTitle, actualHours, billedHours, pageOf};

} // namespace tallyline::document_texts
