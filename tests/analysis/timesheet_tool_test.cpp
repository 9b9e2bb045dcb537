#include "analysis/timesheet_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using testing::ElementsAre;

namespace {

const FieldSpec& fieldNamed(std::string_view key)
{
    return *std::find_if(timesheetTool.fields.begin(), timesheetTool.fields.end(),
        [&](const FieldSpec& field) { return field.key == key; });
}

} // namespace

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
                          "task", "description", "start", "end", "invoiced", "currency", "rate_default", "maxday", "decimal_comma",
                          "yes_no_any_language"));
    const FieldSpec& hours = timesheetTool.fields[0];
    EXPECT_FALSE(hours.optional);
    EXPECT_THAT(hours.synonyms, ElementsAre("hours", "duration", "time", "spent", "logged"));
    EXPECT_EQ(fieldNamed("rate_default").defaultValue, "0");
    EXPECT_EQ(fieldNamed("rate_default").help, "Used when an entry has no rate");
    EXPECT_EQ(fieldNamed("maxday").defaultValue, "12");
    EXPECT_EQ(fieldNamed("maxday").kind, OptionKind::number);
    EXPECT_EQ(timesheetTool.fields[4].synonyms.at(1), "start date");
}

TEST(TimesheetTool, TheAmountColumnAndTheSwitchesAreOfferedButNeverChosenByThemselves)
{
    const FieldSpec& amount = timesheetTool.fields[7];
    EXPECT_EQ(amount.label, "Billable amount");
    EXPECT_EQ(amount.help, "Each entry's billed amount, used instead of hours \u00D7 rate");
    // The task and description only shape invoice lines.
    for (const auto& [field, label] : {std::pair{&amount, "Billable amount"}, {&fieldNamed("task"), "Task or activity"},
             {&fieldNamed("description"), "Description"}}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(field->label, label);
        EXPECT_EQ(field->kind, OptionKind::column);
        EXPECT_TRUE(field->optional);
        EXPECT_TRUE(field->synonyms.empty());
    }
    const FieldSpec& decimalComma = fieldNamed("decimal_comma");
    EXPECT_EQ(decimalComma.label, "Numbers use a decimal comma");
    EXPECT_EQ(decimalComma.kind, OptionKind::toggle);
    EXPECT_EQ(decimalComma.defaultValue, "no");
    for (const std::string_view key : {"start", "end", "invoiced", "currency"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(fieldNamed(key).optional);
        EXPECT_TRUE(fieldNamed(key).synonyms.empty());
    }
    const FieldSpec& yesNo = fieldNamed("yes_no_any_language");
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
