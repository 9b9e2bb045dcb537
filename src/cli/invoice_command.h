#pragma once

#include "cli/command_line.h"
#include "invoice/invoice_draft.h"
#include "mapping/known_shapes.h"
#include "table_input/loaded_table.h"

#include <iosfwd>
#include <string>

namespace tallyline {

// {"grouping": ..., "drafts": [...], "withoutClient": {...}} with two-space indentation.
std::string invoiceJson(const InvoiceDrafts& drafts, LineGrouping grouping);

// Each client's lines, subtotal, period and what is not on its draft, for a terminal,
// under the line that names the export recognised.
std::string invoiceText(const LoadedTable& table, const InvoiceDrafts& drafts, LineGrouping grouping,
    const KnownShape* recognised = nullptr);

// Drafts the invoices of the loaded table (of the clients --client names, or all),
// prints them and writes the CSV of their lines or their printable pages when asked.
// Throws UsageError for a --client that names no draft. Returns the exit code.
int runInvoiceCommand(const CommandLine& line, const LoadedTable& table, std::ostream& out);

} // namespace tallyline
