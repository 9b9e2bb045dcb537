/*
 * Checks the results panel and its metric grid against a real Workspace. The fixture loads a CSV
 * or the sample, runs the analysis, waits for the result and settles; the tests then find widgets
 * by object name and compare them with the workspace's result, filter, query and rules. Chips, the
 * search box and the table dropdown act on the workspace, whose state the panel then shows. Two
 * free tests pin the grid's column count for a width and metric count, and where five tiles land.
 */
#include "ui_doubles.h"

#include "export/csv_export.h"
#include "ui/metric_grid.h"
#include "ui/results_panel.h"
#include "workspace/workspace.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

// A timesheet with one entry per person, so the per-person table has `people` rows.
std::string manyPeople(int people)
{
    // Each row has one hour at rate 40 for a different person, so "Hours by person" gets one row
    // per person.
    std::string csv = "date,client,project,person,hours,billable,rate\n";
    for (int i = 0; i < people; ++i)
        csv += "2026-11-02,Northwind,Web,Person " + std::to_string(i) + ",1,yes,40\n";
    return csv;
}

class ResultsPanelTest : public ::testing::Test {
protected:
    ResultsPanelTest()
        : panel(workspace, services)
    {
        panel.resize(900, 1200);
        panel.show();
        settle();
    }

    void runOn(std::string csv)
    {
        auto load = workspace.loadFile("time", std::move(csv), "time.csv");
        ASSERT_TRUE(waitUntil([&] { return load.isFinished(); }));
        runLoaded();
    }

    void runSample()
    {
        workspace.loadSample();
        runLoaded();
    }

    // An ASSERT in these helpers only returns from the helper, so the calling test keeps going
    // after a failure.
    void runLoaded()
    {
        auto run = workspace.runAnalysis();
        ASSERT_TRUE(waitUntil([&] { return run.isFinished(); }));
        ASSERT_NE(workspace.result(), nullptr);
        settle();
    }

    std::size_t tableIndexOf(const std::string& title)
    {
        const auto& tables = workspace.result()->tables;
        for (std::size_t i = 0; i < tables.size(); ++i) {
            if (tables[i].title == title)
                return i;
        }
        // Records a failure but still returns 0, so the caller goes on with the first table.
        ADD_FAILURE() << "no table " << title;
        return 0;
    }

    QTableView* table() { return shown<QTableView>(&panel, "resultTable"); }

    Doubles doubles;
    ScreenServices services = doubles.screens();
    Workspace workspace;
    ResultsPanel panel;
};

TEST_F(ResultsPanelTest, ShowsTheEmptyStateWithoutAResult)
{
    ASSERT_NE(shown<QLabel>(&panel, "emptyTitle"), nullptr);
    EXPECT_EQ(shown<QLabel>(&panel, "emptyTitle")->text(), "Your results will appear here");
    EXPECT_EQ(shown<QWidget>(&panel, "metricGrid"), nullptr);
}

TEST_F(ResultsPanelTest, ShowsEveryMetricInOrderAndTheActions)
{
    runSample();
    // Each tile's value label is named metricValue; they come in the same order as the result's
    // metrics.
    const auto tiles = shown<QWidget>(&panel, "metricGrid")->findChildren<QLabel*>("metricValue");
    ASSERT_EQ(std::size_t(tiles.size()), workspace.result()->metrics.size());
    for (std::size_t i = 0; i < workspace.result()->metrics.size(); ++i)
        EXPECT_EQ(tiles[qsizetype(i)]->text().toStdString(), workspace.result()->metrics[i].value);
    EXPECT_EQ(shown<QPushButton>(&panel, "reportButton")->text(), "Printable report");
    EXPECT_EQ(shown<QPushButton>(&panel, "csvButton")->text(), "Export CSV");
}

TEST_F(ResultsPanelTest, ChipsToggleTheFindingFilter)
{
    runSample();
    const std::size_t all = workspace.result()->findings.size();
    auto cards = [&] { return shown<QWidget>(&panel, "findingCards")->findChildren<QWidget*>("findingCard").size(); };
    ASSERT_EQ(std::size_t(cards()), all);
    QPushButton* high = shown<QPushButton>(&panel, "chip-high");
    ASSERT_NE(high, nullptr);
    EXPECT_TRUE(high->text().startsWith("High "));

    // Clicking the high chip sets the filter; fewer cards than all shows the sample also has
    // findings of other severities.
    QTest::mouseClick(high, Qt::LeftButton);
    settle();
    EXPECT_EQ(workspace.findingFilter(), Severity::high);
    EXPECT_TRUE(shown<QPushButton>(&panel, "chip-high")->isChecked());
    EXPECT_EQ(std::size_t(cards()), workspace.visibleFindings().size());
    EXPECT_LT(std::size_t(cards()), all);

    // A second click on the same chip clears the filter.
    QTest::mouseClick(shown<QPushButton>(&panel, "chip-high"), Qt::LeftButton);
    settle();
    EXPECT_EQ(workspace.findingFilter(), std::nullopt);
    EXPECT_FALSE(shown<QPushButton>(&panel, "chip-high")->isChecked());
    EXPECT_EQ(std::size_t(cards()), all);
}

TEST_F(ResultsPanelTest, FourHundredFiftyMatchingRowsShowTwoHundredAndTheNote)
{
    // 450 people give 450 matching rows; the table shows 200, and the note gives both counts.
    runOn(manyPeople(450));
    workspace.selectTable(std::int64_t(tableIndexOf("Hours by person")));
    settle();
    ASSERT_EQ(workspace.visibleRows().size(), 450u);
    EXPECT_EQ(table()->model()->rowCount(), 200);
    ASSERT_NE(shown<QLabel>(&panel, "rowsNote"), nullptr);
    EXPECT_EQ(shown<QLabel>(&panel, "rowsNote")->text(), "Showing 200 of 450 rows. Export the CSV for all of them.");
}

TEST_F(ResultsPanelTest, TwoHundredMatchingRowsShowAllWithoutANote)
{
    // Exactly 200 rows is within the limit: all are shown and no note appears.
    runOn(manyPeople(200));
    workspace.selectTable(std::int64_t(tableIndexOf("Hours by person")));
    settle();
    EXPECT_EQ(table()->model()->rowCount(), 200);
    EXPECT_EQ(shown<QLabel>(&panel, "rowsNote"), nullptr);
}

TEST_F(ResultsPanelTest, TheSearchBoxNarrowsTheRowsAndANewTableEmptiesIt)
{
    runSample();
    const int before = table()->model()->rowCount();
    QLineEdit* search = shown<QLineEdit>(&panel, "search-0");
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, "NORTHWIND");
    EXPECT_EQ(workspace.rowQuery(), "NORTHWIND");
    EXPECT_EQ(std::size_t(table()->model()->rowCount()), workspace.visibleRows().size());
    EXPECT_LT(table()->model()->rowCount(), before);
    EXPECT_EQ(shown<QLineEdit>(&panel, "search-0"), search) << "typing must not rebuild the box";

    // Appended to NORTHWIND, the query matches nothing; the columns stay, and no note shows for
    // zero rows.
    QTest::keyClicks(search, "zzz");
    EXPECT_EQ(table()->model()->rowCount(), 0);
    EXPECT_GT(table()->model()->columnCount(), 0);
    EXPECT_EQ(shown<QLabel>(&panel, "rowsNote"), nullptr);

    // Choosing the second table gives a search box named for index 1, empty, and clears the stored
    // query.
    shown<QComboBox>(&panel, "tableDropdown")->activated(1);
    settle();
    ASSERT_NE(shown<QLineEdit>(&panel, "search-1"), nullptr);
    EXPECT_EQ(shown<QLineEdit>(&panel, "search-1")->text(), "");
    EXPECT_EQ(workspace.rowQuery(), "");
}

TEST_F(ResultsPanelTest, TheTableDropdownNamesEachTableWithItsRowCount)
{
    runSample();
    const QComboBox* dropdown = shown<QComboBox>(&panel, "tableDropdown");
    const auto& tables = workspace.result()->tables;
    ASSERT_EQ(std::size_t(dropdown->count()), tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        // Each entry is the table title followed by its row count in brackets.
        EXPECT_EQ(dropdown->itemText(int(i)).toStdString(),
            tables[i].title + " (" + std::to_string(tables[i].rows.size()) + ")");
    }
}

TEST(MetricGridColumns, FollowTheWidthAndTheCount)
{
    struct Case {
        int width;
        std::size_t count;
        int columns;
    };
    // In these cases 700 px and below gives two columns. At 701 px, and also at 1200 px, five or
    // six metrics get three columns and the other counts four.
    const Case cases[] = {
        {701, 5, 3},
        {701, 8, 4},
        {701, 0, 4},
        {701, 4, 4},
        {1200, 6, 3},
        {700, 8, 2},
        {700, 3, 2},
        {320, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " px, " + std::to_string(c.count) + " metrics");
        EXPECT_EQ(metricGridColumns(c.width, c.count), c.columns);
    }
}

TEST(MetricGridLayout, PlacesFiveTilesInRowsOfThreeAndTwoWithEightPixelGaps)
{
    const std::vector<Metric> metrics(5, Metric{.label = "Hours logged", .value = "1.00"});
    MetricGrid grid(metrics);
    grid.resize(808, grid.heightForWidth(808));
    grid.show();
    settle();
    const auto tiles = grid.findChildren<QWidget*>("metricTile");
    ASSERT_EQ(tiles.size(), 5);
    EXPECT_EQ(grid.columnCount(), 3);
    // Three columns share 808 px less two 8 px gaps: (808 - 16) / 3 = 264 px per tile.
    EXPECT_EQ(tiles[0]->width(), (808 - 8 * 2) / 3);
    // QRect::right() is x + width - 1, so the gap is the next tile's x minus that right edge minus
    // 1.
    EXPECT_EQ(tiles[1]->x() - tiles[0]->geometry().right() - 1, 8);
    EXPECT_EQ(tiles[3]->y() - tiles[0]->geometry().bottom() - 1, 8);
    // Tile 3 starts the second row under tile 0, and tile 4 sits beside it.
    EXPECT_EQ(tiles[3]->x(), tiles[0]->x());
    EXPECT_EQ(tiles[4]->y(), tiles[3]->y());
}

} // namespace
} // namespace tallyline::test_support

namespace tallyline::test_support {
namespace {

TEST_F(ResultsPanelTest, LeavingARowOutOfEntriesToFixChangesTheTotals)
{
    // With overlap checks on, the analysis has an Entries to fix table, which is selected below.
    workspace.setCheckOverlaps(true);
    runOn("date,client,project,person,hours,billable,rate\n"
          "2026-11-02,Northwind,Web,Maren,2.5,yes,40\n"
          "2026-11-02,Northwind,Web,Maren,2.5,yes,40\n"
          "2026-11-03,Northwind,Web,Tobin,1,yes,40\n");
    const auto valueTile
        = [&] { return shown<QWidget>(&panel, "metricGrid")->findChildren<QLabel*>("metricValue").at(3)->text(); };
    // The fourth tile holds (2.5 + 2.5 + 1) hours × 40 = 240.00.
    EXPECT_EQ(valueTile(), "240.00");
    workspace.selectTable(std::int64_t(tableIndexOf("Entries to fix")));
    settle();
    QPushButton* leaveOut = shown<QPushButton>(&panel, "leaveOutButton");
    ASSERT_NE(leaveOut, nullptr);
    EXPECT_EQ(leaveOut->text(), "Leave row out");
    EXPECT_FALSE(leaveOut->isEnabled()) << "no line has the focus yet";
    // Giving the table a current row enables the button.
    table()->setCurrentIndex(table()->model()->index(0, 0));
    ASSERT_TRUE(leaveOut->isEnabled());

    QTest::mouseClick(leaveOut, Qt::LeftButton);
    // Leaving a row out starts a new run, so the test waits for a result while the workspace is
    // not busy.
    ASSERT_TRUE(waitUntil([&] { return workspace.result() != nullptr && !workspace.busy(); }));
    settle();
    // One 2.5-hour row is left out, giving (6 - 2.5) × 40 = 140.00, and the finding names row 3.
    EXPECT_EQ(valueTile(), "140.00");
    EXPECT_EQ(workspace.invoiceRules().entryChecks.leftOutRows, std::vector<std::int64_t>{3});
    const auto& findings = workspace.result()->findings;
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
        [](const Finding& finding) { return finding.detail == "Left out: row 3 (2.50 hours)"; }));

    // Start over clears the left-out rows but keeps the overlap switch.
    workspace.startOver();
    EXPECT_TRUE(workspace.invoiceRules().entryChecks.leftOutRows.empty());
    EXPECT_TRUE(workspace.invoiceRules().entryChecks.checkOverlaps) << "the switch outlives the file";
}

} // namespace
} // namespace tallyline::test_support
