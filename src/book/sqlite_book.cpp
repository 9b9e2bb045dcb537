/*
 * Keeps an invoice book in one SQLite file: it opens or creates the file, refuses a foreign or
 * newer one, applies the schema steps, and then reads and writes seller and client details,
 * invoices, credit notes and billed entries. Statement binds values and reads columns, and every
 * failing SQLite code it meets goes to Database::fail, which throws a BookError the user can act
 * on. Each writing method of SqliteBook opens a Transaction, inserts through Statements and
 * commits, so a throw anywhere rolls back all of it. Invoice numbers come from number_sequence
 * rows keyed by sequenceKeyOf and are taken in the same transaction that stores the invoice.
 * Triggers keep invoices and billed entries append-only: a cancellation is a new credit-note row
 * whose cancels column names the invoice, and reads leave out entries and periods of cancelled
 * invoices.
 */
#include "book/sqlite_book.h"

#include "analysis/invoice_period.h"
#include "book/book_error.h"
#include "book/book_json.h"
#include "book/number_pattern.h"

#include <sqlite3.h>

#include <map>
#include <set>
#include <system_error>

namespace tallyline {

namespace {

// "TLBK": what marks a SQLite file as a book rather than another program's database.
constexpr int bookApplicationId = 0x544C424B;

// Each step takes the schema from the version before it to the next; step i makes version i + 1.
constexpr const char* schemaSteps[] = {
    R"sql(
CREATE TABLE seller_detail(field TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE client_detail(client TEXT NOT NULL, field TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY(client, field)) WITHOUT ROWID;
CREATE TABLE number_sequence(sequence_key TEXT PRIMARY KEY, last_number INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE invoice(
  position INTEGER PRIMARY KEY,
  number TEXT NOT NULL UNIQUE,
  kind TEXT NOT NULL CHECK(kind IN ('invoice', 'credit-note')),
  sequence_key TEXT NOT NULL,
  sequence_number INTEGER NOT NULL,
  client TEXT NOT NULL,
  issue_date TEXT NOT NULL,
  period_start TEXT NOT NULL,
  period_end TEXT NOT NULL,
  currency TEXT NOT NULL,
  total_cents INTEGER NOT NULL,
  cancels TEXT UNIQUE REFERENCES invoice(number),
  document TEXT NOT NULL,
  UNIQUE(sequence_key, sequence_number));
CREATE TABLE billed_entry(
  position INTEGER PRIMARY KEY,
  invoice_number TEXT NOT NULL REFERENCES invoice(number),
  key_version INTEGER NOT NULL,
  content_key TEXT NOT NULL,
  anchor_key TEXT NOT NULL,
  client TEXT NOT NULL,
  entry_date TEXT NOT NULL,
  person TEXT NOT NULL,
  actual_hours REAL NOT NULL,
  billed_hours REAL NOT NULL,
  amount_cents INTEGER NOT NULL,
  source_file TEXT NOT NULL,
  source_row INTEGER NOT NULL);
CREATE INDEX billed_entry_invoice ON billed_entry(invoice_number);
CREATE INDEX billed_entry_content ON billed_entry(content_key);
CREATE TRIGGER invoice_never_changes BEFORE UPDATE ON invoice
  BEGIN SELECT RAISE(ABORT, 'an issued invoice never changes'); END;
CREATE TRIGGER invoice_never_deleted BEFORE DELETE ON invoice
  BEGIN SELECT RAISE(ABORT, 'an issued invoice is never deleted'); END;
CREATE TRIGGER billed_entry_never_changes BEFORE UPDATE ON billed_entry
  BEGIN SELECT RAISE(ABORT, 'a billed entry never changes'); END;
CREATE TRIGGER billed_entry_never_deleted BEFORE DELETE ON billed_entry
  BEGIN SELECT RAISE(ABORT, 'a billed entry is never deleted'); END;
)sql",
};
// Ties the step count to bookSchemaVersion, so prepareForChanges, which indexes schemaSteps for
// each step below that version, stays in bounds; with the one step shown, the version is 1.
static_assert(std::size(schemaSteps) == bookSchemaVersion);

// Declared ahead because Statement holds a Database& and sends failures to Database::fail; the
// Statement members that call into Database are defined after it.
class Database;

// One prepared statement; values from files and users reach SQL only through its binds.
class Statement {
public:
    // A failure to prepare throws through check, so the constructor either completes with a
    // prepared statement or leaves by an exception.
    Statement(Database& database, const char* sql);
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as std::string("name") may
    // die right after the call; each bind returns the statement so calls chain.
    Statement& bind(int index, const std::string& text)
    {
        check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind(int index, std::int64_t value)
    {
        check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }
    Statement& bind(int index, double value)
    {
        check(sqlite3_bind_double(statement_, index, value));
        return *this;
    }
    Statement& bindNull(int index)
    {
        check(sqlite3_bind_null(statement_, index));
        return *this;
    }
    // True while there is a row to read.
    bool step();
    // Steps to the end and makes the statement ready for new values.
    void run()
    {
        // sqlite3_reset keeps the bound values, so a loop that reuses the statement must bind
        // every parameter again before the next run.
        while (step()) {
        }
        sqlite3_reset(statement_);
    }
    std::string text(int column) const
    {
        // sqlite3_column_text gives null for a NULL column, which reads as an empty string; the
        // byte count is taken after the text so text with embedded NULs keeps its full length.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    double real(int column) const { return sqlite3_column_double(statement_, column); }

private:
    // Any code other than SQLITE_OK throws, with the connection's latest message as detail.
    void check(int code);
    Database& database_;
    sqlite3_stmt* statement_ = nullptr;
};

class Database {
public:
    Database(const std::filesystem::path& path, int flags)
        : path_(path)
    {
        // On failure SQLite may still hand back a handle that carries the message; it is closed
        // here because a throwing constructor never runs the destructor.
        const int code = sqlite3_open_v2(path.string().c_str(), &handle_, flags, nullptr);
        if (code != SQLITE_OK) {
            const std::string detail = handle_ ? sqlite3_errmsg(handle_) : sqlite3_errstr(code);
            sqlite3_close(handle_);
            handle_ = nullptr;
            throw BookError("The book " + path_.string() + " could not be opened: " + detail + ".");
        }
        // With extended codes on, fail masks the code to its primary part.
        sqlite3_extended_result_codes(handle_, 1);
        // Waits up to bookBusyTimeoutMs for another connection's lock before a call reports
        // SQLITE_BUSY.
        sqlite3_busy_timeout(handle_, bookBusyTimeoutMs);
    }
    ~Database() { sqlite3_close(handle_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() { return handle_; }
    const std::filesystem::path& path() const { return path_; }

    // Runs SQL without binds; every caller in this file passes fixed SQL or SQL built from
    // constants.
    void execute(const char* sql)
    {
        char* message = nullptr;
        const int code = sqlite3_exec(handle_, sql, nullptr, nullptr, &message);
        // The message is copied before sqlite3_free releases it, so fail can still use it.
        const std::string detail = message ? message : "";
        sqlite3_free(message);
        if (code != SQLITE_OK)
            fail(code, detail);
    }

    std::int64_t pragmaValue(const char* sql)
    {
        Statement statement(*this, sql);
        return statement.step() ? statement.integer(0) : 0;
    }

    // The message for a failed call: what the user can do about it, and that nothing changed.
    [[noreturn]] void fail(int code, const std::string& detail)
    {
        const std::string where = path_.string();
        // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
        // 517 & 0xFF gives 5, SQLITE_BUSY, so it takes the busy message.
        switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw BookError("The book " + where + " is busy in another program; nothing was changed. Try again.");
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            throw BookError("The book " + where + " cannot be written (" + detail + "); nothing was changed.");
        case SQLITE_FULL:
            throw BookError("The disk holding the book " + where + " is full; nothing was changed.");
        case SQLITE_NOTADB:
            throw BookError(where + " is not a Tallyline book; it was left untouched.");
        case SQLITE_CORRUPT:
            throw BookError("The book " + where + " is damaged (" + detail + "); nothing was written to it.");
        case SQLITE_IOERR:
            throw BookError(
                "The book " + where + " could not be read or written (" + detail + "); nothing was changed.");
        default:
            throw BookError("The book " + where + " refused the change (" + detail + "); nothing was changed.");
        }
    }

private:
    std::filesystem::path path_;
    sqlite3* handle_ = nullptr;
};

Statement::Statement(Database& database, const char* sql)
    : database_(database)
{
    check(sqlite3_prepare_v2(database.handle(), sql, -1, &statement_, nullptr));
}

// SQLITE_DONE ends the rows without error; it is not passed to check, which would throw on
// anything but SQLITE_OK. Every other code throws.
bool Statement::step()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        check(code);
    return false;
}

void Statement::check(int code)
{
    if (code != SQLITE_OK)
        database_.fail(code, sqlite3_errmsg(database_.handle()));
}

// A transaction that rolls back unless committed. Immediate, so that two programs issuing
// at once queue for the write lock at the start instead of failing half-way.
class Transaction {
public:
    // If the write lock cannot be had within the busy timeout, execute throws here, and no
    // Transaction exists to roll back.
    explicit Transaction(Database& database)
        : database_(database)
    {
        database_.execute("BEGIN IMMEDIATE");
    }
    // Errors are ignored because a destructor must not throw; this runs while an exception unwinds
    // a writing method and undoes all its inserts, sequence updates included.
    ~Transaction()
    {
        if (!committed_)
            sqlite3_exec(database_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // committed_ is set only after COMMIT succeeds, so a failed COMMIT still gets the rollback.
    void commit()
    {
        database_.execute("COMMIT");
        committed_ = true;
    }

private:
    Database& database_;
    bool committed_ = false;
};

// Sets each member whose declared name matches the stored field; rows with field names not in
// fields are skipped.
template <typename Details>
void readDetails(
    std::span<const DetailField<Details>> fields, Details& details, const std::string& field, const std::string& value)
{
    for (const DetailField<Details>& known : fields) {
        if (known.name == field)
            details.*(known.member) = value;
    }
}

// The book store over one connection; isNew_ and version_ come from checkKind and steer
// prepareForChanges.
class SqliteBook final : public BookStore {
public:
    // openFlags runs in the initializer, before the connection exists. Read access only opens a
    // file that exists, so isNew_ there means an existing file with no book in it.
    SqliteBook(const std::filesystem::path& path, BookAccess access)
        : database_(path, openFlags(path, access))
    {
        checkKind();
        if (access == BookAccess::change)
            prepareForChanges();
        else if (isNew_)
            throw BookError(path.string() + " is not a Tallyline book; it was left untouched.");
    }

    // Members with no stored row keep the values of a default SellerDetails.
    SellerDetails seller() const override
    {
        SellerDetails seller;
        Statement select(db(), "SELECT field, value FROM seller_detail");
        while (select.step())
            readDetails(sellerFields(), seller, select.text(0), select.text(1));
        return seller;
    }

    // Deleting all rows before inserting means a field cleared by the user loses its row; empty
    // values are never stored and read back as defaults.
    void saveSeller(const SellerDetails& seller) override
    {
        Transaction transaction(database_);
        database_.execute("DELETE FROM seller_detail");
        Statement insert(database_, "INSERT INTO seller_detail(field, value) VALUES(?1, ?2)");
        for (const auto& [field, value] : sellerFieldValues(seller)) {
            if (value.empty())
                continue;
            insert.bind(1, field).bind(2, value).run();
        }
        transaction.commit();
    }

    // A client counts as found only with at least one row; writeClient always writes a "name" row,
    // so every saved client is found.
    std::optional<ClientDetails> client(const std::string& name) const override
    {
        Statement select(db(), "SELECT field, value FROM client_detail WHERE client = ?1");
        select.bind(1, name);
        ClientDetails client{.name = name};
        bool found = false;
        while (select.step()) {
            found = true;
            readDetails(clientFields(), client, select.text(0), select.text(1));
        }
        return found ? std::optional(client) : std::nullopt;
    }

    std::vector<ClientDetails> clients() const override
    {
        std::vector<ClientDetails> clients;
        Statement select(db(), "SELECT DISTINCT client FROM client_detail ORDER BY client");
        // The dereference relies on the name having just been read from client_detail.
        while (select.step())
            clients.push_back(*client(select.text(0)));
        return clients;
    }

    void saveClient(const ClientDetails& client) override
    {
        Transaction transaction(database_);
        writeClient(client);
        transaction.commit();
    }

    std::vector<IssuedInvoice> issue(const std::vector<InvoiceToIssue>& invoices, const BookRecords& seen) override
    {
        // The whole issue is one transaction: either every invoice, its sequence number and its
        // entries are stored, or nothing is.
        Transaction transaction(database_);
        // Checked before any number is taken, so a book changed since the drafts aborts with
        // nothing stored.
        checkUnchangedSince(invoices, seen);
        // The pattern as it stands when the lock is held: a change made meanwhile in
        // another program counts.
        const SellerDetails seller = withSellerDefaults(this->seller());
        std::vector<IssuedInvoice> issued;
        for (const InvoiceToIssue& toIssue : invoices) {
            // A copy, so the caller's draft is left untouched; store fills in its number.
            IssuedInvoice invoice = toIssue.invoice;
            store(invoice, seller.numberPattern);
            // Taken by value so the invoice number can be set on each entry.
            for (BilledEntry entry : toIssue.entries) {
                entry.invoiceNumber = invoice.number;
                insertEntry(entry);
            }
            issued.push_back(std::move(invoice));
        }
        transaction.commit();
        return issued;
    }

    // Previews numbers without writing. lastOf counts on per key, so two drafts in a sequence
    // whose last number is 4 get 5 and 6. No lock is held; issue takes numbers afresh under its
    // lock, so they can differ if another program issues in between.
    std::vector<std::string> numbersToTake(const std::vector<InvoiceToIssue>& invoices) const override
    {
        const std::string pattern = withSellerDefaults(seller()).numberPattern;
        std::map<std::string, std::int64_t> lastOf;
        std::vector<std::string> numbers;
        for (const InvoiceToIssue& toIssue : invoices) {
            const IssuedInvoice& invoice = toIssue.invoice;
            const CalendarDate date = *parseDayKey(invoice.issueDate);
            const std::string key = sequenceKeyOf(pattern, date, invoice.client.name);
            if (!lastOf.contains(key))
                lastOf[key] = lastNumberOf(key);
            numbers.push_back(invoiceNumberOf(pattern, date, invoice.client.name, ++lastOf[key]));
        }
        return numbers;
    }

    // The checks and the store share one transaction, so nothing changes between finding the
    // invoice uncancelled and storing its credit note; the unique cancels column also refuses a
    // second note.
    IssuedInvoice cancel(const std::string& number, const CalendarDate& date) override
    {
        Transaction transaction(database_);
        const std::optional<IssuedInvoice> invoice = this->invoice(number);
        if (!invoice)
            throw BookError("The book has no invoice " + number + ".");
        if (invoice->kind == DocumentKind::creditNote)
            throw BookError(number + " is a credit note; only an invoice can be cancelled.");
        if (const std::string by = cancelledBy(number); !by.empty())
            throw BookError("Invoice " + number + " was cancelled already, by credit note " + by + ".");
        IssuedInvoice note = creditNoteFor(*invoice, dayKey(date));
        store(note, withSellerDefaults(seller()).numberPattern);
        transaction.commit();
        return note;
    }

    // The nested select finds the credit note that cancels each row; coalesce gives an empty
    // string for none or for an invoice that cancels nothing.
    std::vector<InvoiceSummary> invoices() const override
    {
        std::vector<InvoiceSummary> out;
        Statement select(db(),
            "SELECT i.kind, i.number, i.client, i.issue_date, i.currency, i.total_cents, coalesce(i.cancels, ''),"
            " coalesce((SELECT c.number FROM invoice c WHERE c.cancels = i.number), '')"
            " FROM invoice i ORDER BY i.position");
        while (select.step())
            out.push_back({.kind = select.text(0) == "credit-note" ? DocumentKind::creditNote : DocumentKind::invoice,
                .number = select.text(1),
                .client = select.text(2),
                .issueDate = select.text(3),
                .currency = select.text(4),
                .totalCents = select.integer(5),
                .cancels = select.text(6),
                .cancelledBy = select.text(7)});
        return out;
    }

    // The document column holds the whole invoice as JSON; the other columns are copies used for
    // queries and checks.
    std::optional<IssuedInvoice> invoice(const std::string& number) const override
    {
        Statement select(db(), "SELECT document FROM invoice WHERE number = ?1");
        select.bind(1, number);
        if (!select.step())
            return std::nullopt;
        return invoiceFromJson(select.text(0));
    }

    // A credit note bills nothing itself, so its entries are the ones stored on the invoice it
    // cancels: a note cancelling 2026-003 returns the entries of 2026-003.
    std::vector<BilledEntry> entriesOf(const std::string& number) const override
    {
        const std::optional<IssuedInvoice> document = invoice(number);
        if (!document)
            return {};
        const std::string billedOn = document->cancels.empty() ? number : document->cancels;
        return billedEntries(&billedOn);
    }

    // Entries and periods of cancelled invoices are left out, so their work counts as unbilled
    // again. A period is taken only from an invoice with both bounds set and both parsing as day
    // keys; others are skipped.
    BookRecords records() const override
    {
        BookRecords records;
        Statement entries(db(),
            "SELECT e.content_key, e.anchor_key, e.client, e.invoice_number, e.actual_hours FROM billed_entry e"
            " WHERE NOT EXISTS (SELECT 1 FROM invoice c WHERE c.cancels = e.invoice_number) ORDER BY e.position");
        while (entries.step())
            records.records.push_back({.keys = {.content = entries.text(0), .anchor = entries.text(1)},
                .client = entries.text(2),
                .invoiceNumber = entries.text(3),
                .hours = entries.real(4)});
        Statement periods(db(),
            "SELECT i.client, i.period_start, i.period_end, i.number FROM invoice i"
            " WHERE i.kind = 'invoice' AND i.period_start <> '' AND i.period_end <> ''"
            " AND NOT EXISTS (SELECT 1 FROM invoice c WHERE c.cancels = i.number) ORDER BY i.position");
        while (periods.step()) {
            const auto from = parseDayKey(periods.text(1));
            const auto to = parseDayKey(periods.text(2));
            if (from && to)
                records.periods.push_back(
                    {.client = periods.text(0), .from = *from, .to = *to, .invoiceNumber = periods.text(3)});
        }
        return records;
    }

    std::vector<std::string> check() const override
    {
        std::vector<std::string> faults;
        {
            Statement integrity(db(), "PRAGMA integrity_check");
            while (integrity.step()) {
                if (const std::string line = integrity.text(0); line != "ok")
                    faults.push_back("storage: " + line);
            }
        }
        {
            Statement keys(db(), "PRAGMA foreign_key_check");
            while (keys.step())
                faults.push_back("storage: a row of " + keys.text(0) + " refers to nothing");
        }
        checkSequences(faults);
        checkDocuments(faults);
        // Finds entries whose invoice_number names no row of kind 'invoice', including entries
        // that point at a credit note.
        Statement orphans(db(),
            "SELECT e.position, e.invoice_number FROM billed_entry e"
            " WHERE NOT EXISTS (SELECT 1 FROM invoice i WHERE i.number = e.invoice_number AND i.kind = 'invoice')");
        while (orphans.step())
            faults.push_back("billed entry " + std::to_string(orphans.integer(0)) + " belongs to no invoice ("
                + orphans.text(1) + ")");
        return faults;
    }

    // Holds everything fill needs, including every sequence row, so last numbers come back
    // exactly.
    BookContents contents() const override
    {
        BookContents contents{.seller = seller(), .clients = clients()};
        Statement sequences(db(), "SELECT sequence_key, last_number FROM number_sequence ORDER BY sequence_key");
        while (sequences.step())
            contents.sequences.push_back({.key = sequences.text(0), .last = sequences.integer(1)});
        Statement invoices(db(), "SELECT document, sequence_key, sequence_number FROM invoice ORDER BY position");
        while (invoices.step())
            contents.invoices.push_back({.invoice = invoiceFromJson(invoices.text(0)),
                .sequenceKey = invoices.text(1),
                .sequenceNumber = invoices.integer(2)});
        contents.entries = billedEntries(nullptr);
        return contents;
    }

    // Order matters with foreign keys on: invoices go in before the entries that refer to them,
    // and invoices in stored order put each invoice before a credit note that cancels it. check
    // then sees the uncommitted rows, and a fault throws, which rolls the whole import back.
    void fill(const BookContents& contents) override
    {
        Transaction transaction(database_);
        if (!isEmpty())
            throw BookError("The book " + database_.path().string()
                + " is not empty; import fills only an empty book. Nothing was changed.");
        Statement seller(database_, "INSERT INTO seller_detail(field, value) VALUES(?1, ?2)");
        for (const auto& [field, value] : sellerFieldValues(contents.seller)) {
            if (!value.empty()) {
                seller.bind(1, field).bind(2, value).run();
            }
        }
        for (const ClientDetails& client : contents.clients)
            writeClient(client);
        Statement sequence(database_, "INSERT INTO number_sequence(sequence_key, last_number) VALUES(?1, ?2)");
        for (const NumberSequence& s : contents.sequences) {
            sequence.bind(1, s.key).bind(2, s.last).run();
        }
        for (const StoredInvoice& stored : contents.invoices)
            insertInvoice(stored.invoice, stored.sequenceKey, stored.sequenceNumber);
        for (const BilledEntry& entry : contents.entries)
            insertEntry(entry);
        std::vector<std::string> faults = check();
        if (!faults.empty())
            throw BookError("The import breaks the book's rules (" + faults.front() + "); nothing was imported.");
        transaction.commit();
    }

private:
    // Static because it runs before database_ is built. Failures of exists or create_directories
    // are only recorded in error; a missing directory then shows up as a failure to open.
    static int openFlags(const std::filesystem::path& path, BookAccess access)
    {
        std::error_code error;
        const bool exists = std::filesystem::exists(path, error);
        if (access == BookAccess::read) {
            if (!exists)
                throw BookError("There is no book at " + path.string() + ".");
            return SQLITE_OPEN_READONLY;
        }
        if (!exists && path.has_parent_path())
            std::filesystem::create_directories(path.parent_path(), error);
        return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }

    // Statement needs a non-const Database, so const readers reach the connection through this
    // cast.
    Database& db() const { return const_cast<Database&>(database_); }

    // A file that is not a book, or is one from a newer version, is refused before anything
    // is written to it.
    void checkKind()
    {
        // A new file, including one SQLITE_OPEN_CREATE just made, has application id 0,
        // user_version 0 and no schema objects; a file that is not SQLite fails on the first read
        // with SQLITE_NOTADB.
        const std::int64_t applicationId = database_.pragmaValue("PRAGMA application_id");
        const std::int64_t version = database_.pragmaValue("PRAGMA user_version");
        const std::int64_t tables = database_.pragmaValue("SELECT count(*) FROM sqlite_schema");
        // All three must be zero, so a SQLite database with tables of its own but no application
        // id is refused below.
        isNew_ = applicationId == 0 && version == 0 && tables == 0;
        if (isNew_)
            return;
        if (applicationId != bookApplicationId)
            throw BookError(database_.path().string() + " is not a Tallyline book; it was left untouched.");
        if (version > bookSchemaVersion)
            throw BookError("The book " + database_.path().string() + " was written by a newer version of Tallyline "
                + "(schema " + std::to_string(version) + "); this version reads up to schema "
                + std::to_string(bookSchemaVersion) + ". It was left untouched.");
        version_ = version;
    }

    void prepareForChanges()
    {
        database_.execute("PRAGMA journal_mode = WAL");
        database_.execute("PRAGMA synchronous = FULL");
        database_.execute("PRAGMA foreign_keys = ON");
        if (version_ == bookSchemaVersion && !isNew_)
            return;
        Transaction transaction(database_);
        // Read again under the lock: another program may have made or migrated it meanwhile.
        const std::int64_t version = database_.pragmaValue("PRAGMA user_version");
        for (std::int64_t step = version; step < bookSchemaVersion; ++step)
            database_.execute(schemaSteps[step]);
        // Both marks are written in the schema's transaction, so the file is either left as it was
        // or becomes a complete book.
        database_.execute(("PRAGMA application_id = " + std::to_string(bookApplicationId)).c_str());
        database_.execute(("PRAGMA user_version = " + std::to_string(bookSchemaVersion)).c_str());
        transaction.commit();
    }

    // Counts invoices, seller and client details and sequences.
    bool isEmpty() const
    {
        return db().pragmaValue("SELECT count(*) FROM invoice") == 0
            && db().pragmaValue("SELECT count(*) FROM seller_detail") == 0
            && db().pragmaValue("SELECT count(*) FROM client_detail") == 0
            && db().pragmaValue("SELECT count(*) FROM number_sequence") == 0;
    }

    // Deleting first makes the stored fields exactly the given ones; callers hold the transaction.
    void writeClient(const ClientDetails& client)
    {
        Statement clear(database_, "DELETE FROM client_detail WHERE client = ?1");
        clear.bind(1, client.name).run();
        Statement insert(database_, "INSERT INTO client_detail(client, field, value) VALUES(?1, ?2, ?3)");
        // A client is known once saved, even with every field empty.
        insert.bind(1, client.name).bind(2, std::string("name")).bind(3, client.name).run();
        for (const auto& [field, value] : clientFieldValues(client)) {
            if (value.empty())
                continue;
            insert.bind(1, client.name).bind(2, field).bind(3, value).run();
        }
    }

    // cancels is unique, so at most one credit note names the invoice.
    std::string cancelledBy(const std::string& number) const
    {
        Statement select(db(), "SELECT number FROM invoice WHERE cancels = ?1");
        select.bind(1, number);
        return select.step() ? select.text(0) : std::string();
    }

    // Each content key about to be billed is on as many standing invoices as when the
    // drafts were made.
    void checkUnchangedSince(const std::vector<InvoiceToIssue>& invoices, const BookRecords& seen)
    {
        // How often each content key stood on uncancelled invoices when the drafts were made; a
        // key missing there counts as 0.
        std::map<std::string, std::int64_t> seenCounts;
        for (const BilledRecord& record : seen.records)
            ++seenCounts[record.keys.content];
        Statement count(database_,
            "SELECT count(*) FROM billed_entry e WHERE e.content_key = ?1"
            " AND NOT EXISTS (SELECT 1 FROM invoice c WHERE c.cancels = e.invoice_number)");
        std::set<std::string> checked;
        for (const InvoiceToIssue& invoice : invoices) {
            for (const BilledEntry& entry : invoice.entries) {
                // A content key shared by several entries is counted once.
                if (!checked.insert(entry.contentKey).second)
                    continue;
                count.bind(1, entry.contentKey);
                // count(*) always gives one row; run finishes and resets the statement for the
                // next key.
                const std::int64_t now = count.step() ? count.integer(0) : 0;
                count.run();
                // If key K had 0 standing entries at drafting and another program has since billed
                // it, now is 1 and nothing is issued; a cancellation lowers now the same way.
                if (now != seenCounts[entry.contentKey])
                    throw BookError("Another program issued or cancelled invoices with entries of these drafts "
                                    "while they were made; nothing was issued. Make the drafts again.");
            }
        }
    }

    // 0 when the sequence has no row yet, so the first number of a new sequence is 1.
    std::int64_t lastNumberOf(const std::string& sequenceKey) const
    {
        Statement last(db(), "SELECT last_number FROM number_sequence WHERE sequence_key = ?1");
        last.bind(1, sequenceKey);
        return last.step() ? last.integer(0) : 0;
    }

    // Takes the next number of the invoice's sequence and stores the invoice with it.
    void store(IssuedInvoice& invoice, const std::string& pattern)
    {
        // The issue date must parse as a day key; the result is dereferenced unchecked.
        const std::optional<CalendarDate> date = parseDayKey(invoice.issueDate);
        const std::string key = sequenceKeyOf(pattern, *date, invoice.client.name);
        const std::int64_t next = lastNumberOf(key) + 1;
        invoice.number = invoiceNumberOf(pattern, *date, invoice.client.name, next);
        // If two sequence keys give the same number text, this stops the issue with a message
        // pointing at the pattern before anything of this invoice is written, and the throw rolls
        // back the rest.
        if (this->invoice(invoice.number))
            throw BookError("The number pattern " + pattern + " gives " + invoice.number
                + " again, which an invoice has already; change the seller's number-pattern. Nothing was issued.");
        // Creates the row with the first number or moves last_number on; number_sequence has no
        // triggers, so it can be updated.
        Statement save(database_,
            "INSERT INTO number_sequence(sequence_key, last_number) VALUES(?1, ?2)"
            " ON CONFLICT(sequence_key) DO UPDATE SET last_number = excluded.last_number");
        save.bind(1, key).bind(2, next).run();
        insertInvoice(invoice, key, next);
    }

    void insertInvoice(const IssuedInvoice& invoice, const std::string& sequenceKey, std::int64_t sequenceNumber)
    {
        // Used both for new invoices and by fill, which passes the stored sequence key and number
        // unchanged.
        Statement insert(database_,
            "INSERT INTO invoice(number, kind, sequence_key, sequence_number, client, issue_date, period_start,"
            " period_end, currency, total_cents, cancels, document) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10,"
            " ?11, ?12)");
        insert.bind(1, invoice.number)
            .bind(2, std::string(documentKindWord(invoice.kind)))
            .bind(3, sequenceKey)
            .bind(4, sequenceNumber)
            .bind(5, invoice.client.name)
            .bind(6, invoice.issueDate)
            .bind(7, invoice.periodStart)
            .bind(8, invoice.periodEnd)
            .bind(9, invoice.currency)
            .bind(10, invoice.totalCents)
            .bind(12, invoiceJson(invoice));
        // NULL for an invoice that cancels nothing: NULL passes both the unique and the
        // foreign-key rule for any number of rows, where an empty string would refer to no
        // invoice.
        if (invoice.cancels.empty())
            insert.bindNull(11);
        else
            insert.bind(11, invoice.cancels);
        insert.run();
    }

    void insertEntry(const BilledEntry& entry)
    {
        // With foreign keys on, entry.invoiceNumber must name an invoice already stored.
        Statement insert(database_,
            "INSERT INTO billed_entry(invoice_number, key_version, content_key, anchor_key, client, entry_date,"
            " person, actual_hours, billed_hours, amount_cents, source_file, source_row)"
            " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        // The cast picks the int64 overload; an int argument would be ambiguous between the int64
        // and double binds.
        insert.bind(1, entry.invoiceNumber)
            .bind(2, static_cast<std::int64_t>(entry.keyVersion))
            .bind(3, entry.contentKey)
            .bind(4, entry.anchorKey)
            .bind(5, entry.client)
            .bind(6, entry.entryDate)
            .bind(7, entry.person)
            .bind(8, entry.actualHours)
            .bind(9, entry.billedHours)
            .bind(10, entry.amountCents)
            .bind(11, entry.sourceFile)
            .bind(12, entry.sourceRow)
            .run();
    }

    // The billed entries in the order they were stored: of one invoice, or of all with none.
    std::vector<BilledEntry> billedEntries(const std::string* invoiceNumber) const
    {
        // An unbound parameter is NULL, so with no invoice number every entry is returned.
        Statement entries(db(),
            "SELECT key_version, content_key, anchor_key, client, invoice_number, entry_date, person, actual_hours,"
            " billed_hours, amount_cents, source_file, source_row FROM billed_entry"
            " WHERE ?1 IS NULL OR invoice_number = ?1 ORDER BY position");
        if (invoiceNumber)
            entries.bind(1, *invoiceNumber);
        std::vector<BilledEntry> out;
        while (entries.step())
            out.push_back({.keyVersion = static_cast<int>(entries.integer(0)),
                .contentKey = entries.text(1),
                .anchorKey = entries.text(2),
                .client = entries.text(3),
                .invoiceNumber = entries.text(4),
                .entryDate = entries.text(5),
                .person = entries.text(6),
                .actualHours = entries.real(7),
                .billedHours = entries.real(8),
                .amountCents = entries.integer(9),
                .sourceFile = entries.text(10),
                .sourceRow = entries.integer(11)});
        return out;
    }

    // Numbers run 1, 2, 3 … in each sequence, and the sequence remembers the last.
    void checkSequences(std::vector<std::string>& faults) const
    {
        // The sequence numbers taken per key; their set runs 1 to highest with no gap exactly when
        // its least is 1 and its size equals the highest. For {1, 2, 4}, size 3 is not 4, a gap;
        // for {2, 3} the least is not 1.
        std::map<std::string, std::set<std::int64_t>> taken;
        Statement numbers(db(), "SELECT sequence_key, sequence_number FROM invoice");
        while (numbers.step())
            taken[numbers.text(0)].insert(numbers.integer(1));
        std::map<std::string, std::int64_t> lasts;
        Statement sequences(db(), "SELECT sequence_key, last_number FROM number_sequence");
        while (sequences.step())
            lasts[sequences.text(0)] = sequences.integer(1);
        for (const auto& [key, numbersTaken] : taken) {
            const std::int64_t highest = *numbersTaken.rbegin();
            if (*numbersTaken.begin() != 1 || static_cast<std::int64_t>(numbersTaken.size()) != highest)
                faults.push_back("sequence " + key + ": the numbers 1 to " + std::to_string(highest) + " have gaps");
            // lasts[key] inserts 0 for a key with invoices but no sequence row, and that 0 is
            // reported as the last number given.
            if (lasts[key] != highest)
                faults.push_back("sequence " + key + ": it last gave " + std::to_string(lasts[key])
                    + ", but the highest number stored is " + std::to_string(highest));
        }
        // A sequence row with numbers given but no invoice stored for them.
        for (const auto& [key, last] : lasts) {
            if (!taken.contains(key) && last != 0)
                faults.push_back("sequence " + key + ": it gave " + std::to_string(last) + " numbers, none stored");
        }
    }

    // Each document's lines add up to its net amount, its VAT lines to its tax, and the
    // two to its total; the columns agree with the document.
    void checkDocuments(std::vector<std::string>& faults) const
    {
        Statement documents(db(), "SELECT number, total_cents, document FROM invoice ORDER BY position");
        while (documents.step()) {
            const std::string number = documents.text(0);
            IssuedInvoice invoice;
            try {
                // A document that does not parse becomes a fault and the next row is checked.
                invoice = invoiceFromJson(documents.text(2));
            } catch (const BookError&) {
                faults.push_back("invoice " + number + ": its stored document does not read");
                continue;
            }
            std::int64_t net = 0;
            for (const IssuedLine& line : invoice.lines)
                net += line.amountCents;
            std::int64_t taxable = 0;
            std::int64_t tax = 0;
            for (const VatLine& vat : invoice.vat) {
                taxable += vat.taxableCents;
                tax += vat.taxCents;
            }
            // Lines of 100 and 50 cents give net 150; VAT lines must also be taxable on 150, and
            // with tax 30 the total must be 180.
            if (net != invoice.netCents || taxable != invoice.netCents)
                faults.push_back("invoice " + number + ": its lines do not add up to its net amount");
            if (tax != invoice.taxCents || invoice.netCents + invoice.taxCents != invoice.totalCents)
                faults.push_back("invoice " + number + ": its VAT and net amount do not add up to its total");
            // The number and total columns must match the stored document.
            if (invoice.number != number || invoice.totalCents != documents.integer(1))
                faults.push_back("invoice " + number + ": its stored document disagrees with its number or total");
        }
    }

    Database database_;
    // True when the opened file had no application id, no user_version and no schema objects.
    bool isNew_ = false;
    // The schema version read at open; 0 for a new file.
    std::int64_t version_ = 0;
};

} // namespace

// Construction throws BookError when the file is missing, foreign, newer or cannot be prepared for
// changes.
std::unique_ptr<BookStore> openSqliteBook(const std::filesystem::path& path, BookAccess access)
{
    return std::make_unique<SqliteBook>(path, access);
}

} // namespace tallyline
