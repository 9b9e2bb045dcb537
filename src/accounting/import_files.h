#pragma once

// Issued invoices as other tools import them: invoicing and accounting programs that read
// CSV files of invoice lines, and plain-text journals. Every tool is one row of a table
// that says how it reads a file; one writer serves them all, and refuses to write a value
// the tool would read as another.

#include "book/book_store.h"
#include "book/issued_invoice.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// The invoices cannot be written so that the tool reads them right: one complete English
// message naming what and where. Nothing is written.
class ImportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The book fields a tool may need beyond the invoice: the seller's, or a client's own.
enum class AccountingField { incomeAccount, receivableAccount, taxName, itemName, customerNumber };

// "income-account", as `book seller --set` names it.
std::string_view accountingFieldName(AccountingField field);

// What one cell of a line holds.
enum class Cell {
    blank,
    // The invoice's own fields.
    invoiceNumber,
    kind,
    cancels,
    // "Credit note for 2026-004" on a credit note, empty on an invoice.
    reference,
    clientName,
    billingName,
    clientEmail,
    clientAddress,
    clientPostcode,
    clientCity,
    clientCountry,
    buyerReference,
    customerNumber,
    issueDate,
    dueDate,
    currency,
    net,
    tax,
    total,
    // The line's.
    lineDate,
    lineText,
    quantity,
    unit,
    unitPrice,
    lineAmount,
    taxRate,
    taxName,
    itemName,
    incomeAccount,
    // 2 for a line of hours, 1 for any other.
    lineType,
};

struct ImportColumn {
    std::string_view header;
    Cell cell = Cell::blank;
};

// How a date is written, and how a reader takes a date with slashes.
enum class DateLayout { iso, dayFirst, monthFirst };

// How the tool reads a number: as written, or after dropping every character but digits,
// '-' and '.'.
enum class NumberReading { asWritten, digitsMinusPoint };

enum class Quoting {
    // Quotes around a text that holds the separator, a quote or a line break.
    whenNeeded,
    // The reader splits at every separator: such a text is refused.
    never,
};

// What sets journals apart from files of lines. Templates name the invoice's values in
// braces: {date}, {number}, {client}, {cancels}; a posting's amount is {amount} with
// {currency}.
enum class AccountSyntax {
    // Any text without two spaces in a row, a tab or ';'.
    free,
    // Assets, Liabilities, Equity, Income or Expenses, then ':'-separated parts that each
    // start with a capital or digit and hold letters, digits and '-'.
    capitalised,
};

struct JournalStyle {
    std::string_view head;
    // Lines after the head: every entry's, then a credit note's.
    std::string_view entryMetadata;
    std::string_view creditMetadata;
    std::string_view postingIndent;
    std::string_view amount;
    // A directive each account needs before its first use, dated by the first entry; empty
    // where accounts need none.
    std::string_view openAccount;
    std::string_view taxAccount;
    AccountSyntax accounts = AccountSyntax::free;
    // Texts go between double quotes, with '"' and '\' escaped by '\'.
    bool quotedTexts = false;
    // Characters a text in the head cannot hold, because the reader would cut it there.
    std::string_view textStops;
};

struct ImportTarget {
    // The word of --format.
    std::string_view name;
    std::string_view title;
    std::span<const ImportColumn> columns = {};
    bool headerLine = true;
    char separator = ',';
    char decimalMark = '.';
    // None: '\0'.
    char thousandsSeparator = '\0';
    DateLayout writtenDates = DateLayout::iso;
    // How the tool takes a date with slashes; iso: it reads only ISO dates.
    DateLayout readSlashedDates = DateLayout::iso;
    NumberReading numbers = NumberReading::asWritten;
    // Whether the invoice's fields sit on its first line only; the invoice number is on
    // every line either way, since it groups the lines.
    bool invoiceFieldsOnFirstLineOnly = false;
    Quoting quoting = Quoting::whenNeeded;
    // An apostrophe before a text that starts like a formula, for files opened in a
    // spreadsheet on their way.
    bool formulaGuard = false;
    // At most this many invoices a file, the rest in numbered files; 0: no limit.
    std::size_t maxInvoicesPerFile = 0;
    std::span<const AccountingField> needs = {};
    std::string_view lineEnd = "\r\n";
    // Set for a journal, which then has no columns.
    const JournalStyle* journal = nullptr;
};

std::span<const ImportTarget> importTargets();
// Null for a name no target has.
const ImportTarget* importTargetNamed(std::string_view name);
// "csv, xero, quickbooks, invoiceninja, gnucash, hledger or beancount".
std::string importTargetNames();

// The seller's and the clients' fields, as the book holds them now.
struct AccountingDetails {
    SellerDetails seller;
    std::vector<ClientDetails> clients;
};

struct ImportFile {
    std::filesystem::path path;
    std::string content;
    std::size_t invoices = 0;
};

// The invoices as `target` imports them, to `out`; where the target limits the invoices
// a file, split into out-1.csv, out-2.csv … Throws ImportFileError.
std::vector<ImportFile> importFiles(const ImportTarget& target, const std::vector<IssuedInvoice>& invoices,
    const AccountingDetails& details, const std::filesystem::path& out);

// Which issued invoices and credit notes to write: issued from and to a day (YYYY-MM-DD,
// empty for no bound), for the clients named (every client when none).
struct InvoiceSelection {
    std::string from;
    std::string to;
    std::vector<std::string> clients;
};

// The book's invoices and credit notes of the selection, in the order they were issued.
// Throws BookError for a client the book does not know. With importFiles and
// importFilesMessage, what a "save for another program" action needs.
std::vector<IssuedInvoice> selectedInvoices(const BookStore& book, const InvoiceSelection& selection);

// "Wrote 3 invoices for Xero to out.csv." and how the files were split and their dates
// written.
std::string importFilesMessage(const ImportTarget& target, const std::vector<ImportFile>& files);

} // namespace tallyline
