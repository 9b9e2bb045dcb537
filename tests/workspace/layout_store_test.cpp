// Mappings kept per header set: in the program's settings, recalled for the next file
// of the same columns, and forgotten on request only.

#include "workspace_probe.h"

#include "analysis/timesheet_tool.h"
#include "table_input/csv_rows.h"
#include "workspace/layout_store.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallyline;
using namespace tallyline::test_support;

namespace {

// Every table gets the same file name and no third argument, so any difference between keys in
// these tests can only come from the CSV text.
LoadedTable tableOf(const std::string& csv)
{
    return buildLoadedTable(parseCsvRows(csv), "t.csv", std::nullopt);
}

// A sheet whose person the guess cannot find, with decimal commas.
const std::string week = "Date,Client,Staff,Hours\n2026-11-02,Acme,Maren,\"2,5\"\n2026-11-03,Acme,Tobin,1\n";
// The same columns with other rows: the same layout.
const std::string nextWeek = "Date,Client,Staff,Hours\n2026-11-09,Bolt,Maren,\"1,5\"\n";

} // namespace

TEST(LayoutStore, NamesAHeaderSetByItsColumnsAlone)
{
    // week and nextWeek differ in every data row but share a header line, so equal keys show that
    // rows play no part in the key.
    EXPECT_EQ(layoutKeyOf(tableOf(week)), layoutKeyOf(tableOf(nextWeek)));
    // The same four names in another order give another key: column order is part of the header
    // set.
    EXPECT_NE(layoutKeyOf(tableOf(week)), layoutKeyOf(tableOf("Date,Staff,Client,Hours\n2026-11-02,A,B,1\n")));
    // Both header lines run together as "abc", so a key that merely joined the names would match
    // here; the key must keep where one column name ends and the next begins.
    EXPECT_NE(layoutKeyOf(tableOf("ab,c\n1,2\n")), layoutKeyOf(tableOf("a,bc\n1,2\n")));
}

TEST(LayoutStore, KeepsAndForgetsEachLayoutsMapping)
{
    QTemporaryDir folder;
    // Every step below builds a new SettingsLayoutStore on this path, so each load reads what
    // earlier stores wrote to the ini file rather than anything held in memory.
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    const SettledMapping mapping{
        .fieldValues = {{"hours", "hours"}, {"person", "first+last"}, {"decimal_comma", "yes"}},
        .dateOrder = DateOrder::monthFirst};
    EXPECT_EQ(SettingsLayoutStore(path).load("a1"), std::nullopt);
    SettingsLayoutStore(path).save("a1", mapping);
    SettingsLayoutStore(path).save("b2", {});
    EXPECT_EQ(SettingsLayoutStore(path).load("a1"), mapping);
    // Forgetting a1 touches only a1; b2 still loads afterwards.
    SettingsLayoutStore(path).forget("a1");
    EXPECT_EQ(SettingsLayoutStore(path).load("a1"), std::nullopt);
    EXPECT_EQ(SettingsLayoutStore(path).load("b2"), SettledMapping{});

    // A kept value that no longer reads leaves the layout unread.
    QSettings(path, QSettings::IniFormat)
        .setValue(QStringLiteral("tallyline.layouts.v1/c3"), QStringList{"hours=hours", "dateOrder=sideways"});
    // The entry "hours=hours" on its own would read, yet the whole layout comes back as nullopt,
    // so one unreadable entry stops the mapping from being applied even in part.
    EXPECT_EQ(SettingsLayoutStore(path).load("c3"), std::nullopt);
}

TEST(LayoutStore, TheMappingSettledForALayoutComesBackWithItsNextFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    {
        // This workspace lives only inside the block, so the settings file at path is all that
        // carries anything to next.
        Workspace workspace;
        workspace.keepLayoutsIn(std::make_shared<SettingsLayoutStore>(path));
        await(workspace.loadFile("time", week, "week.csv"));
        EXPECT_FALSE(workspace.columnsAsLastTime());
        // The guess finds no person among these headers, since "Staff" is left unmapped, which
        // gives the user something to settle by hand.
        ASSERT_EQ(workspace.fieldValues().at("person"), "");
        // A run with the guess keeps nothing.
        ASSERT_TRUE(await(workspace.runAnalysis()));
        // The key of week has no entry after this run, because the user changed nothing and the
        // mapping is still the program's own guess.
        EXPECT_EQ(SettingsLayoutStore(path).load(layoutKeyOf(tableOf(week))), std::nullopt);

        workspace.setValue("person", "staff");
        workspace.setValue("decimal_comma", "yes");
        workspace.setValue("maxday", "9");
        TimeOptions dayFirst = workspace.timeOptions();
        dayFirst.dateOrder = DateOrder::dayFirst;
        workspace.setTimeOptions(dayFirst);
        // This run settles the four changes above. startOver on the next line clears the
        // workspace, but the kept mapping outlives it, as the later load shows.
        ASSERT_TRUE(await(workspace.runAnalysis()));
        workspace.startOver();
    }

    // The next run of the program: the same columns map themselves as last time.
    Workspace next;
    next.keepLayoutsIn(std::make_shared<SettingsLayoutStore>(path));
    await(next.loadFile("time", nextWeek, "next-week.csv"));
    EXPECT_TRUE(next.columnsAsLastTime());
    EXPECT_EQ(next.fieldValues().at("person"), "staff");
    EXPECT_EQ(next.fieldValues().at("decimal_comma"), "yes");
    // The user set maxday to 9, but next gets the default 12, the same value the guess gives in
    // the workspace loads tests. maxday is not part of the kept mapping.
    EXPECT_EQ(next.fieldValues().at("maxday"), "12") << "an option that holds for every file is no layout's";
    EXPECT_EQ(next.timeOptions().dateOrder, DateOrder::dayFirst);

    // Another header set maps itself, and takes back what the kept mapping set.
    await(next.loadFile("time", "Date,Client,Person,Hours\n2026-11-02,Acme,Maren,2\n", "other.csv"));
    EXPECT_FALSE(next.columnsAsLastTime());
    // The guess maps a header named Person, and the decimal comma and day-first date order that
    // the kept mapping had set return to their defaults for this other file.
    EXPECT_EQ(next.fieldValues().at("person"), "person");
    EXPECT_EQ(next.fieldValues().at("decimal_comma"), "no");
    EXPECT_EQ(next.timeOptions().dateOrder, DateOrder::auto_);

    // "Forget this layout" puts the guess back and keeps nothing.
    await(next.loadFile("time", week, "week.csv"));
    ASSERT_TRUE(next.columnsAsLastTime());
    next.forgetLayout();
    EXPECT_FALSE(next.columnsAsLastTime());
    EXPECT_EQ(next.fieldValues().at("person"), "");
    EXPECT_EQ(next.fieldValues().at("decimal_comma"), "no");
    EXPECT_EQ(next.timeOptions().dateOrder, DateOrder::auto_);
    // forgetLayout also clears the stored entry, not only the values in the workspace.
    EXPECT_EQ(SettingsLayoutStore(path).load(layoutKeyOf(tableOf(week))), std::nullopt);
}

TEST(LayoutStore, SettlingBackOnTheProgramsOwnMappingForgetsTheLayout)
{
    QTemporaryDir folder;
    const auto kept = std::make_shared<SettingsLayoutStore>(folder.filePath(QStringLiteral("settings.ini")));
    Workspace workspace;
    workspace.keepLayoutsIn(kept);
    await(workspace.loadFile("time", week, "week.csv"));
    workspace.setValue("person", "staff");
    ASSERT_TRUE(await(workspace.runAnalysis()));
    await(workspace.loadFile("time", week, "week.csv"));
    ASSERT_TRUE(workspace.columnsAsLastTime());
    workspace.setValue("person", "");
    ASSERT_TRUE(await(workspace.runAnalysis()));
    EXPECT_FALSE(workspace.columnsAsLastTime());
    EXPECT_EQ(kept->load(layoutKeyOf(tableOf(week))), std::nullopt);
    // The sample is no file of the user's: nothing is kept for it.
    workspace.loadSample();
    workspace.setValue("person", "");
    ASSERT_TRUE(await(workspace.runAnalysis()));
    // The key is built from the tool's sample CSV text, the same text loadSample uses. No entry
    // exists for it even after a run with a changed value.
    EXPECT_EQ(kept->load(layoutKeyOf(tableOf(std::string(timesheetTool.inputs[0].sampleCsv)))), std::nullopt);
}

TEST(LayoutStore, AMappingKeptForAKnownExportStandsOverItsRecognition)
{
    QTemporaryDir folder;
    const auto kept = std::make_shared<SettingsLayoutStore>(folder.filePath(QStringLiteral("settings.ini")));
    const std::string harvest = "Date,Client,Project,Notes,Hours,First Name,Last Name\n"
                                "2026-11-02,Acme,Web,Layout,2,Maren,Lind\n";
    Workspace workspace;
    workspace.keepLayoutsIn(kept);
    await(workspace.loadFile("time", harvest, "harvest.csv"));
    // The harvest headers are recognised as a known export, and that recognition supplies the
    // mapping before the user changes anything.
    ASSERT_NE(workspace.recognisedShape(), nullptr);
    workspace.setValue("person", "firstname");
    ASSERT_TRUE(await(workspace.runAnalysis()));

    await(workspace.loadFile("time", harvest, "harvest.csv"));
    EXPECT_TRUE(workspace.columnsAsLastTime());
    EXPECT_EQ(workspace.fieldValues().at("person"), "firstname");
    // The description the recognition found is kept along with the user's change, so the whole
    // settled mapping is stored and not only what the user edited.
    EXPECT_EQ(workspace.fieldValues().at("description"), "notes");
    // Forgetting it brings the recognition's mapping back.
    workspace.forgetLayout();
    EXPECT_EQ(workspace.fieldValues().at("person"), "firstname+lastname");
    // Forgetting the layout leaves the file recognised; only the kept override goes away.
    ASSERT_NE(workspace.recognisedShape(), nullptr);
}
