// `tallyline book` and the options that name a book: what the command line refuses, in
// its own words, before any book is opened.

#include "cli/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

using namespace tallyline;

// Each refused call must throw UsageError whose whole text equals the expected message, because
// StrEq compares all of it. Any change to the parser's wording has to be copied here. One accepted
// call then checks what the parser keeps.
TEST(BookCommandLine, RefusesWhatItDoesNotTake)
{
    struct Case {
        std::vector<std::string> call;
        const char* message;
    };
    // Each call starts with the command word. The cases cover a missing action, an unknown action,
    // a wrong count of words after an action, and options that belong to other actions or
    // commands. They also cover an option that needs a partner, and one that cannot be given with
    // another.
    const Case cases[] = {
        {{"book"},
            "Name what book does: seller | client NAME | invoices | cancel NUMBER | check | export | import FILE | "
            "render NUMBER | export-invoices."},
        {{"book", "sell"},
            "book has no action \"sell\"; its actions are seller | client NAME | invoices | cancel "
            "NUMBER | check | export | import FILE | render NUMBER | export-invoices."},
        {{"book", "client"}, "book client takes one NAME."},
        {{"book", "cancel", "2026-001", "2026-002"}, "book cancel takes one NUMBER."},
        {{"book", "check", "now"}, "book check takes no further word, not \"now\"."},
        {{"book", "export"}, "book export writes JSON: give --json."},
        {{"book", "invoices", "--set", "name=x"}, "--set is for book seller and book client."},
        {{"book", "seller", "--sample"}, "book reads no timesheet: --sample is for analyze and invoice."},
        {{"book", "cancel", "2026-001", "--date", "1 Dec"}, "--date takes a date as YYYY-MM-DD, not \"1 Dec\"."},
        {{"analyze", "--sample", "--book", "b.sqlite", "--no-book"}, "--book cannot be given with --no-book."},
        {{"analyze", "--sample", "--issue"}, "Unknown option --issue."},
        {{"invoice", "--sample", "--date", "2026-12-01"}, "--date needs --issue."},
        {{"invoice", "--sample", "--keep-in", "row 3"}, "--keep-in takes row numbers such as 12,40, not \"row 3\"."},
        {{"table", "--sample", "--book", "b.sqlite"}, "Unknown option --book."},
    };
    for (const Case& c : cases) {
        // The message is the trace label, so a failure inside the loop names the case it came
        // from.
        SCOPED_TRACE(c.message);
        // The call is wrapped in a lambda because ThrowsMessage matches a callable. The
        // CommandLine it returns is thrown away.
        EXPECT_THAT([&] { parseCommandLine(c.call); }, testing::ThrowsMessage<UsageError>(testing::StrEq(c.message)));
    }
    // --set may be given more than once, and --book may come after the sets.
    const CommandLine client = parseCommandLine(
        {"book", "client", "Atlas Corp", "--set", "currency=EUR", "--set", "tax=reverse-charge", "--book", "b.sqlite"});
    EXPECT_EQ(client.bookAction, BookAction::client);
    EXPECT_EQ(client.bookArgument, "Atlas Corp");
    // The assignments stay as raw FIELD=VALUE strings in the order given; they are not split here.
    EXPECT_EQ(client.detailAssignments, (std::vector<std::string>{"currency=EUR", "tax=reverse-charge"}));
    EXPECT_EQ(client.bookPath, "b.sqlite");
}

// A field or value the details refuse is a usage error that names it, and makes no book.
TEST(BookCommandLine, ABadFieldOrValueIsAUsageErrorAndWritesNothing)
{
    // The process id in the name keeps test runs on one machine from sharing a path. No case may
    // create this file.
    const std::filesystem::path book
        = std::filesystem::temp_directory_path() / ("tallyline-book-usage-" + std::to_string(::getpid()) + ".sqlite");
    // The leading space lets this be appended straight onto each argument string.
    const std::string bookOption = " --book " + book.string();
    struct Case {
        std::string arguments;
        const char* firstLine;
    };
    const Case cases[] = {
        {"book seller --set colour=red" + bookOption,
            "tallyline: The seller has no field \"colour\"; its fields are name,"},
        {"book client Acme --set tax=standard" + bookOption,
            "tallyline: The client field tax takes standard:RATE, reverse-charge, exempt:REASON or outside-scope, "
            "not \"standard\"."},
        {"invoice --sample --issue --no-book",
            "tallyline: --no-book leaves nothing to write to; give --book PATH or leave both out."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The order of the redirections matters. 2>&1 first points stderr at the pipe, then
        // >/dev/null sends only stdout away, so the pipe carries the error text alone.
        const std::string call = std::string(TALLYLINE_CLI_PATH) + " " + c.arguments + " 2>&1 >/dev/null";
        FILE* pipe = popen(call.c_str(), "r");
        std::string err;
        std::array<char, 4096> buffer{};
        // fread returns 0 at end of stream, which ends the loop; each chunk is appended by the
        // byte count actually read.
        while (const std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
            err.append(buffer.data(), read);
        const int status = pclose(pipe);
        // A usage error ends the program with status 2, which WEXITSTATUS takes out of the pclose
        // status.
        EXPECT_EQ(WEXITSTATUS(status), 2);
        // Only the start is compared, so the seller case stops after "name," and the rest of the
        // field list can change.
        EXPECT_THAT(err, testing::StartsWith(c.firstLine));
        // This is checked after every case, so no refused call leaves a book behind.
        EXPECT_FALSE(std::filesystem::exists(book));
    }
}
