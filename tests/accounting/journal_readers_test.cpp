/*
 * Writes the sample book's invoices as import files and checks them with the accounting tools
 * themselves. hledger must balance the journal to zero, with the receivable equal to the invoices'
 * totals, and bean-check must accept the beancount file without printing anything. Each test gets
 * a fresh folder holding the SQLite book, which SetUp fills and then reads back. written turns one
 * import target into a file on disk and returns its quoted path for the shell commands that
 * runCommand runs.
 */
#include "sample_book.h"

#include "invoice/invoice_amounts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>

using namespace tallyline;

namespace {

struct ProgramRun {
    // Stays -1 when popen fails, so a test expecting status 0 fails instead of passing on a
    // command that never ran.
    int status = -1;
    std::string output;
};

// The paths are the test's own, made of letters, digits, '-' and '/', so that quoting
// them keeps them one word.
ProgramRun runCommand(const std::string& command)
{
    ProgramRun run;
    // Standard error is folded into the output, so the tools' error messages appear in the
    // compared text and in the assertion messages.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t read = 0;
    // Reads 4096-byte chunks until fread returns 0 at the end of the output; everything the
    // command prints is kept, however long.
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, read);
    // pclose gives the shell's wait status, which is 0 only when the command exited normally with
    // code 0.
    run.status = ::pclose(pipe);
    return run;
}

} // namespace

class JournalReadersTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep concurrent runs and separate tests out of each
        // other's folders; remove_all first clears anything left by an earlier run with the same
        // name.
        folder_ = std::filesystem::temp_directory_path()
            / ("tallyline-journals-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Order matters: issuedInvoices creates and fills the book, and details then reopens the
        // same file read-only for the seller and clients it saved.
        invoices_ = sample::issuedInvoices(folder_ / "book.sqlite");
        details_ = sample::details(folder_ / "book.sqlite");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string written(const char* target, const char* name) const
    {
        const std::filesystem::path path = folder_ / name;
        // Only the first file the target produces is written and checked. The target name must be
        // known, since its lookup is dereferenced directly.
        const auto files = importFiles(*importTargetNamed(target), invoices_, details_, path);
        // Binary mode writes the content byte for byte, with no newline translation.
        std::ofstream(files.front().path, std::ios::binary) << files.front().content;
        // Single quotes keep the path one shell word for runCommand.
        return "'" + files.front().path.string() + "'";
    }

    std::filesystem::path folder_;
    std::vector<IssuedInvoice> invoices_;
    AccountingDetails details_;
};

TEST_F(JournalReadersTest, HledgerBalancesToZeroWithTheReceivableAtTheInvoicesTotals)
{
    const std::string journal = written("hledger", "invoices.journal");
    // The receivable is what the invoices and credit notes add up to, per currency.
    std::map<std::string, std::int64_t> totals;
    // Sums every issued document, the cancelled invoice and its credit note included. std::map
    // keeps currencies sorted, EUR before USD, in the order the balance report lists them. The EUR
    // invoice and its credit note cancel out, leaving 1.75 hours at 80.3333, which is 140.58. USD
    // is 3 × 100.00 = 300.00.
    for (const IssuedInvoice& invoice : invoices_)
        totals[invoice.currency] += invoice.totalCents;
    std::string receivable;
    for (const auto& [currency, cents] : totals)
        receivable += (receivable.empty() ? "" : ", ") + currency + " " + plainCentsText(cents);
    EXPECT_EQ(receivable, "EUR 140.58, USD 300.00");

    const ProgramRun balance = runCommand("hledger -f " + journal + " balance -O csv");
    EXPECT_EQ(balance.status, 0) << balance.output;
    // The income account of the client billed in both currencies mirrors the receivable with the
    // opposite sign, and the total row of 0 shows that every posting balances.
    EXPECT_EQ(balance.output,
        "\"account\",\"balance\"\n\"Assets:Receivable\",\"" + receivable
            + "\"\n\"Income:Apps\",\"EUR -140.58, USD -300.00\"\n\"total\",\"0\"\n");
    // The credit note takes back the invoice's income and VAT whole.
    const ProgramRun osterby = runCommand("hledger -f " + journal + " balance -O csv Consulting vat");
    EXPECT_EQ(osterby.output, "\"account\",\"balance\"\n\"total\",\"0\"\n");
}

TEST_F(JournalReadersTest, BeanCheckFindsNoError)
{
    // bean-check exits with 0 and prints nothing when the file has no errors; both are checked, so
    // any printed message fails the test too.
    const ProgramRun check = runCommand("bean-check " + written("beancount", "invoices.beancount"));
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.output, "");
}
