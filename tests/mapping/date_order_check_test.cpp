/*
 * Tests checkDateOrder, which scans a date column for slash dates that could be read either way.
 * It warns only when no value in the column settles the order, quoting the first such value and
 * its reading. Under the automatic choice an unsettled column is read day first, and an explicit
 * choice is reported as made. otherDateOrder gives the order the user could switch to.
 */
#include "export_table.h"
#include "mapping/date_order_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using namespace tallyline::mapping_test;

TEST(DateOrderCheck, SaysWhichReadingItUsedOnlyWhenTheFileCannotSay)
{
    struct Case {
        const char* name;
        const char* csv;
        DateOrder choice;
        std::optional<FitWarning> warning;
    };
    // Votes come from values whose first or second part passes 12. A value with equal day and
    // month, or with the year first, is never ambiguous. One vote each way leaves the column
    // undecided.
    const Case cases[] = {
        // A US export of a few rows: nothing passes 12.
        {"undecided, read day first", "d\n05/05/2024\n03/04/2024\n04/03/2024\n", DateOrder::auto_,
            FitWarning{.kind = ColumnWarning::readDayFirst, .value = "03/04/2024", .reading = "2024-04-03"}},
        {"undecided, month first chosen", "d\n03/04/2024\n", DateOrder::monthFirst,
            FitWarning{.kind = ColumnWarning::readMonthFirst, .value = "03/04/2024", .reading = "2024-03-04"}},
        {"undecided, day first chosen", "d\n03/04/2024\n", DateOrder::dayFirst,
            FitWarning{.kind = ColumnWarning::readDayFirst, .value = "03/04/2024", .reading = "2024-04-03"}},
        // A date past 12 anywhere in the column settles the order, however far down.
        {"decided by a late row", "d\n03/04/2024\n03/04/2024\n03/14/2024\n", DateOrder::auto_, std::nullopt},
        {"decided day first", "d\n13/04/2024\n03/04/2024\n", DateOrder::monthFirst, std::nullopt},
        // Same day and month, or a year first, reads one way only.
        {"no ambiguous date", "d\n05/05/2024\n2024-03-04\nsoon\n", DateOrder::auto_, std::nullopt},
        // Both kinds of vote cancel out: undecided, and still ambiguous.
        {"votes that cancel", "d\n13/04/2024\n04/13/2024\n03/04/2024\n", DateOrder::auto_,
            FitWarning{.kind = ColumnWarning::readDayFirst, .value = "03/04/2024", .reading = "2024-04-03"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedTable table = tableOf(c.csv);
        EXPECT_EQ(checkDateOrder(table, "d", c.choice), c.warning);
        if (c.warning) {
            // The other order is the one the warning does not name.
            EXPECT_EQ(otherDateOrder(*c.warning),
                c.warning->kind == ColumnWarning::readDayFirst ? DateOrder::monthFirst : DateOrder::dayFirst);
        }
    }
    EXPECT_EQ(fitWarningSentence(*checkDateOrder(tableOf("d\n03/04/2024\n"), "d", DateOrder::auto_)),
        "No date shows whether the day or the month comes first: 03/04/2024 is read day first, as 2024-04-03.");
    // A column the table lacks gives no warning.
    EXPECT_EQ(checkDateOrder(tableOf("d\n03/04/2024\n"), "missing", DateOrder::auto_), std::nullopt);
}
