#pragma once

// Turning drafts into invoices: each draft gets the seller's and its client's details, a
// VAT breakdown by the client's tax treatment, its dates and totals, and the entries it
// bills. Numbers are the book's to give, in the transaction that stores the invoice.

#include "analysis/dates.h"
#include "book/issued_invoice.h"
#include "invoice/invoice_draft.h"

#include <string>
#include <vector>

namespace tallyline {

struct IssueInputs {
    SellerDetails seller;
    // The book's clients; a client it does not know has only its name.
    std::vector<ClientDetails> clients;
    CalendarDate issueDate;
    // The file the drafts were read from, as its records name it.
    std::string sourceFile;
};

// The invoices of `drafts` (made with DraftedEntries::yes), in their order. Throws
// BookError naming every missing detail, per client, when any draft lacks one, so that
// nothing is issued.
std::vector<InvoiceToIssue> prepareInvoices(const InvoiceDrafts& drafts, const IssueInputs& inputs);

// The VAT breakdown and totals of lines at a tax treatment; a standard rate's tax is the
// net amount × the rate, rounded half away from zero once.
void setVatAndTotals(IssuedInvoice& invoice, const TaxTreatment& tax);

// The date `days` days after `date`.
CalendarDate daysAfter(const CalendarDate& date, int days);

} // namespace tallyline
