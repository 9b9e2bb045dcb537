#pragma once

// The billing book: the seller's and clients' details, the invoices issued with their
// numbers, and every entry billed on them. Callers see only this interface, so that a
// shared database can stand where the file does without touching them.

#include "analysis/book_matching.h"
#include "analysis/dates.h"
#include "book/business_details.h"
#include "book/issued_invoice.h"

#include <optional>
#include <string>
#include <vector>

namespace tallyline {

// A number sequence and the last number it gave.
struct NumberSequence {
    std::string key;
    std::int64_t last = 0;
    bool operator==(const NumberSequence&) const = default;
};

// An issued document with the sequence it took its number from.
struct StoredInvoice {
    IssuedInvoice invoice;
    std::string sequenceKey;
    std::int64_t sequenceNumber = 0;
    bool operator==(const StoredInvoice&) const = default;
};

// Everything a book holds, in the order it was written: what export writes and import reads.
struct BookContents {
    SellerDetails seller;
    std::vector<ClientDetails> clients;
    std::vector<NumberSequence> sequences;
    std::vector<StoredInvoice> invoices;
    std::vector<BilledEntry> entries;
    bool operator==(const BookContents&) const = default;
};

// Every operation throws BookError with a complete message; a change that throws leaves
// the book as it was.
class BookStore {
public:
    virtual ~BookStore() = default;

    virtual SellerDetails seller() const = 0;
    virtual void saveSeller(const SellerDetails& seller) = 0;
    // The client known by the name its exports write, if the book knows it.
    virtual std::optional<ClientDetails> client(const std::string& name) const = 0;
    virtual std::vector<ClientDetails> clients() const = 0;
    virtual void saveClient(const ClientDetails& client) = 0;

    // Numbers and stores the invoices together, with their entries: each takes the next
    // number of the seller's pattern in the transaction that stores it. `seen` is what the
    // book remembered when the drafts were made: where another program has since billed
    // or released an entry of the same content, nothing is issued (BookError), so that two
    // programs never bill one entry twice. Returns the invoices as stored.
    virtual std::vector<IssuedInvoice> issue(const std::vector<InvoiceToIssue>& invoices, const BookRecords& seen) = 0;
    // The numbers `issue` would give these invoices now; another program may take them
    // first, so they are for showing, not for keeping.
    virtual std::vector<std::string> numbersToTake(const std::vector<InvoiceToIssue>& invoices) const = 0;
    // Cancels an invoice by a credit note dated `date`, with the next number; the
    // invoice's entries become billable again. Returns the credit note.
    virtual IssuedInvoice cancel(const std::string& number, const CalendarDate& date) = 0;

    virtual std::vector<InvoiceSummary> invoices() const = 0;
    virtual std::optional<IssuedInvoice> invoice(const std::string& number) const = 0;
    // The entries billed on an invoice, in the order they were stored; for a credit note,
    // those of the invoice it cancels.
    virtual std::vector<BilledEntry> entriesOf(const std::string& number) const = 0;
    // The entries and periods of every invoice still standing, for the analysis.
    virtual BookRecords records() const = 0;

    // The faults of the storage and of the book's own rules; empty for a sound book.
    virtual std::vector<std::string> check() const = 0;
    virtual BookContents contents() const = 0;
    // Fills an empty book with `contents`; throws BookError when the book is not empty.
    virtual void fill(const BookContents& contents) = 0;
};

} // namespace tallyline
