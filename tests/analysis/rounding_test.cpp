/*
 * Tests roundHours on rules built by roundingOf, and roundingText, the sentence that describes a
 * rule. Times go in as hours, and expected results are written as whole increments divided by 60,
 * so each expectation reads as a count of increments. The cases cover every increment in
 * roundingIncrements around an exact multiple, and hour values such as 1.1 whose binary form is a
 * hair off a multiple. They also cover the default Rounding, which leaves hours unchanged, and the
 * sentences for each direction and for rounding per day.
 */
#include "analysis/rounding.h"
#include "timesheet_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace tallyline;
using namespace tallyline::timesheet_test;

// For every offered increment: a time of exactly three increments, a tenth of a minute
// above and below it, and exactly three and a half increments. Expected results are
// given as whole increments, which is what the rounded hours are.
TEST(Rounding, EveryIncrementAndDirectionAroundAMultiple)
{
    struct Case {
        const char* name;
        double minutesOffThreeIncrements; // in minutes, or a share of an increment below
        bool halfIncrement;
        int up;
        int nearest;
        int down;
    };
    const Case cases[] = {
        {"exactly a multiple stays put", 0, false, 3, 3, 3},
        {"just above a multiple", 0.1, false, 4, 3, 3},
        {"just below a multiple", -0.1, false, 3, 3, 2},
        {"a half increment above goes up when nearest", 0, true, 4, 4, 3},
    };
    for (const int increment : roundingIncrements) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(increment) + " minutes: " + c.name);
            // For a 15-minute increment, the half-increment case is 45 + 7.5 = 52.5 minutes, or
            // 0.875 hours, which goes to 60 minutes up and nearest and to 45 down.
            const double minutes = 3.0 * increment + (c.halfIncrement ? increment / 2.0 : c.minutesOffThreeIncrements);
            const double hours = minutes / 60;
            // EXPECT_DOUBLE_EQ allows for the small error of dividing by 60, while still telling
            // one increment from the next.
            EXPECT_DOUBLE_EQ(roundHours(hours, roundingOf(increment, RoundingDirection::up)), c.up * increment / 60.0);
            EXPECT_DOUBLE_EQ(
                roundHours(hours, roundingOf(increment, RoundingDirection::nearest)), c.nearest * increment / 60.0);
            EXPECT_DOUBLE_EQ(
                roundHours(hours, roundingOf(increment, RoundingDirection::down)), c.down * increment / 60.0);
        }
    }
}

TEST(Rounding, BinaryFractionsOfExactMultiplesStayPut)
{
    struct Case {
        const char* name;
        double hours;
        int increment;
        double want; // the same in every direction
    };
    // Each hours value times 60, divided by the increment, is a whole number on paper but can land
    // slightly off in binary. All three directions must still return the value unchanged, so that
    // error must not count as a remainder that moves the result up or down.
    const Case cases[] = {
        {"1.1 hours is 11 six-minute steps, though 1.1 x 60 / 6 is a hair above 11", 1.1, 6, 1.1},
        {"0.1 hours is one six-minute step", 0.1, 6, 0.1},
        {"0.7 hours is seven six-minute steps", 0.7, 6, 0.7},
        {"3:30 is fourteen quarter hours", 3.5, 15, 3.5},
        {"1h 45m is 21 five-minute steps", 1.75, 5, 1.75},
        {"a third of an hour is two ten-minute steps", 1.0 / 3, 10, 1.0 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const RoundingDirection direction :
            {RoundingDirection::up, RoundingDirection::nearest, RoundingDirection::down})
            EXPECT_DOUBLE_EQ(roundHours(c.hours, roundingOf(c.increment, direction)), c.want);
    }
}

TEST(Rounding, OffLeavesHoursAsTheyAre)
{
    // Plain EXPECT_EQ: with rounding off, the value must come back exactly as given.
    EXPECT_EQ(roundHours(1.2345, Rounding{}), 1.2345);
    EXPECT_FALSE(Rounding{}.isOn());
    // A quarter-hour rule on a 7-minute entry: up to 15, nearest and down to 0.
    EXPECT_DOUBLE_EQ(roundHours(7.0 / 60, roundingOf(15, RoundingDirection::up)), 0.25);
    // 7 minutes is under half of 15, so nearest goes to 0; 7.5 minutes is exactly half and goes
    // up, as in the half-increment case above.
    EXPECT_DOUBLE_EQ(roundHours(7.0 / 60, roundingOf(15, RoundingDirection::nearest)), 0);
    EXPECT_DOUBLE_EQ(roundHours(7.5 / 60, roundingOf(15, RoundingDirection::nearest)), 0.25);
}

TEST(Rounding, SentenceNamesTheRule)
{
    struct Case {
        Rounding rounding;
        const char* want;
    };
    // A null want stands for rounding off, for which roundingText must give no text at all. An
    // increment of 1 takes the singular "minute", and RoundingUnit::day changes the ending from
    // per entry to the per-day total.
    const Case cases[] = {
        {Rounding{}, nullptr},
        {roundingOf(15, RoundingDirection::up), "Rounded up to 15 minutes per entry."},
        {roundingOf(6, RoundingDirection::nearest), "Rounded to the nearest 6 minutes per entry."},
        {roundingOf(1, RoundingDirection::down), "Rounded down to 1 minute per entry."},
        {roundingOf(30, RoundingDirection::up, RoundingUnit::day),
            "Rounded up to 30 minutes per day's total of each person, client, project and rate."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want ? c.want : "off");
        const std::optional<KeyedText> text = roundingText(c.rounding);
        ASSERT_EQ(text.has_value(), c.want != nullptr);
        // englishText renders the KeyedText, so the check covers both the template and its
        // filled-in values.
        if (text)
            EXPECT_EQ(englishText(*text), c.want);
    }
}
