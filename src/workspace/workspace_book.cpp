// The Workspace's billing book: details, issuing and cancelling. Each change runs in the
// book's own transaction; what the book then remembers is taken into the invoice rules,
// so the next run and the next drafts leave out what was invoiced.

#include "book/book_error.h"
#include "book/invoice_issuing.h"
#include "book/sqlite_book.h"
#include "workspace/workspace.h"

namespace tallyline {

// Connects the Workspace to its billing book and routes every read and write through it. useBook
// and useBookAt choose the book, and refreshBookRecords copies what the book remembers into the
// invoice rules, dropping the current run and drafts so they are rebuilt under those rules. Reads
// return empty values when there is no book or it fails. Writes go through bookToChange, which
// opens the book file on first need, and they report failures in the workspace message. Issuing
// and cancelling refresh the records afterwards.
void Workspace::useBook(std::shared_ptr<BookStore> book)
{
    book_ = std::move(book);
    // Must follow the assignment, since refreshBookRecords reads book_ to build the new rules.
    refreshBookRecords();
    emit changed();
}

void Workspace::useBookAt(std::filesystem::path path)
{
    // The path is kept even when no file exists yet, so bookToChange can open it at the first
    // write.
    bookPath_ = std::move(path);
    std::error_code error;
    std::shared_ptr<BookStore> book;
    // The error_code overload makes a failed check read as "not there" instead of throwing; a
    // missing file leaves book null.
    if (std::filesystem::exists(bookPath_, error)) {
        try {
            book = openSqliteBook(bookPath_, BookAccess::change);
        } catch (const BookError& failure) {
            // A failed open only sets the message: book stays null and useBook still runs, so the
            // previous book is let go.
            message_ = failure.what();
        }
    }
    useBook(std::move(book));
}

BookStore& Workspace::bookToChange()
{
    // The book is opened lazily and cached in book_, so later reads see the same store.
    if (!book_) {
        if (bookPath_.empty())
            throw BookError("There is no book to write to.");
        book_ = openSqliteBook(bookPath_, BookAccess::change);
    }
    return *book_;
}

void Workspace::refreshBookRecords()
{
    // Works on a copy, so invoiceRules_ is replaced only once the new records are settled.
    InvoiceRules rules = invoiceRules_;
    try {
        // A book still to be made remembers nothing yet, but the drafts must list their
        // entries for it all the same.
        if (book_)
            rules.book = std::make_shared<const BookRecords>(book_->records());
        else
            rules.book = bookPath_.empty() ? nullptr : std::make_shared<const BookRecords>();
    } catch (const BookError& error) {
        // A failed read leaves the rules with no records at all, the same as having no book path.
        rules.book.reset();
        message_ = error.what();
    }
    // Drafts built under the old rules are dropped before the rules change, so none outlive the
    // records they were checked against.
    dropRunAndDrafts();
    invoiceRules_ = std::move(rules);
    result_.reset();
}

void Workspace::showBookError(const std::exception& error)
{
    message_ = error.what();
    emit changed();
}

void Workspace::openBookPage(BookPage page)
{
    bookPage_ = page;
    emit changed();
}

SellerDetails Workspace::sellerDetails() const
{
    try {
        // A failing book reads as empty seller details, the same as having no book.
        return book_ ? book_->seller() : SellerDetails{};
    } catch (const BookError&) {
        return {};
    }
}

bool Workspace::saveSellerDetails(const SellerDetails& seller)
{
    try {
        bookToChange().saveSeller(seller);
    } catch (const BookError& error) {
        showBookError(error);
        return false;
    }
    emit changed();
    return true;
}

ClientDetails Workspace::clientDetails(const std::string& name) const
{
    try {
        if (book_) {
            if (auto known = book_->client(name))
                return *known;
        }
    } catch (const BookError&) {
    }
    // An unknown client, or a failing book, gives details whose billing name is the name itself.
    return {.name = name, .billingName = name};
}

bool Workspace::saveClientDetails(const ClientDetails& client)
{
    try {
        bookToChange().saveClient(client);
    } catch (const BookError& error) {
        showBookError(error);
        return false;
    }
    emit changed();
    return true;
}

std::vector<InvoiceToIssue> Workspace::invoicesToIssue(const CalendarDate& issueDate) const
{
    if (!invoiceDrafts_)
        throw BookError("There are no drafts to issue.");
    const LoadedTable* table = firstInputTable();
    // Without a book the invoices get empty seller details and no client details.
    const std::vector<InvoiceToIssue> invoices = prepareInvoices(*invoiceDrafts_,
        {.seller = book_ ? book_->seller() : SellerDetails{},
            .clients = book_ ? book_->clients() : std::vector<ClientDetails>{},
            .issueDate = issueDate,
            .sourceFile = table ? table->name() : std::string()});
    // Drafts can exist yet yield no invoices when all their billable time is already invoiced.
    if (invoices.empty())
        throw BookError("There is nothing to issue: no client has billable time that is not invoiced yet.");
    return invoices;
}

IssuePlan Workspace::planIssue(const CalendarDate& issueDate) const
{
    try {
        const std::vector<InvoiceToIssue> invoices = invoicesToIssue(issueDate);
        // Issuing needs the seller's details, so a book that would take these numbers exists.
        return {.numbers = book_->numbersToTake(invoices)};
    } catch (const BookError& error) {
        // The refusal text stands in for the numbers, so callers get a plan instead of an
        // exception.
        return {.refusal = error.what()};
    }
}

std::vector<std::string> Workspace::issueInvoices(const CalendarDate& issueDate)
{
    std::vector<std::string> numbers;
    try {
        const std::vector<InvoiceToIssue> invoices = invoicesToIssue(issueDate);
        // The records the drafts were built from are handed to issue together with the invoices,
        // or empty records when there were none.
        const BookRecords seen = invoiceRules_.book ? *invoiceRules_.book : BookRecords{};
        for (const IssuedInvoice& invoice : bookToChange().issue(invoices, seen))
            numbers.push_back(invoice.number);
    } catch (const BookError& error) {
        showBookError(error);
        return {};
    }
    // Only on success: the message is cleared, the records are refreshed so the issued entries
    // leave the next drafts, and the view moves to the issued invoices.
    message_.reset();
    refreshBookRecords();
    invoiceDraftsOpen_ = false;
    bookPage_ = BookPage::invoices;
    emit changed();
    return numbers;
}

QFuture<bool> Workspace::billRowAgain(std::int64_t rowNumber)
{
    // The row is marked in the kept-in-rows set of the entry checks, and the returned future
    // carries the result of that run.
    return runWithRowMarked(invoiceRules_.entryChecks.keptInRows, rowNumber);
}

std::vector<InvoiceSummary> Workspace::issuedInvoices() const
{
    try {
        return book_ ? book_->invoices() : std::vector<InvoiceSummary>{};
    } catch (const BookError&) {
        return {};
    }
}

std::optional<IssuedInvoice> Workspace::issuedInvoice(const std::string& number) const
{
    try {
        return book_ ? book_->invoice(number) : std::nullopt;
    } catch (const BookError&) {
        return std::nullopt;
    }
}

std::vector<BilledEntry> Workspace::billedEntriesOf(const std::string& number) const
{
    try {
        return book_ ? book_->entriesOf(number) : std::vector<BilledEntry>{};
    } catch (const BookError&) {
        return {};
    }
}

bool Workspace::cancelInvoice(const std::string& number, const CalendarDate& date)
{
    // With no book open there is nothing to cancel, so this fails without setting a message.
    if (!book_)
        return false;
    try {
        book_->cancel(number, date);
    } catch (const BookError& error) {
        showBookError(error);
        return false;
    }
    // Refreshing after the cancel lets the cancelled invoice's entries be weighed again in the
    // next run and drafts.
    refreshBookRecords();
    emit changed();
    return true;
}

} // namespace tallyline
