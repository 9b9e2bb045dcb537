/*
 * Gives a document kind its word for output, and turns an issued invoice into the credit note that
 * cancels it: a copy whose quantities, amounts, VAT lines and totals are all negated.
 */
#include "book/issued_invoice.h"

namespace tallyline {

std::string_view documentKindWord(DocumentKind kind)
{
    return kind == DocumentKind::creditNote ? "credit-note" : "invoice";
}

IssuedInvoice creditNoteFor(const IssuedInvoice& invoice, const std::string& issueDate)
{
    IssuedInvoice note = invoice;
    note.kind = DocumentKind::creditNote;
    // The note gets its own number later, while cancels keeps the invoice's number, and payment
    // falls due on the note's issue date.
    note.number.clear();
    note.issueDate = issueDate;
    note.dueDate = issueDate;
    note.cancels = invoice.number;
    for (IssuedLine& line : note.lines) {
        line.quantityHundredths = -line.quantityHundredths;
        line.amountCents = -line.amountCents;
    }
    for (VatLine& vat : note.vat) {
        vat.taxableCents = -vat.taxableCents;
        vat.taxCents = -vat.taxCents;
    }
    note.netCents = -note.netCents;
    note.taxCents = -note.taxCents;
    note.totalCents = -note.totalCents;
    return note;
}

} // namespace tallyline
