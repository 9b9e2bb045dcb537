// Whole tallyline programs against one book, as users run them: issuing killed at random
// points, and two programs issuing at once.

#include "book/sqlite_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace tallyline;

namespace {

// Gives each test a fresh folder holding one book that already has a seller and the three clients
// the timesheets bill, so the spawned programs can issue against it.
class BookProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep the folder apart per test and per test process; a
        // leftover folder of the same name is removed before it is created again.
        folder_ = std::filesystem::temp_directory_path()
            / ("tallyline-book-process-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Opening for change creates the book file; the second test expects every run to succeed
        // with only these seller and client details stored.
        auto book = openSqliteBook(bookPath(), BookAccess::change);
        book->saveSeller(
            {.name = "Anna Berg", .address = "Hafenstrasse 5", .city = "Hamburg", .country = "DE", .vatRate = "19"});
        for (const char* client : {"Acme", "Beta", "Cedar"})
            book->saveClient({.name = client, .billingName = client, .currency = "EUR"});
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path bookPath() const { return folder_ / "book.sqlite"; }

    // A timesheet of `rows` entries for `clients`, with the person named `person` so that
    // no two files share an entry.
    std::string writeTimesheet(
        const std::string& name, const std::string& person, int rows, const std::vector<std::string>& clients) const
    {
        const std::filesystem::path file = folder_ / name;
        std::ofstream out(file);
        out << "date,client,project,person,hours,rate\n";
        // Each row's day runs 01 to 28 and then repeats, the clients are taken in turn, and the
        // hours step from 0.25 to 1.75; with 3000 rows and three clients, each client gets 1000
        // entries, which the first test counts per invoice.
        for (int row = 0; row < rows; ++row)
            out << "2026-11-" << (row % 28 + 1 < 10 ? "0" : "") << row % 28 + 1 << ","
                << clients[static_cast<std::size_t>(row) % clients.size()] << ",Web," << person << ","
                << (row % 7 + 1) * 0.25 << ",50\n";
        return file.string();
    }

    // Starts the command-line program on the file and returns its pid without waiting; posix_spawn
    // does not search PATH, so the first word must be the program's full path.
    pid_t startIssuing(const std::string& file) const
    {
        const std::string book = bookPath().string();
        std::vector<std::string> words
            = {TALLYLINE_CLI_PATH, "invoice", file, "--issue", "--book", book, "--date", "2026-12-01", "--json"};
        // The argument pointers point into words, which must stay alive until posix_spawn has run;
        // the trailing null ends the list, as exec requires.
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output and error are opened on /dev/null, so thousands of runs do
        // not flood the test output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Blocks until the child ends and reaps it, then returns its exit status, or the negated
    // signal number if a signal ended it; a kill therefore shows as -SIGKILL.
    static int exitCodeOf(pid_t pid)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    std::filesystem::path folder_;
};

} // namespace

// Killed anywhere while issuing, a program leaves each of its invoices whole or absent:
// all of a run's invoices or none, no number lost or taken twice.
TEST_F(BookProcessTest, IssuingKilledAtRandomPointsLeavesEveryInvoiceWholeOrAbsent)
{
    // A fixed seed repeats the same delays on every run, from none up to 60 ms, so a failing run
    // can be reproduced.
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> delayMicroseconds(0, 60000);
    int killedMidWay = 0;
    constexpr int runs = 40;
    for (int run = 0; run < runs; ++run) {
        const std::string file = writeTimesheet(
            "run" + std::to_string(run) + ".csv", "P" + std::to_string(run), 3000, {"Acme", "Beta", "Cedar"});
        const pid_t pid = startIssuing(file);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(pid, SIGKILL);
        // A program that finished before the kill exits normally and is not counted; the kill
        // still succeeds, because the process has not been reaped yet.
        if (exitCodeOf(pid) == -SIGKILL)
            ++killedMidWay;
    }
    auto book = openSqliteBook(bookPath(), BookAccess::read);
    EXPECT_EQ(book->check(), std::vector<std::string>());
    // Only the keys are used: one per source file that has any billed entry.
    std::map<std::string, std::size_t> invoicesOfFile;
    const BookContents contents = book->contents();
    for (const BilledEntry& entry : contents.entries)
        invoicesOfFile[entry.sourceFile];
    std::map<std::string, std::size_t> entriesOfInvoice;
    for (const BilledEntry& entry : contents.entries)
        ++entriesOfInvoice[entry.invoiceNumber];
    // Each stored invoice must hold exactly one client's 1000 entries, so no invoice is stored in
    // part.
    for (const StoredInvoice& stored : contents.invoices)
        EXPECT_EQ(entriesOfInvoice[stored.invoice.number], 1000u) << stored.invoice.number;
    EXPECT_EQ(contents.invoices.size() % 3, 0u);
    // Three invoices for every file that billed anything means each run stored all of its invoices
    // or none of them.
    EXPECT_EQ(contents.invoices.size(), invoicesOfFile.size() * 3);
    // Most kills must land before the end, or the test would test nothing.
    EXPECT_GT(killedMidWay, runs / 4);
}

// Both programs start before either is waited for, so their issuing overlaps; the first bills one
// client and the second two, which makes three invoices per round and nine over three rounds.
TEST_F(BookProcessTest, TwoProgramsIssuingAtOnceGetDistinctNumbersAndNeitherFails)
{
    for (int round = 0; round < 3; ++round) {
        const std::string r = std::to_string(round);
        const pid_t first = startIssuing(writeTimesheet("a" + r + ".csv", "A" + r, 4000, {"Acme"}));
        const pid_t second = startIssuing(writeTimesheet("b" + r + ".csv", "B" + r, 4000, {"Beta", "Cedar"}));
        EXPECT_EQ(exitCodeOf(first), 0);
        EXPECT_EQ(exitCodeOf(second), 0);
    }
    auto book = openSqliteBook(bookPath(), BookAccess::read);
    EXPECT_EQ(book->check(), std::vector<std::string>());
    std::vector<std::string> numbers;
    for (const InvoiceSummary& invoice : book->invoices())
        numbers.push_back(invoice.number);
    // Sorting makes the check independent of which program took which number.
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::string> expected;
    // The literal "00" placed before n gives the three-digit numbers 001 to 009 only because n
    // stays below 10.
    for (int n = 1; n <= 9; ++n)
        expected.push_back("2026-00" + std::to_string(n));
    EXPECT_EQ(numbers, expected);
}
