/*
 * These tests cover `book export-invoices` and the `--export` option of `invoice --issue`. They
 * check what the parser refuses, which issued invoices end up in a written file for each period
 * and client filter, the JSON report, and the errors raised once a book is read. The fixture gives
 * each test its own empty temporary folder. Its `run` helper appends `--book` for that folder's
 * book and drives parseCommandLine and runBookCommand in process. runTallyline instead runs the
 * built program through a shell, so exit codes and printed text can be checked. numbersIn reduces
 * a written CSV to the order of its invoice numbers.
 */
#include "../accounting/sample_book.h"
#include "book/book_error.h"
#include "cli/book_command.h"
#include "cli/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace tallyline;
using testing::StrEq;
using testing::ThrowsMessage;

class BookExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the process id and the test's name, so neither concurrent runs nor
        // tests in one run share a folder.
        folder_ = std::filesystem::temp_directory_path()
            / ("tallyline-book-export-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left over from an earlier run is emptied before use, so no test sees an old
        // book or output file.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string at(const char* name) const { return (folder_ / name).string(); }

    // The words are taken by value, so appending --book never touches the caller's vector. A
    // non-zero exit is recorded as a failure, but the printed text is still returned.
    std::string run(std::vector<std::string> words) const
    {
        // --book goes last; the parser takes options in any order.
        words.insert(words.end(), {"--book", at("book.sqlite")});
        std::ostringstream out;
        EXPECT_EQ(runBookCommand(parseCommandLine(words), out), 0);
        return out.str();
    }

    static std::string fileText(const std::string& path)
    {
        // Binary mode keeps "\r\n" line ends intact, which the GnuCash check at the end of this
        // document compares byte for byte.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
};

namespace {

// The invoice numbers of an import file of the plain target, in their order, each once.
std::vector<std::string> numbersIn(const std::string& csv)
{
    std::vector<std::string> numbers;
    std::istringstream lines(csv);
    std::string line;
    // The first line is a header and is skipped.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // The number is the text before the first comma. A line with no comma gives npos, so the
        // whole line is taken.
        const std::string number = line.substr(0, line.find(','));
        // An invoice with several lines fills several rows, so only a change from the previous
        // number adds one. For example, rows 2026-001, 2026-001, 2026-002 give {2026-001,
        // 2026-002}. Repeats that are not next to each other would be kept twice.
        if (numbers.empty() || numbers.back() != number)
            numbers.push_back(number);
    }
    return numbers;
}

// Output is appended, not replaced, so a caller must clear it when only one run's text is checked.
// stdout and stderr are merged into it.
int runTallyline(const std::string& arguments, std::string& output)
{
    const std::string command = std::string(TALLYLINE_CLI_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (const std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), read);
    // The exit code is taken out of the status that pclose returns.
    return WEXITSTATUS(pclose(pipe));
}

} // namespace

TEST(BookExportLine, RefusesWhatItCannotWrite)
{
    struct Case {
        std::vector<std::string> call;
        const char* message;
    };
    // These refusals come from parsing alone: a missing or unpaired --format and --out, an unknown
    // target, a reversed period, filter options given to another action, and --export without
    // --issue or without a TARGET:PATH shape.
    const Case cases[] = {
        {{"book", "export-invoices"}, "book export-invoices needs --format TARGET and --out PATH."},
        {{"book", "export-invoices", "--format", "xero"}, "--format and --out go together."},
        {{"book", "export-invoices", "--format", "sage", "--out", "a.csv"},
            "--format takes csv, xero, quickbooks, invoiceninja, gnucash, hledger or beancount, not \"sage\"."},
        {{"book", "export-invoices", "--format", "csv", "--out", "a.csv", "--from", "2026-12-02", "--to", "2026-12-01"},
            "--from 2026-12-02 comes after --to 2026-12-01."},
        {{"book", "invoices", "--client", "Bolt"},
            "--format, --out, --from, --to and --client are for book export-invoices."},
        {{"invoice", "--sample", "--export", "xero:a.csv"}, "--export needs --issue."},
        {{"invoice", "--sample", "--issue", "--export", "xero"},
            "--export takes TARGET:PATH, such as xero:invoices.csv, not \"xero\"."},
        {{"invoice", "--sample", "--issue", "--export", "sage:a.csv"},
            "--export takes csv, xero, quickbooks, invoiceninja, gnucash, hledger or beancount, not \"sage\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_THAT([&] { parseCommandLine(c.call); }, ThrowsMessage<UsageError>(StrEq(c.message)));
    }
    // The export value splits at the first colon only. So "hledger:c:/a.journal" keeps the drive
    // colon in the path: target "hledger", path "c:/a.journal".
    const CommandLine line = parseCommandLine({"invoice", "--sample", "--issue", "--export", "hledger:c:/a.journal"});
    EXPECT_EQ(line.importTarget, "hledger");
    EXPECT_EQ(line.importPath, "c:/a.journal");
}

TEST_F(BookExportTest, WritesTheInvoicesOfThePeriodAndClientsAsked)
{
    // The cases show how the sample book is laid out. It holds four invoices. Bolt has 2026-002
    // and 2026-003, and Osterby has 2026-001 and 2026-004. 2026-001 falls before 2026-12-03, and
    // 2026-004 falls after it.
    sample::issuedInvoices(at("book.sqlite"));
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {{}, {"2026-001", "2026-002", "2026-003", "2026-004"}},
        {{"--client", "Bolt"}, {"2026-002", "2026-003"}},
        {{"--client", "Bolt", "--client", "Osterby"}, {"2026-001", "2026-002", "2026-003", "2026-004"}},
        {{"--from", "2026-12-03"}, {"2026-002", "2026-003", "2026-004"}},
        {{"--to", "2026-12-03"}, {"2026-001", "2026-002", "2026-003"}},
        {{"--from", "2026-12-04", "--to", "2026-12-10", "--client", "Osterby"}, {"2026-004"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        // Every case writes the same out.csv, so each check reads what that case wrote.
        std::vector<std::string> words{"book", "export-invoices", "--format", "csv", "--out", at("out.csv")};
        words.insert(words.end(), c.options.begin(), c.options.end());
        // The noun follows the count: 1 gives "invoice" and 4 gives "invoices". csv is reported as
        // "CSV".
        EXPECT_EQ(run(words),
            "Wrote " + std::to_string(c.numbers.size()) + " invoice" + (c.numbers.size() == 1 ? "" : "s")
                + " for CSV to " + at("out.csv") + ".\n");
        EXPECT_EQ(numbersIn(fileText(at("out.csv"))), c.numbers);
    }
    // With --json, the sentence becomes a JSON object that lists each written file with its
    // invoice count.
    EXPECT_EQ(run({"book", "export-invoices", "--format", "xero", "--out", at("x.csv"), "--json"}),
        "{\n  \"files\": [\n    {\n      \"path\": \"" + at("x.csv") + "\",\n      \"invoices\": 4\n    }\n  ]\n}\n");
    std::ostringstream out;
    EXPECT_THAT(
        [&] {
            // Any client name passes parsing. An unknown one is refused only once the book is
            // read, as a BookError.
            runBookCommand(parseCommandLine({"book", "export-invoices", "--format", "csv", "--out", at("a.csv"),
                               "--client", "Nobody", "--book", at("book.sqlite")}),
                out);
        },
        ThrowsMessage<BookError>(StrEq("The book has no client \"Nobody\".")));
    EXPECT_THAT(
        [&] {
            // A period that starts after every issued invoice selects nothing, and that is an
            // ImportFileError, not an empty file.
            runBookCommand(parseCommandLine({"book", "export-invoices", "--format", "csv", "--out", at("a.csv"),
                               "--from", "2027-01-01", "--book", at("book.sqlite")}),
                out);
        },
        ThrowsMessage<ImportFileError>(StrEq("There are no issued invoices to write. Nothing was written.")));
    // Neither refusal above may create the output file.
    EXPECT_FALSE(std::filesystem::exists(at("a.csv")));
}

TEST_F(BookExportTest, IssuingWithAnExportRefusesBeforeIssuingAndWritesAfter)
{
    const std::string book = "--book " + at("book.sqlite");
    std::string output;
    // The seller and clients are set through the program itself. The single quotes keep the names
    // with spaces as one shell word.
    ASSERT_EQ(runTallyline("book seller " + book
                      + " --set name=Ann --set address=Main --set city=Aarhus --set country=DK --set vat-rate=25",
                  output),
        0);
    for (const char* client : {"Northwind", "'Atlas Corp'", "'Cedar Legal'"})
        ASSERT_EQ(runTallyline("book client " + std::string(client) + " " + book + " --set currency=EUR", output), 0);
    const std::string issue = "invoice --sample --issue --date 2026-11-30 " + book + " --export gnucash:" + at("g.csv");
    output.clear();
    // Missing book fields end the program with 1, not the usage status 2. The refusal lists each
    // client's missing fields, in the order the clients were created.
    EXPECT_EQ(runTallyline(issue, output), 1);
    EXPECT_EQ(output,
        "Nothing was written: GnuCash needs these book fields.\n"
        "  client \"Northwind\": customer-number, income-account (tallyline book client \"Northwind\" --set "
        "FIELD=VALUE, or for every client tallyline book seller --set FIELD=VALUE)\n"
        "  client \"Atlas Corp\": customer-number, income-account (tallyline book client \"Atlas Corp\" --set "
        "FIELD=VALUE, or for every client tallyline book seller --set FIELD=VALUE)\n"
        "  client \"Cedar Legal\": customer-number, income-account (tallyline book client \"Cedar Legal\" --set "
        "FIELD=VALUE, or for every client tallyline book seller --set FIELD=VALUE)\n");
    // The book is opened only to read. It holds no invoice, so the export check ran before
    // anything was issued.
    EXPECT_TRUE(openSqliteBook(at("book.sqlite"), BookAccess::read)->invoices().empty());
    EXPECT_FALSE(std::filesystem::exists(at("g.csv")));

    // Setting the two fields once on the seller satisfies all three clients, as the refusal's hint
    // says.
    ASSERT_EQ(
        runTallyline("book seller " + book + " --set customer-number=C-1 --set income-account=Income", output), 0);
    output.clear();
    // This is the same call as the refused one; only the seller's fields differ.
    EXPECT_EQ(runTallyline(issue, output), 0);
    EXPECT_EQ(output,
        "Issued 2026-001  Northwind  EUR 540.63\nIssued 2026-002  Atlas Corp  EUR 1,518.75\n"
        "Issued 2026-003  Cedar Legal  EUR 312.50\nWrote 3 invoices for GnuCash to "
            + at("g.csv") + ".\n");
    const std::string written = fileText(at("g.csv"));
    // Only the first line is checked. It is semicolon-separated and ends in "\r\n", and it carries
    // the seller's customer-number C-1 and income account Income.
    EXPECT_EQ(written.substr(0, written.find('\n') + 1),
        "2026-001;2026-11-30;C-1;;;2026-11-30;Website redesign at 45.00 per "
        "hour;;Income;6.50;45.00;;;;;;;;2026-12-30;;;"
        "\r\n");
}
