#include "workspace/row_search.h"

#include <gtest/gtest.h>

using namespace tallyline;

TEST(RowSearch, MatchesAnyCellInLowerCase)
{
    const ResultTable table{.title = "Hours by person",
        .columns = {"Person", "Hours"},
        .rows = {{"Zoë Ångström", "4.00"}, {"ŁUKASZ", "3.00"}, {"maren", "12.50"}, {"Tobin", ""}},
        .rowSeverities = std::nullopt};
    struct Case {
        const char* query;
        std::vector<std::size_t> rows;
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3}},
        {" \t\u3000\u00A0", {0, 1, 2, 3}}, // blanks only
        {"MAREN", {2}},
        {"  zoë ", {0}},
        {"ÅNGSTRÖM", {0}},
        {"łukasz", {1}},
        {"ukasz", {1}}, // a plain query inside a cell with other letters
        {"ö", {0}},
        {"o", {0, 3}}, // "ö" is not "o"
        {".00", {0, 1}}, // any cell, not only the first
        {"12.5", {2}},
        {"maren 12", {}}, // cells are searched one by one, not joined
        {"x", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(matchingRows(table, c.query), c.rows);
    }
}

TEST(RowSearch, FoldsWithFullUnicodeLowerCase)
{
    EXPECT_EQ(searchFold("Ab Ç ΣΟΦΙΑ Ж"), "ab ç σοφια ж");
    EXPECT_EQ(searchFold("\u212A"), "k"); // KELVIN SIGN
}
