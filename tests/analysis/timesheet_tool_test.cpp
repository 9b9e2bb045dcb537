#include "analysis/timesheet_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using testing::ElementsAre;

TEST(TimesheetTool, SampleIsThirteenLinesWithoutAFinalLineFeed)
{
    const std::string_view sample = timesheetTool.inputs.at(0).sampleCsv;
    EXPECT_EQ(std::count(sample.begin(), sample.end(), '\n'), 12);
    EXPECT_TRUE(sample.starts_with("date,client,project,person,hours,billable,rate\n2026-11-02,Northwind,"));
    EXPECT_TRUE(sample.ends_with("\n2026-11-11,Atlas Corp,Mobile app,Maren,8,yes,45"));
}

TEST(TimesheetTool, FieldsComeInDisplayOrderWithTheirDefaults)
{
    std::vector<std::string_view> keys;
    for (const FieldSpec& field : timesheetTool.fields)
        keys.push_back(field.key);
    EXPECT_THAT(keys, ElementsAre("hours", "client", "project", "person", "date", "billable", "rate", "amount",
                          "rate_default", "maxday", "decimal_comma", "yes_no_any_language"));
    const FieldSpec& hours = timesheetTool.fields[0];
    EXPECT_FALSE(hours.optional);
    EXPECT_THAT(hours.synonyms, ElementsAre("hours", "duration", "time", "spent", "logged"));
    EXPECT_EQ(timesheetTool.fields[8].defaultValue, "0");
    EXPECT_EQ(timesheetTool.fields[8].help, "Used when an entry has no rate");
    EXPECT_EQ(timesheetTool.fields[9].defaultValue, "12");
    EXPECT_EQ(timesheetTool.fields[9].kind, OptionKind::number);
    EXPECT_EQ(timesheetTool.fields[4].synonyms.at(1), "start date");
}

TEST(TimesheetTool, TheAmountColumnAndTheSwitchesAreOfferedButNeverChosenByThemselves)
{
    const FieldSpec& amount = timesheetTool.fields[7];
    EXPECT_EQ(amount.label, "Billable amount");
    EXPECT_EQ(amount.help, "Each entry's billed amount, used instead of hours \u00D7 rate");
    EXPECT_EQ(amount.kind, OptionKind::column);
    EXPECT_TRUE(amount.optional);
    EXPECT_TRUE(amount.synonyms.empty());
    const FieldSpec& decimalComma = timesheetTool.fields[10];
    EXPECT_EQ(decimalComma.label, "Numbers use a decimal comma");
    EXPECT_EQ(decimalComma.kind, OptionKind::toggle);
    EXPECT_EQ(decimalComma.defaultValue, "no");
    const FieldSpec& yesNo = timesheetTool.fields[11];
    EXPECT_EQ(yesNo.label, "Read yes/no in every language");
    EXPECT_EQ(yesNo.kind, OptionKind::toggle);
    EXPECT_EQ(yesNo.defaultValue, "no");
}

TEST(TimesheetTool, SeverityOrderIsHighToInfo)
{
    EXPECT_LT(Severity::high, Severity::medium);
    EXPECT_LT(Severity::medium, Severity::low);
    EXPECT_LT(Severity::low, Severity::info);
}
