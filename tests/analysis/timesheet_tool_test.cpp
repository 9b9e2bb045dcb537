#include "analysis/timesheet_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;

namespace {

const FieldSpec& fieldNamed(std::string_view key)
{
    return *fieldWithKey(timesheetTool.fields, key);
}

} // namespace

// That each key names one field, that column fields read the timesheet, that hours are
// required and the sample's shape are checked where the descriptor is written; these
// are the defaults a run without options uses.
TEST(TimesheetTool, OptionsDefaultToNoDefaultRateAndTwelveHourDays)
{
    EXPECT_EQ(fieldNamed("rate_default").defaultValue, "0");
    EXPECT_EQ(fieldNamed("rate_default").help, "Used when an entry has no rate");
    EXPECT_EQ(fieldNamed("maxday").defaultValue, "12");
    EXPECT_EQ(fieldNamed("maxday").kind, OptionKind::number);
}

TEST(TimesheetTool, TheAmountColumnAndTheSwitchesAreOfferedButNeverChosenByThemselves)
{
    const FieldSpec& amount = fieldNamed("amount");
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
