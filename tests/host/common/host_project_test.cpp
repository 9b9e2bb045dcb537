/*
 * Checks that the host project derives its paths from a data folder and separator, and that
 * EngineProperties exposes that project to the engine's C properties.
 */
#include "host/common/host_project.h"

#include <gtest/gtest.h>

#include <string>

using namespace tallyline::host;

TEST(HostProject, PathsAreRelativeToTheDataFolderWithThePlatformsSeparator)
{
    struct Case {
        const char* name;
        char separator;
        HostProject want;
    };
    // Both platforms use the same three names under the data folder, and only the separator
    // differs.
    const Case cases[] = {
        {"Linux", '/',
            {.assetsPath = "data/tallyline_assets",
                .icuDataPath = "data/icudtl.dat",
                .applicationLibraryPath = "data/app.so",
                .entryArguments = {}}},
        {"Windows", '\\',
            {.assetsPath = "data\\tallyline_assets",
                .icuDataPath = "data\\icudtl.dat",
                .applicationLibraryPath = "data\\app.so",
                .entryArguments = {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(makeHostProject("data", c.separator), c.want);
    }
}

TEST(HostProject, EnginePropertiesPointAtTheProjectsTexts)
{
    HostProject project = makeHostProject("data", '/');
    // An empty argument and non-ASCII bytes check that entries are passed on as they are.
    project.entryArguments = {"--first", "",
        "Gr\xC3\xBC\xC3\x9F"
        "e"};
    const EngineProperties properties(project);
    const TallylineEngineProperties* view = properties.get();

    // EXPECT_EQ on char pointers compares addresses, so the properties point into the project's
    // own strings. The project must therefore outlive the properties.
    EXPECT_EQ(view->assetsPath, project.assetsPath.c_str());
    EXPECT_EQ(view->icuDataPath, project.icuDataPath.c_str());
    EXPECT_EQ(view->applicationLibraryPath, project.applicationLibraryPath.c_str());
    ASSERT_EQ(view->entryArgumentCount, 3);
    for (int i = 0; i < view->entryArgumentCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view->entryArguments[i], project.entryArguments[i].c_str());
    }
}

TEST(HostProject, NoArgumentsAreHandedOverAsAnEmptyList)
{
    const HostProject project = makeHostProject("data", '/');
    const EngineProperties properties(project);
    EXPECT_EQ(properties.get()->entryArgumentCount, 0);
    // An empty list gives a null pointer, not a pointer to an empty array.
    EXPECT_EQ(properties.get()->entryArguments, nullptr);
}
