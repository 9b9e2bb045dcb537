#pragma once

// The sentences of matching against a billing book, keyed like the analysis's others
// (see result_texts.h) so that the screens translate them.

#include <array>
#include <string_view>

namespace tallyline::book_texts {

// "{invoices}" lists each invoice with the hours and value the file has of it, in a form
// every language reads: "2026-001 (12.00 h, 1,080.00), 2026-002 (3.00 h, 270.00)".
inline constexpr std::string_view invoicedTitle = "Already invoiced in the book";
inline constexpr std::string_view oneInvoicedDetail
    = "{n} entry is on an invoice already and was left out: {invoices}.";
inline constexpr std::string_view invoicedDetail = "{n} entries are on invoices already and were left out: {invoices}.";
inline constexpr std::string_view changedTitle = "Changed after it was invoiced";
inline constexpr std::string_view oneChangedDetail
    = "{n} entry changed after it was invoiced ({hours} hours now). It is held out of the drafts until you leave it "
      "in or out.";
inline constexpr std::string_view changedDetail
    = "{n} entries changed after they were invoiced ({hours} hours now). Each is held out of the drafts until you "
      "leave it in or out.";
// "{numbers}" lists the invoices whose periods the entries fall in: "2026-001, 2026-004".
inline constexpr std::string_view lateTitle = "Late entries in an invoiced period";
inline constexpr std::string_view oneLateDetail
    = "{n} entry ({hours} hours) is dated inside a period already invoiced on {numbers}. It stays billable, for the "
      "next invoice.";
inline constexpr std::string_view lateDetail
    = "{n} entries ({hours} hours) are dated inside a period already invoiced on {numbers}. They stay billable, for "
      "the next invoice.";

// The Problem of an entry changed after it was invoiced, under "Entries to fix"; it begins
// with `changedAfterInvoiceProblem` (timesheet_tally.h).
inline constexpr std::string_view changedProblem = "Changed after invoice {number}: {then} h then, {now} h now";

// "Since the last invoice": the entries of each client up to its last invoiced day were
// left out.
inline constexpr std::string_view beforeLastInvoiceTitle = "Entries up to each client's last invoice";
inline constexpr std::string_view oneBeforeLastInvoiceDetail
    = "Since the last invoice: {n} entry dated up to its client's last invoiced day was left out ({hours} hours).";
inline constexpr std::string_view beforeLastInvoiceDetail
    = "Since the last invoice: {n} entries dated up to their client's last invoiced day were left out ({hours} "
      "hours).";
// The error of a run that keeps nothing since each client's last invoice, which the
// screens show translated.
inline constexpr std::string_view nothingSinceLastInvoice
    = "No entry is dated after its client's last invoice: there is nothing new to bill.";

inline constexpr std::array all = {changedProblem, nothingSinceLastInvoice, beforeLastInvoiceTitle,
    oneBeforeLastInvoiceDetail, beforeLastInvoiceDetail, invoicedTitle, oneInvoicedDetail, invoicedDetail, changedTitle,
    oneChangedDetail, changedDetail, lateTitle, oneLateDetail, lateDetail};

} // namespace tallyline::book_texts
