// The Linux host's project, arguments and window scale.

#include "host/linux/host_project.h"
#include "host/linux/window_scale.h"

#include <gtest/gtest.h>

namespace tallyline::host_linux {
namespace {

TEST(HostProject, PathsAreRelativeToTheDataFolderWithSlashes)
{
    // Each path is the data folder joined to a fixed file name with a forward slash, and no entry
    // arguments are set.
    const HostProject project = makeHostProject("data");
    EXPECT_EQ(project,
        (HostProject{
            .assetsPath = "data/tallyline_assets",
            .icuDataPath = "data/icudtl.dat",
            .applicationLibraryPath = "data/app.so",
            .entryArguments = {},
        }));
}

TEST(HostProject, EntryArgumentsLeaveOutTheProgramPath)
{
    // argv[0] is dropped whatever its form; the empty string and the non-ASCII text must pass
    // through unchanged and in order.
    const char* const argv[] = {"/opt/tallyline/tallydesk", "--x", "", "Grüße"};
    EXPECT_EQ(entryArgumentsFrom(4, argv), (std::vector<std::string>{"--x", "", "Grüße"}));
    const char* const alone[] = {"tallydesk"};
    // With argc of 1 only the program path is present, giving an empty list.
    EXPECT_TRUE(entryArgumentsFrom(1, alone).empty());
}

TEST(HostProject, TheEnginesViewBorrowsTheProjectsTexts)
{
    HostProject project = makeHostProject("data");
    project.entryArguments = {"a", "b"};
    // project stays alive for the whole check, since the view's pointers are read after
    // EngineProperties is built from it.
    const EngineProperties properties(project);
    const TallylineEngineProperties* view = properties.get();
    EXPECT_STREQ(view->assetsPath, "data/tallyline_assets");
    EXPECT_STREQ(view->icuDataPath, "data/icudtl.dat");
    EXPECT_STREQ(view->applicationLibraryPath, "data/app.so");
    // ASSERT stops the test before entryArguments is indexed if the count differs.
    ASSERT_EQ(view->entryArgumentCount, 2);
    EXPECT_STREQ(view->entryArguments[0], "a");
    EXPECT_STREQ(view->entryArguments[1], "b");

    // With no arguments the view gives a count of 0 and a null array pointer, not a pointer to an
    // empty array.
    const EngineProperties none(makeHostProject("data"));
    EXPECT_EQ(none.get()->entryArgumentCount, 0);
    EXPECT_EQ(none.get()->entryArguments, nullptr);
}

TEST(WindowScale, OriginAndSizeScaleWithTheMonitorAndAreTruncated)
{
    struct Case {
        const char* name;
        unsigned int dpi;
        WindowFrame want;
    };
    const WindowFrame logical{.x = 10, .y = 10, .width = 1280, .height = 720};
    // The wanted values equal each logical value times dpi over 96 with the fraction dropped: at
    // 168, 10 * 1.75 = 17.5 gives 17; at 100, 1280 * 100 / 96 = 1333.3 gives 1333, while 720 gives
    // exactly 750.
    const Case cases[] = {
        {"100 %", 96, {10, 10, 1280, 720}},
        {"125 %", 120, {12, 12, 1600, 900}},
        {"150 %", 144, {15, 15, 1920, 1080}},
        {"175 % truncates", 168, {17, 17, 2240, 1260}},
        {"200 %", 192, {20, 20, 2560, 1440}},
        {"an odd DPI truncates", 100, {10, 10, 1333, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scaleForMonitor(logical, c.dpi), c.want);
    }
}

} // namespace
} // namespace tallyline::host_linux
