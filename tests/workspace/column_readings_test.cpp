/*
 * Tests namesIn, which returns, for each requested column spec, the distinct non-blank values in
 * first-seen order, capped at maxNamesOffered. Unknown or empty specs give empty lists, and "a+b"
 * joins two columns with a space.
 */
#include "table_input/csv_rows.h"
#include "workspace/column_readings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tallyline;

// Three columns read in one pass: a column that reaches the cap stops there, while the
// others go on to the names that first appear after it.
TEST(NamesIn, EachColumnKeepsItsFirstNamesUpToTheCap)
{
    std::string csv = "client,person,note\n";
    const std::size_t rows = maxNamesOffered + 100;
    for (std::size_t row = 0; row < rows; ++row)
        csv += "C" + std::to_string(row) + "," + (row + 1 == rows ? "Late" : row % 2 ? "Ann" : " ") + ",\n";
    const LoadedTable table = buildLoadedTable(parseCsvRows(csv), "t.csv", std::nullopt);

    // The empty spec and the unknown column still get a slot each, so the results line up with the
    // request.
    const std::vector<std::vector<std::string>> names = namesIn(table, {"client", "person", "", "note", "missing"});

    ASSERT_EQ(names.size(), 5u);
    ASSERT_EQ(names[0].size(), maxNamesOffered);
    EXPECT_EQ(names[0].front(), "C0");
    EXPECT_EQ(names[0].back(), "C" + std::to_string(maxNamesOffered - 1));
    EXPECT_EQ(names[1], (std::vector<std::string>{"Ann", "Late"}));
    EXPECT_TRUE(names[2].empty());
    EXPECT_TRUE(names[3].empty());
    EXPECT_TRUE(names[4].empty());
}

TEST(NamesIn, TwoJoinedColumnsGiveTheJoinedNames)
{
    const LoadedTable table = buildLoadedTable(
        parseCsvRows("first,last\nMaren,Lind\nTobin,\n,Ash\nMaren,Lind\n,\n"), "t.csv", std::nullopt);
    EXPECT_EQ(namesIn(table, {"first+last", "first+missing"}),
        (std::vector<std::vector<std::string>>{{"Maren Lind", "Tobin", "Ash"}, {}}));
}
