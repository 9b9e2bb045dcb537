#pragma once

// The drafts as invoicing tools import them (CSV, one row per line) and as pages to
// print (HTML, one page per client), with the sentences both and the command line share.

#include "analysis/descriptor_and_result.h"
#include "invoice/invoice_draft.h"

#include <string>
#include <string_view>

namespace tallyline {

inline constexpr std::string_view invoiceLinesTitle = "Invoice lines";
inline constexpr std::string_view invoicePagesFileName = "tallyline-invoices.html";
inline constexpr std::string_view invoicePagesSavedMessage = "Invoices saved. Open them and print or save as PDF.";
inline constexpr std::string_view draftHeading = "Invoice draft";
inline constexpr std::string_view draftCaution = "Draft: check before sending.";

// "2026-11-02 to 2026-11-11", or "no dates" when no entry has one.
std::string periodText(const InvoiceDraft& draft);

// "Not on this draft: 1 billable entry without a rate (1.75 hours)."; empty when none.
std::string withoutRateText(const InvoiceDraft& draft);

// How the subtotal differs from the analysis' value for the client; empty when it does not.
std::string differenceText(const InvoiceDraft& draft);

// "On no draft: 2 billable entries without a client (2.00 hours, worth 80.00)."; empty
// when there are none.
std::string withoutClientText(const TimeWithoutClient& time);

// One row per line, with the draft's client and period repeated on each, and its numbers
// plain: a point before the decimals and no thousands separator.
ResultTable invoiceLinesTable(const InvoiceDrafts& drafts);

// Self-contained and printable, one page per client, on a single line.
std::string buildInvoicePages(const InvoiceDrafts& drafts);

} // namespace tallyline
