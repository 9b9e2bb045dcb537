/*
 * Checks the SQLite-backed book returned by openSqliteBook, with each test working in its own
 * temporary folder. Issuing numbers invoices without gaps from the seller's pattern and stores the
 * seller's details as they were at that moment. Cancelling adds a credit note and frees the
 * cancelled invoice's entries for later billing. Issuing refuses entries billed since the records
 * the caller passes in. Export to JSON and import into an empty book give back the same contents.
 * Files that are no book, or a newer one, are refused and left byte for byte as they were, and a
 * book opened for reading refuses every change. Raw sqlite3 handles probe the storage directly and
 * tamper with it.
 */
#include "book/book_error.h"
#include "book/book_json.h"
#include "book/sqlite_book.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tallyline;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class SqliteBookTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep each test's folder apart; any leftover of that name is
        // removed first.
        folder_ = std::filesystem::temp_directory_path()
            / ("tallyline-book-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        // Gives the owner full rights on the folder again so remove_all can delete it and its
        // contents.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path path(const char* name = "book.sqlite") const { return folder_ / name; }

    // The number pattern saved with the seller decides how issue numbers invoices; the default
    // gives a four-digit year, a hyphen and three digits.
    std::unique_ptr<BookStore> openWithSeller(const std::filesystem::path& at, const char* pattern = "{YYYY}-{SEQ:3}")
    {
        auto book = openSqliteBook(at, BookAccess::change);
        book->saveSeller({.name = "Anna Berg", .numberPattern = pattern});
        return book;
    }

    std::filesystem::path folder_;
};

// Builds one invoice with a line of 2 h at 50.00 (10000 cents), 19 % VAT of 1900 and a total of
// 11900, plus one billed entry per content key. The due date equals the issue date, and every
// entry claims the same source row.
InvoiceToIssue invoiceFor(const char* client, const char* date, std::vector<std::string> contentKeys,
    const char* periodStart = "2026-11-01", const char* periodEnd = "2026-11-30")
{
    InvoiceToIssue issue;
    issue.invoice.issueDate = date;
    issue.invoice.dueDate = date;
    issue.invoice.periodStart = periodStart;
    issue.invoice.periodEnd = periodEnd;
    issue.invoice.currency = "EUR";
    issue.invoice.seller = {.name = "Anna Berg"};
    issue.invoice.client = {.name = client, .billingName = client};
    issue.invoice.lines
        = {{.text = "Work", .quantityHundredths = 200, .unitPriceTenThousandths = 500000, .amountCents = 10000}};
    issue.invoice.vat = {{.category = "S", .rate = "19", .taxableCents = 10000, .taxCents = 1900}};
    issue.invoice.netCents = 10000;
    issue.invoice.taxCents = 1900;
    issue.invoice.totalCents = 11900;
    // A key given twice yields two entries, which the cancelling test relies on.
    for (const std::string& key : contentKeys)
        issue.entries.push_back({.keyVersion = 1,
            .contentKey = key,
            .anchorKey = "1:anchor-" + key,
            .client = client,
            .entryDate = "2026-11-02",
            .person = "Ann",
            .actualHours = 2,
            .billedHours = 2,
            .amountCents = 10000,
            .sourceFile = "nov.csv",
            .sourceRow = 2});
    return issue;
}

std::vector<std::string> numbersOf(const std::vector<IssuedInvoice>& invoices)
{
    std::vector<std::string> numbers;
    for (const IssuedInvoice& invoice : invoices)
        numbers.push_back(invoice.number);
    return numbers;
}

// Reads the whole file as raw bytes, so a refusal can be shown to have left the file unchanged.
std::string fileBytes(const std::filesystem::path& at)
{
    std::ifstream stream(at, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

} // namespace

TEST_F(SqliteBookTest, NumbersAreGaplessRestartWithTheYearAndKeepTheDetailsOfTheirDay)
{
    auto book = openWithSeller(path());
    // Invoices issued in one call take consecutive numbers in the order given; empty records are
    // passed because nothing was billed before.
    EXPECT_EQ(numbersOf(book->issue(
                  {invoiceFor("Acme", "2026-12-30", {"1:a"}), invoiceFor("Beta", "2026-12-31", {"1:b"})}, {})),
        (std::vector<std::string>{"2026-001", "2026-002"}));
    // A later year's first invoice restarts the running number at 001.
    EXPECT_EQ(numbersOf(book->issue({invoiceFor("Acme", "2027-01-02", {"1:c"})}, {})),
        (std::vector<std::string>{"2027-001"}));
    // The seller's details change; what was issued does not.
    book->saveSeller({.name = "Anna Berg GmbH", .numberPattern = "{YYYY}-{SEQ:3}"});
    // The stored invoice keeps the seller's name as it was when issued, even after saveSeller.
    EXPECT_EQ(book->invoice("2026-001")->seller.name, "Anna Berg");
    // The new year's sequence continues at 002 under the changed seller details.
    EXPECT_EQ(numbersOf(book->issue({invoiceFor("Acme", "2027-01-03", {"1:d"})}, {})),
        (std::vector<std::string>{"2027-002"}));
    EXPECT_EQ(book->check(), std::vector<std::string>());
    // Stored invoices never change: the storage refuses it as well as the interface.
    sqlite3* raw = nullptr;
    // A second connection on the same file, opened while the book is still open, so the storage
    // can be probed directly.
    ASSERT_EQ(sqlite3_open(path().c_str(), &raw), SQLITE_OK);
    // Both the update and the delete fail at the storage level.
    EXPECT_NE(sqlite3_exec(raw, "UPDATE invoice SET total_cents = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(raw, "DELETE FROM billed_entry", nullptr, nullptr, nullptr), SQLITE_OK);
    // A sequence that claims a number it never stored is a fault `check` names.
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE number_sequence SET last_number = 5 WHERE sequence_key LIKE '%2027'", nullptr,
                  nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(raw);
    // Setting the later year's sequence to 5 while its highest stored number is 2 makes check
    // report exactly that mismatch.
    EXPECT_THAT(book->check(),
        testing::ElementsAre("sequence {YYYY}-{SEQ:3}|year=2027: it last gave 5, but the highest "
                             "number stored is 2"));
}

TEST_F(SqliteBookTest, CancellingMakesACreditNoteAndReleasesTheEntriesForTheNextInvoice)
{
    auto book = openWithSeller(path());
    // The first client's invoice has two entries with one key, so the records hold 3 entries and 2
    // periods, one for each invoice.
    book->issue({invoiceFor("Acme", "2026-12-01", {"1:a", "1:a"}), invoiceFor("Beta", "2026-12-01", {"1:b"})}, {});
    EXPECT_EQ(book->records().records.size(), 3u);
    EXPECT_EQ(book->records().periods.size(), 2u);

    // The credit note takes the next number, 003, and negates the amounts: the total becomes
    // -11900 and the line -10000.
    const IssuedInvoice note = book->cancel("2026-001", {2026, 12, 5});
    EXPECT_EQ(note.number, "2026-003");
    EXPECT_EQ(note.kind, DocumentKind::creditNote);
    EXPECT_EQ(note.cancels, "2026-001");
    EXPECT_EQ(note.totalCents, -11900);
    EXPECT_EQ(note.lines[0].amountCents, -10000);
    // After cancelling, only the second invoice's entry and period remain in the records.
    const BookRecords left = book->records();
    ASSERT_EQ(left.records.size(), 1u);
    EXPECT_EQ(left.records[0].invoiceNumber, "2026-002");
    ASSERT_EQ(left.periods.size(), 1u);
    EXPECT_EQ(left.periods[0].client, "Beta");

    // Issued again, the entries take the next number.
    EXPECT_EQ(numbersOf(book->issue({invoiceFor("Acme", "2026-12-06", {"1:a", "1:a"})}, left)),
        (std::vector<std::string>{"2026-004"}));
    // Listed in number order, the cancelled invoice points to its credit note and the credit note
    // points back to it.
    const std::vector<InvoiceSummary> listed = book->invoices();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].cancelledBy, "2026-003");
    EXPECT_EQ(listed[2].cancels, "2026-001");
    EXPECT_EQ(book->check(), std::vector<std::string>());

    struct Refusal {
        const char* number;
        const char* message;
    };
    // Each refusal is matched by its whole message: a second cancel, cancelling a credit note, and
    // an unknown number.
    for (const Refusal& refusal :
        {Refusal{"2026-001", "Invoice 2026-001 was cancelled already, by credit note 2026-003."},
            Refusal{"2026-003", "2026-003 is a credit note; only an invoice can be cancelled."},
            Refusal{"2026-099", "The book has no invoice 2026-099."}}) {
        SCOPED_TRACE(refusal.number);
        EXPECT_THAT(
            [&] {
                book->cancel(refusal.number, {2026, 12, 7});
            },
            ThrowsMessage<BookError>(testing::StrEq(refusal.message)));
    }
    // None of the refused cancels added a document.
    EXPECT_EQ(book->invoices().size(), 4u);
}

TEST_F(SqliteBookTest, RefusesToBillAnEntryAnotherProgramBilledMeanwhile)
{
    auto book = openWithSeller(path());
    // The records are taken before the first issue and passed again to the second issue, as a
    // second program would still hold them.
    const BookRecords before = book->records();
    book->issue({invoiceFor("Acme", "2026-12-01", {"1:a"})}, before);
    // The same key, already billed after these records were taken, makes the whole call fail.
    EXPECT_THAT([&] { book->issue({invoiceFor("Acme", "2026-12-01", {"1:a"})}, before); },
        ThrowsMessage<BookError>(HasSubstr("nothing was issued")));
    EXPECT_EQ(book->invoices().size(), 1u);
    // Entries another program did not touch are issued as usual.
    EXPECT_EQ(numbersOf(book->issue({invoiceFor("Beta", "2026-12-01", {"1:b"})}, before)),
        (std::vector<std::string>{"2026-002"}));
}

TEST_F(SqliteBookTest, ExportAndImportGiveTheSameBookAndImportFillsOnlyAnEmptyOne)
{
    // The pattern without a year gives INV-0001 to the invoice and INV-0002 to its credit note.
    auto book = openWithSeller(path(), "INV-{SEQ:4}");
    book->saveClient({.name = "Acme", .billingName = "Acme Ltd", .tax = "exempt:Small business"});
    book->issue({invoiceFor("Acme", "2026-12-01", {"1:a", "1:b"})}, {});
    book->cancel("INV-0001", {2026, 12, 2});
    const std::string exported = bookContentsJson(book->contents());

    auto copy = openSqliteBook(path("copy.sqlite"), BookAccess::change);
    copy->fill(bookContentsFromJson(exported));
    // Exporting the copy gives exactly the text that was imported, so nothing is lost on the way.
    EXPECT_EQ(bookContentsJson(copy->contents()), exported);
    EXPECT_EQ(copy->check(), std::vector<std::string>());
    // The copy goes on numbering where the book stopped.
    EXPECT_EQ(numbersOf(copy->issue({invoiceFor("Acme", "2026-12-03", {"1:c"})}, copy->records())),
        (std::vector<std::string>{"INV-0003"}));
    // A second import into the now filled copy is refused, and so is JSON whose format is not a
    // book export.
    EXPECT_THAT([&] { copy->fill(bookContentsFromJson(exported)); },
        ThrowsMessage<BookError>(HasSubstr("is not empty; import fills only an empty book. Nothing was changed.")));
    EXPECT_THAT([&] { bookContentsFromJson("{\"format\": \"other\"}"); },
        ThrowsMessage<BookError>(HasSubstr("This is not an export of a Tallyline book")));
}

TEST_F(SqliteBookTest, AFileThatIsNoBookOrANewerOneIsRefusedAndLeftAsItWas)
{
    {
        // Plain CSV text under a book's file name.
        std::ofstream(path("notes.sqlite")) << "date,client,hours\n2026-11-02,Acme,2\n";
    }
    {
        sqlite3* raw = nullptr;
        sqlite3_open(path("other.sqlite").c_str(), &raw);
        // A real SQLite file whose application id is not a book's.
        sqlite3_exec(raw, "CREATE TABLE t(x); PRAGMA application_id = 7;", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    // A genuine book, which is then marked with schema 99, above the highest schema this code
    // reads.
    openWithSeller(path("newer.sqlite"));
    {
        sqlite3* raw = nullptr;
        sqlite3_open(path("newer.sqlite").c_str(), &raw);
        sqlite3_exec(raw, "PRAGMA user_version = 99;", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    struct Case {
        const char* name;
        std::string message;
    };
    const Case cases[] = {
        {"notes.sqlite", path("notes.sqlite").string() + " is not a Tallyline book; it was left untouched."},
        {"other.sqlite", path("other.sqlite").string() + " is not a Tallyline book; it was left untouched."},
        {"newer.sqlite",
            "The book " + path("newer.sqlite").string()
                + " was written by a newer version of Tallyline (schema 99); this version reads up to schema 1. It "
                  "was left untouched."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = fileBytes(path(c.name));
        // The file is refused for reading as well as for changing, each time with the exact
        // message.
        for (const BookAccess access : {BookAccess::read, BookAccess::change})
            EXPECT_THAT(
                [&] { openSqliteBook(path(c.name), access); }, ThrowsMessage<BookError>(testing::StrEq(c.message)));
        // The refusals left every byte of the file unchanged.
        EXPECT_EQ(fileBytes(path(c.name)), before);
    }
    EXPECT_THAT([&] { openSqliteBook(path("missing.sqlite"), BookAccess::read); },
        ThrowsMessage<BookError>(testing::StrEq("There is no book at " + path("missing.sqlite").string() + ".")));
    // Opening a missing file for reading fails and does not create it.
    EXPECT_FALSE(std::filesystem::exists(path("missing.sqlite")));
}

TEST_F(SqliteBookTest, ABookThatCannotBeWrittenFailsClearlyAndStaysWhole)
{
    auto book = openWithSeller(path());
    book->issue({invoiceFor("Acme", "2026-12-01", {"1:a"})}, {});
    const std::string before = bookContentsJson(book->contents());
    // Opened for reading, as a read-only file is, every change is refused whole.
    auto readOnly = openSqliteBook(path(), BookAccess::read);
    EXPECT_EQ(readOnly->invoices().size(), 1u);
    EXPECT_THAT([&] { readOnly->issue({invoiceFor("Beta", "2026-12-01", {"1:b"})}, {}); },
        ThrowsMessage<BookError>(HasSubstr("cannot be written")));
    EXPECT_THAT(
        [&] {
            readOnly->cancel("2026-001", {2026, 12, 2});
        },
        ThrowsMessage<BookError>(HasSubstr("; nothing was changed.")));
    // The refused issue and cancel changed nothing that the first handle reads.
    EXPECT_EQ(bookContentsJson(book->contents()), before);
    // The superuser bypasses file permissions, so this part runs only for other users.
    if (::geteuid() != 0) {
        // A file the user may not write, where the superuser could.
        book.reset();
        readOnly.reset();
        // Only the owner may read the file, and nobody may write it.
        std::filesystem::permissions(path(), std::filesystem::perms::owner_read);
        // Opening such a file for change and issuing an invoice with no entries fails with the
        // "cannot be written" message.
        EXPECT_THAT(
            [&] { openSqliteBook(path(), BookAccess::change)->issue({invoiceFor("Beta", "2026-12-01", {})}, {}); },
            ThrowsMessage<BookError>(HasSubstr("cannot be written")));
    }
}
