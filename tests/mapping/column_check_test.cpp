/*
 * Tests checkColumnFit, which reads one column's values with the reader of the field it is mapped
 * to. It returns an optional FitWarning holding a kind, the value that shows the problem and how
 * that value was read. The cases run real export shapes through autoMap, then single columns under
 * each field, decimal commas with and without the NumberStyle choice, and billable columns that
 * say no in another language with and without the BillableWords choice. A further case checks the
 * limit of two hundred values. fitWarningSentence turns a warning into text, and columnPreview
 * with columnPreviewText gives the short sample shown beside a column.
 */
#include "analysis/timesheet_tool.h"
#include "export_table.h"
#include "mapping/auto_mapping.h"
#include "mapping/column_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using namespace tallyline::mapping_test;
using testing::ElementsAre;

namespace {

std::optional<ColumnWarning> kindOf(const std::optional<FitWarning>& warning)
{
    // Keeps only the kind, so cases can compare warnings without spelling out the value and the
    // reading.
    return warning ? std::optional(warning->kind) : std::nullopt;
}

// The warning for every column field under the automatic mapping.
std::map<std::string, std::optional<ColumnWarning>> warningsUnderAutoMap(const LoadedTable& table)
{
    const FieldValues values = autoMap(timesheetTool, {{"time", table}}, defaultFieldValues(timesheetTool));
    std::map<std::string, std::optional<ColumnWarning>> warnings;
    for (const FieldSpec& field : timesheetTool.fields) {
        const std::string& column = values.at(std::string(field.key));
        // Unmapped fields and option fields get no entry, so each case's map lists exactly the
        // fields autoMap gave a column. A nullopt entry means the field is mapped and the column
        // fits.
        if (field.kind == OptionKind::column && !column.empty())
            warnings[std::string(field.key)] = kindOf(checkColumnFit(table, column, field.key));
    }
    return warnings;
}

} // namespace

TEST(ColumnCheck, FlagsTheWrongGuessesOfRealExportShapes)
{
    struct Case {
        const char* name;
        std::string_view csv;
        std::map<std::string, std::optional<ColumnWarning>> warnings;
    };
    // In the first case person gets no column, and the client and rate picks are the ones the
    // check faults. The third export's only money column is an amount, and its rate pick is
    // faulted as yes/no rates too.
    const Case cases[] = {
        {"time tracker with from and to columns and a 1/0 billable flag",
            "Date,From,To,Duration,Customer,Project,Activity,Billable\n"
            "2026-11-02,09:00,17:30,8:30,Acme,Web,Design,1\n"
            "2026-11-03,08:15,12:00,3:45,Acme,Web,Review,0\n"
            "2026-11-03,13:00,16:00,3:00,Bolt,App,Build,1\n",
            {{"hours", std::nullopt}, {"client", ColumnWarning::notNames}, {"project", std::nullopt},
                {"date", std::nullopt}, {"billable", std::nullopt}, {"rate", ColumnWarning::yesNoRates}}},
        // The yes/no "Employee?" column names the person, but the guess passes it by.
        {"invoicing export with an employee yes/no column",
            "Date,Client,Project,Task,Notes,Hours,Billable?,First Name,Last Name,Employee?,Billable Rate\n"
            "2026-11-02,Acme,Web,Design,,6.5,Yes,Maren,Lind,Yes,45\n"
            "2026-11-02,Acme,Web,Design,,2,No,Tobin,Ash,No,0\n",
            {{"hours", std::nullopt}, {"client", std::nullopt}, {"project", std::nullopt}, {"person", std::nullopt},
                {"date", std::nullopt}, {"billable", std::nullopt}, {"rate", std::nullopt}}},
        {"tracker whose only money column is an amount",
            "User,Email,Client,Project,Description,Billable,Start date,Start time,Duration,Amount (USD)\n"
            "Maren,m@x.test,Acme,Web,Design,Yes,2026-11-02,09:00:00,01:30:00,67.50\n"
            "Tobin,t@x.test,Bolt,App,Build,No,2026-11-02,10:00:00,02:00:00,0.00\n",
            {{"hours", std::nullopt}, {"client", std::nullopt}, {"project", std::nullopt}, {"person", std::nullopt},
                {"date", std::nullopt}, {"billable", std::nullopt}, {"rate", ColumnWarning::yesNoRates}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole map is compared, so a field that gains or loses a column fails the case just
        // as a changed warning does.
        EXPECT_EQ(warningsUnderAutoMap(tableOf(c.csv)), c.warnings);
    }
}

TEST(ColumnCheck, JudgesEachFieldByItsOwnReader)
{
    struct Case {
        const char* name;
        std::string_view csv;
        const char* field;
        std::optional<ColumnWarning> warning;
    };
    // Each case is a single column read under the named field. A few unreadable values pass: "abc"
    // is only one of four hours. Zero hours count as unread, so 0, 0, 1 warns. Flag values are
    // counted without case, so yes and YES are one value and six spellings are one too many. The
    // header matters: colon values under "Duration" are hours, but under "Start Time" they are
    // times of day.
    const Case cases[] = {
        {"hours that read", "h\n6.5\n3:30\n1h 45m\nabc", "hours", std::nullopt},
        {"mostly text in hours", "h\nmeeting\ncall\n2", "hours", ColumnWarning::fewHours},
        {"zero hours do not count", "h\n0\n0\n1", "hours", ColumnWarning::fewHours},
        {"rates with currency", "r\n\u20AC45\n40 EUR\nn/a", "rate", std::nullopt},
        {"rates that are notes", "r\nsee contract\nn/a\n45", "rate", ColumnWarning::fewAmounts},
        {"dates in several forms", "d\n02/11/2026\n2 Nov 2026\n2026-11-03", "date", std::nullopt},
        {"clock times are not dates", "d\n09:00\n17:30\n2026-11-02", "date", ColumnWarning::fewDates},
        {"five flag values are fine", "b\nyes\nno\nYES\nx\n1\n0", "billable", std::nullopt},
        {"six are not", "b\nyes\nno\nx\n1\n0\nmaybe", "billable", ColumnWarning::manyFlagValues},
        {"names", "p\nMaren\nTobin", "person", std::nullopt},
        {"half odd is still names", "p\nMaren\n9:30 am", "person", std::nullopt},
        {"dates are not projects", "p\n2026-11-02\n03/11/2026\nWeb", "project", ColumnWarning::notNames},
        {"options never warn", "p\nabc", "maxday", std::nullopt},
        {"clock times with AM and PM are no hours", "h\n10:23 AM\n1:05 PM\n2", "hours", ColumnWarning::timesOfDay},
        {"clock times under a start header", "Start Time\n10:23\n13:05", "hours", ColumnWarning::timesOfDay},
        {"dates with a time are no hours", "h\n2026-11-02 09:00\n2026-11-02 13:00", "hours", ColumnWarning::timesOfDay},
        {"durations written with a colon", "Duration\n1:30\n02:15:00", "hours", std::nullopt},
        {"start times", "s\n09:00\n9:30 PM\n2026-11-02 13:00", "start", std::nullopt},
        {"durations are no end times", "e\n1.5\n2h\n17:00", "end", ColumnWarning::fewTimes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedTable table = tableOf(c.csv);
        // Every case has one column, so the first column key is the one judged.
        EXPECT_EQ(kindOf(checkColumnFit(table, table.columnKeys().front(), c.field)), c.warning);
    }
}

TEST(ColumnCheck, TellsWhenNumbersUseADecimalComma)
{
    struct Case {
        const char* name;
        std::string_view csv;
        const char* field;
        std::optional<FitWarning> warning;
    };
    const auto decimalComma = [](std::string value, std::string reading) {
        return FitWarning{
            .kind = ColumnWarning::decimalComma, .value = std::move(value), .reading = std::move(reading)};
    };
    // The warning quotes the first value the plain reader gets wrong, together with that reading:
    // "2,5" becomes 25 and "1.250,00" becomes 1.25. No warning comes for two decimals after the
    // comma, a lone value with three decimals, whole numbers, or any column holding comma
    // thousands or several commas in one value. Date fields are not judged for commas.
    const Case cases[] = {
        {"hours with one decimal", "h\n6\n\"2,5\"\n\"0,75\"", "hours", decimalComma("2,5", "25")},
        {"rates with one decimal", "r\n\"95,0\"\n\"80,0\"", "rate", decimalComma("95,0", "950")},
        {"full stops before the comma", "r\n\"12,50\"\n\"1.250,00\"", "rate", decimalComma("1.250,00", "1.25")},
        {"amounts", "a\n\"237,5\"\n10", "amount", decimalComma("237,5", "2375")},
        {"two decimals read alike", "r\n\"12,50\"\n\"7,25\"", "rate", std::nullopt},
        {"hours with a unit read alike", "h\n\"2,5 h\"\n\"1,5h\"", "hours", std::nullopt},
        {"comma thousands", "r\n\"1,234.50\"\n\"2,000.00\"", "rate", std::nullopt},
        {"a comma-thousands value rules the column out", "r\n\"95,0\"\n\"1,234.50\"", "rate", std::nullopt},
        {"several commas rule the column out", "h\n\"2,5\"\n\"1,234,567\"", "hours", std::nullopt},
        {"whole numbers", "h\n6\n7\n8", "hours", std::nullopt},
        {"three decimals may be thousands", "r\n\"1,250\"", "rate", std::nullopt},
        {"dates are not judged for commas", "d\n\"2,5\"\n2026-11-02\n2026-11-03", "date", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedTable table = tableOf(c.csv);
        // Here the whole warning is compared, value and reading included.
        EXPECT_EQ(checkColumnFit(table, table.columnKeys().front(), c.field), c.warning);
    }
}

TEST(ColumnCheck, ReadsTheColumnInTheChosenNumberStyle)
{
    const LoadedTable hours = tableOf("h\n\"2,5\"\n\"0,75\"");
    // With the decimal-comma style, the same column that warned above draws no warning.
    EXPECT_EQ(checkColumnFit(hours, "h", "hours", NumberStyle::decimalComma), std::nullopt);
    // Once the user says so, nothing more is said about commas.
    const LoadedTable rates = tableOf("r\n\"1,234.50\"\n\"95,0\"");
    EXPECT_EQ(checkColumnFit(rates, "r", "rate", NumberStyle::decimalComma), std::nullopt);
}

TEST(ColumnCheck, TellsWhenABillableColumnSaysNoInAnotherLanguage)
{
    struct Case {
        const char* name;
        std::string_view csv;
        std::optional<std::string> word;
    };
    const Case cases[] = {
        {"German", "b\nJa\nNein", "Nein"},
        {"French in capitals", "b\nOUI\nNON", "NON"},
        {"Portuguese", "b\nSim\nN\u00E3o", "N\u00E3o"},
        {"Spanish", "b\nFacturable\nNo facturable", "No facturable"},
        {"Russian", "b\n\u0414\u0430\n\u041D\u0435\u0442", "\u041D\u0435\u0442"},
        {"Japanese", "b\n\u306F\u3044\n\u3044\u3044\u3048", "\u3044\u3044\u3048"},
        {"Chinese", "b\n\u662F\n\u5426", "\u5426"},
        {"Dutch, Swedish and Polish", "b\nnee\nnej\nnie", "nee"},
        {"English words the reader knows", "b\nyes\nno\nnon-billable", std::nullopt},
        {"many values come first", "b\nnein\na\nb\nc\nd\ne", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedTable table = tableOf(c.csv);
        const auto warning = checkColumnFit(table, "b", "billable");
        // Columns holding only English words, or six distinct values, must not give foreignNo.
        // With six values another warning may come first, so only that one kind is ruled out.
        if (!c.word) {
            EXPECT_NE(kindOf(warning), ColumnWarning::foreignNo);
            continue;
        }
        // The warning quotes the first foreign no as written, so the three-language case quotes
        // "nee", the first such word in the column.
        EXPECT_EQ(warning, (FitWarning{.kind = ColumnWarning::foreignNo, .value = *c.word, .reading = {}}));
        // Read in every language, the word means no, as written.
        EXPECT_EQ(checkColumnFit(table, "b", "billable", NumberStyle::decimalPoint, BillableWords::everyLanguage),
            std::nullopt);
    }
}

TEST(ColumnCheck, WarningSentencesQuoteTheColumn)
{
    EXPECT_EQ(fitWarningSentence({.kind = ColumnWarning::decimalComma, .value = "2,5", .reading = "25"}),
        "These values use a decimal comma: 2,5 is read as 25.");
    EXPECT_EQ(fitWarningSentence({.kind = ColumnWarning::foreignNo, .value = "Nein", .reading = {}}),
        "\u201CNein\u201D means no, but counts as billable.");
    EXPECT_EQ(fitWarningSentence({.kind = ColumnWarning::fewHours, .value = {}, .reading = {}}),
        "Few of these values read as hours.");
}

TEST(ColumnCheck, JudgesOnlyTheFirstTwoHundredValues)
{
    // Two hundred readable hours come first and three hundred text values follow. Only the first
    // two hundred are judged, so the text is never seen and no warning comes.
    std::string csv = "h\n";
    for (int i = 0; i < 200; ++i)
        csv += "2\n";
    for (int i = 0; i < 300; ++i)
        csv += "text\n";
    const LoadedTable table = tableOf(csv);
    EXPECT_EQ(checkColumnFit(table, "h", "hours"), std::nullopt);
}

TEST(ColumnCheck, PreviewsTheFirstThreeValues)
{
    // Empty values are skipped, at most three values are kept, and a long value is cut to its
    // first sixteen characters plus an ellipsis. The text form joins them with a middle dot after
    // "e.g.". A missing column or an empty list gives nothing.
    const LoadedTable table = tableOf("h,n\n6.5,\n,A very long client name indeed\n3:30,x\n1h 45m,\n7,");
    EXPECT_THAT(columnPreview(table, "h"), ElementsAre("6.5", "3:30", "1h 45m"));
    EXPECT_EQ(columnPreviewText(columnPreview(table, "h")), "e.g. 6.5 \u00B7 3:30 \u00B7 1h 45m");
    EXPECT_THAT(columnPreview(table, "n"), ElementsAre("A very long clie\u2026", "x"));
    EXPECT_TRUE(columnPreview(table, "missing").empty());
    EXPECT_EQ(columnPreviewText({}), "");
}
