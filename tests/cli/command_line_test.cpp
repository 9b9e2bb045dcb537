/*
 * These are unit tests of parseCommandLine across analyze, table, invoice and book render. Each
 * test either reads an accepted call back through the CommandLine fields, or checks a refusal.
 * Refusals are matched by the UsageError type alone, or by its exact message. Options are shown in
 * both the "--name value" and "--name=value" forms and in mixed order. One test ties usageText to
 * the commandLineOptions table, so an option added to the table must also be documented.
 */
#include "cli/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;

TEST(CommandLine, TakesOptionsInAnyOrder)
{
    // The file name sits among the options, and a mapping may have an empty right side, as in
    // "client=".
    const CommandLine line = parseCommandLine({"analyze", "--json", "--map", "client=", "hours.csv",
        "--map=hours=duration", "--rate-default", "45", "--csv", "2", "--out=x.csv", "--maxday=10", "--decimal-comma"});
    EXPECT_EQ(line.command, Command::analyze);
    EXPECT_EQ(line.file, "hours.csv");
    EXPECT_TRUE(line.json);
    // The mappings keep the order given. Each splits at its '=': "client=" becomes {"client", ""}
    // and "hours=duration" becomes {"hours", "duration"}.
    EXPECT_THAT(line.mappings,
        testing::ElementsAre(std::pair<std::string, std::string>{"client", ""},
            std::pair<std::string, std::string>{"hours", "duration"}));
    EXPECT_EQ(line.rateDefault, "45");
    EXPECT_EQ(line.maxDay, "10");
    EXPECT_TRUE(line.decimalComma);
    EXPECT_FALSE(parseCommandLine({"analyze", "hours.csv"}).decimalComma);
    EXPECT_TRUE(parseCommandLine({"analyze", "hours.csv", "--yes-no-any-language"}).yesNoAnyLanguage);
    EXPECT_FALSE(parseCommandLine({"analyze", "hours.csv"}).yesNoAnyLanguage);
    // The --csv value is read as an unsigned number.
    EXPECT_EQ(line.csvTableIndex, 2u);
    EXPECT_EQ(line.csvOutPath, "x.csv");

    // With --sample, table needs no file, and --max-bytes is read as a number.
    const CommandLine table = parseCommandLine({"table", "--max-bytes", "100", "--json", "--sample"});
    EXPECT_EQ(table.maxBytes, 100u);
    EXPECT_FALSE(table.file.has_value());
}

TEST(CommandLine, RefusesMalformedCalls)
{
    // These calls are checked by type only. They cover an empty call, an unknown command, table
    // with no file, two files, and both a file and --sample. They also cover a value that is not a
    // number or is missing, and options that belong to the other command. --csv and --out must be
    // given together, and flags such as --json take no "=value".
    const std::vector<std::vector<std::string>> calls = {
        {},
        {"frobnicate", "x.csv"},
        {"table"},
        {"table", "a.csv", "b.csv"},
        {"table", "a.csv", "--sample"},
        {"table", "a.csv", "--max-bytes", "ten"},
        {"table", "a.csv", "--max-bytes"},
        {"table", "a.csv", "--map", "hours=x"},
        {"analyze", "a.csv", "--max-bytes", "5"},
        {"analyze", "a.csv", "--map", "hours"},
        {"analyze", "a.csv", "--csv", "1"},
        {"analyze", "a.csv", "--out", "x.csv"},
        {"analyze", "a.csv", "--json=yes"},
        {"analyze", "a.csv", "--decimal-comma=yes"},
        {"table", "a.csv", "--decimal-comma"},
        {"analyze", "a.csv", "--check-overlaps=yes"},
        {"table", "a.csv", "--leave-out", "3"},
        {"table", "a.csv", "--yes-no-any-language"},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(testing::PrintToString(call));
        EXPECT_THROW(parseCommandLine(call), UsageError);
    }
}

TEST(CommandLine, ReadsTheRowsToLeaveOut)
{
    // "40,12, 40" is accepted: a space after a comma is allowed, and the result equals {12, 40}
    // despite the repeated 40.
    const CommandLine line = parseCommandLine({"analyze", "a.csv", "--check-overlaps", "--leave-out", "40,12, 40"});
    EXPECT_EQ(line.entryChecks, (EntryChecks{.checkOverlaps = true, .leftOutRows = {12, 40}}));
    // Without the options, the checks equal a default EntryChecks.
    EXPECT_EQ(parseCommandLine({"analyze", "a.csv"}).entryChecks, EntryChecks{});
    // Refused are an empty list, words, 0, negative numbers, leading or trailing commas,
    // semicolons, fractions, and a number too large to read. The message quotes the given text
    // back unchanged.
    for (const char* rows : {"", "x", "0", "-3", "3,", ",3", "3;4", "1.5", "99999999999999999999"}) {
        SCOPED_TRACE(rows);
        EXPECT_THAT(
            [&] {
                parseCommandLine({"analyze", "a.csv", "--leave-out", rows});
            },
            testing::ThrowsMessage<UsageError>(
                testing::StrEq("--leave-out takes row numbers such as 12,40, not \"" + std::string(rows) + "\".")));
    }
}

TEST(CommandLine, UsageNamesEveryOptionOfItsTable)
{
    // Every option in the table must appear in the usage text. An option with a value name must
    // also appear there as "name valueName".
    for (const OptionSpec& option : commandLineOptions()) {
        SCOPED_TRACE(std::string(option.name));
        EXPECT_THAT(usageText(), testing::HasSubstr(std::string(option.name)));
        if (!option.valueName.empty()) {
            EXPECT_THAT(
                usageText(), testing::HasSubstr(std::string(option.name) + " " + std::string(option.valueName)));
        }
    }
}

TEST(CommandLine, NamesAPairInTheSameOrderWhicheverHalfIsMissing)
{
    // Whichever half of the pair is missing, the message names --csv first.
    for (const auto& call : std::vector<std::vector<std::string>>{
             {"analyze", "a.csv", "--csv", "1"}, {"analyze", "a.csv", "--out", "x.csv"}}) {
        SCOPED_TRACE(testing::PrintToString(call));
        EXPECT_THAT([&] { parseCommandLine(call); },
            testing::ThrowsMessage<UsageError>(testing::StrEq("--csv and --out go together.")));
    }
}

TEST(CommandLine, ReadsRatesAndRounding)
{
    // --round uses the "=" form here while the other options take separate values.
    const CommandLine line = parseCommandLine({"analyze", "--sample", "--rates", "rates.csv", "--rates-replace",
        "--round=6", "--round-direction", "nearest", "--round-per", "day"});
    EXPECT_EQ(line.ratesPath, "rates.csv");
    EXPECT_TRUE(line.ratesReplace);
    EXPECT_EQ(line.rounding,
        (Rounding{.incrementMinutes = 6, .direction = RoundingDirection::nearest, .unit = RoundingUnit::day}));

    // Without the direction and the unit, rounding goes up per entry.
    EXPECT_EQ(parseCommandLine({"analyze", "--sample", "--round", "15"}).rounding,
        (Rounding{.incrementMinutes = 15, .direction = RoundingDirection::up, .unit = RoundingUnit::entry}));
    // Without --round, rounding is off.
    EXPECT_FALSE(parseCommandLine({"analyze", "--sample"}).rounding.isOn());
}

TEST(CommandLine, RefusesRoundingAndRatesThatCannotBe)
{
    struct Case {
        std::vector<std::string> call;
        const char* message;
    };
    // --round takes only the listed minute counts. --round-direction and --round-per each need
    // --round, --rates-replace needs --rates, and table knows no --rates.
    const Case cases[] = {
        {{"analyze", "--sample", "--round", "7"}, "--round takes 1, 5, 6, 10, 15 or 30 (minutes), not \"7\"."},
        {{"analyze", "--sample", "--round", "15", "--round-direction", "sideways"},
            "--round-direction takes up, nearest or down, not \"sideways\"."},
        {{"analyze", "--sample", "--round", "15", "--round-per", "week"},
            "--round-per takes entry or day, not \"week\"."},
        {{"analyze", "--sample", "--round-direction", "up"}, "--round-direction needs --round."},
        {{"analyze", "--sample", "--round-per", "day"}, "--round-per needs --round."},
        {{"analyze", "--sample", "--rates-replace"}, "--rates-replace needs --rates."},
        {{"table", "--sample", "--rates", "rates.csv"}, "Unknown option --rates."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_THAT([&] { parseCommandLine(c.call); }, testing::ThrowsMessage<UsageError>(testing::StrEq(c.message)));
    }
}

TEST(CommandLine, ReadsThePeriodTheTotalsByTimeAndTheDateOrder)
{
    // 2026-02 becomes 1 to 28 February, since 2026 is not a leap year.
    const CommandLine month = parseCommandLine({"analyze", "--sample", "--month", "2026-02", "--by", "week"});
    EXPECT_EQ(month.time.period, (InvoicePeriod{.from = CalendarDate{2026, 2, 1}, .to = CalendarDate{2026, 2, 28}}));
    EXPECT_EQ(month.time.totalsBy, TimeBucket::week);
    // --month is the same period as its first and last day.
    EXPECT_EQ(month.time.period,
        parseCommandLine({"analyze", "--sample", "--from=2026-02-01", "--to", "2026-02-28"}).time.period);
    // Giving only --to leaves the start of the period open, as nullopt.
    const CommandLine open
        = parseCommandLine({"analyze", "--sample", "--to", "2026-12-31", "--date-order", "month-first"});
    EXPECT_EQ(open.time.period, (InvoicePeriod{.from = std::nullopt, .to = CalendarDate{2026, 12, 31}}));
    EXPECT_EQ(open.time.dateOrder, DateOrder::monthFirst);
    // With no time options, the parser yields a default TimeOptions.
    EXPECT_EQ(parseCommandLine({"analyze", "--sample"}).time, TimeOptions{});
}

TEST(CommandLine, RefusesPeriodsThatCannotBe)
{
    struct Case {
        std::vector<std::string> call;
        const char* message;
    };
    // 2026-11-31 is refused because November has 30 days. --month conflicts with --from and with
    // --to in either order. A reversed period names both dates, and --by accepts only month or
    // week.
    const Case cases[] = {
        {{"analyze", "--sample", "--from", "2026-11-31"}, "--from takes a date as YYYY-MM-DD, not \"2026-11-31\"."},
        {{"analyze", "--sample", "--to", "30.11.2026"}, "--to takes a date as YYYY-MM-DD, not \"30.11.2026\"."},
        {{"analyze", "--sample", "--month", "2026-11-01"}, "--month takes a month as YYYY-MM, not \"2026-11-01\"."},
        {{"analyze", "--sample", "--month", "2026-11", "--from", "2026-11-01"}, "--month cannot be given with --from."},
        {{"analyze", "--sample", "--to", "2026-11-30", "--month", "2026-11"}, "--month cannot be given with --to."},
        {{"analyze", "--sample", "--from", "2026-12-01", "--to", "2026-11-30"},
            "--from 2026-12-01 comes after --to 2026-11-30."},
        {{"analyze", "--sample", "--by", "day"}, "--by takes month or week, not \"day\"."},
        {{"analyze", "--sample", "--by", "none"}, "--by takes month or week, not \"none\"."},
        {{"analyze", "--sample", "--date-order", "dmy"},
            "--date-order takes auto, day-first or month-first, not \"dmy\"."},
        {{"table", "--sample", "--month", "2026-11"}, "Unknown option --month."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_THAT([&] { parseCommandLine(c.call); }, testing::ThrowsMessage<UsageError>(testing::StrEq(c.message)));
    }
}

TEST(CommandLine, ReadsWhereTheDocumentsGo)
{
    const CommandLine issue
        = parseCommandLine({"invoice", "--sample", "--issue", "--pdf", "out", "--xml=xml", "--force", "--no-appendix"});
    EXPECT_EQ(issue.pdfPath, "out");
    EXPECT_EQ(issue.xmlPath, "xml");
    EXPECT_TRUE(issue.force);
    EXPECT_TRUE(issue.noAppendix);
    // book render takes the invoice number as its one argument, and --pdf stays unset when only
    // --xml is given.
    const CommandLine render = parseCommandLine({"book", "render", "2026-001", "--xml", "a.xml"});
    EXPECT_EQ(render.bookAction, BookAction::render);
    EXPECT_EQ(render.bookArgument, "2026-001");
    EXPECT_EQ(render.xmlPath, "a.xml");
    EXPECT_FALSE(render.pdfPath);
    EXPECT_FALSE(render.force);

    struct Case {
        std::vector<std::string> call;
        const char* message;
    };
    // --pdf, --xml and --force need --issue, and --no-appendix needs --pdf. book render needs one
    // number and at least one output. These options belong only to render within book, and analyze
    // knows no --xml.
    const Case cases[] = {
        {{"invoice", "--sample", "--pdf", "out"}, "--pdf needs --issue."},
        {{"invoice", "--sample", "--xml", "out"}, "--xml needs --issue."},
        {{"invoice", "--sample", "--force"}, "--force needs --issue."},
        {{"invoice", "--sample", "--issue", "--no-appendix"}, "--no-appendix needs --pdf."},
        {{"book", "render", "2026-001"}, "book render writes --pdf FILE, --xml FILE or both."},
        {{"book", "render"}, "book render takes one NUMBER."},
        {{"book", "invoices", "--pdf", "a.pdf"}, "--pdf, --xml, --force and --no-appendix are for book render."},
        {{"analyze", "--sample", "--xml", "a.xml"}, "Unknown option --xml."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_THAT([&] { parseCommandLine(c.call); }, testing::ThrowsMessage<UsageError>(testing::StrEq(c.message)));
    }
}
