/*
 * Tests makeHostProject, which joins the asset folder, the ICU data file and the application
 * library onto the data folder with backslashes, and EngineProperties, the C view of a project
 * whose strings point at the project's own texts.
 */
#include "host/windows/host_project.h"

#include <gtest/gtest.h>

#include <string>

using namespace tallyline::host;

TEST(HostProject, PathsAreRelativeToTheDataFolder)
{
    const HostProject project = makeHostProject("data");
    EXPECT_EQ(project.assetsPath, std::string("data\\") + TALLYLINE_ASSET_FOLDER_NAME);
    EXPECT_EQ(project.icuDataPath, "data\\icudtl.dat");
    EXPECT_EQ(project.applicationLibraryPath, "data\\app.so");
    EXPECT_TRUE(project.entryArguments.empty());
}

TEST(HostProject, EnginePropertiesPointAtTheProjectsTexts)
{
    HostProject project = makeHostProject("data");
    project.entryArguments = {"--first", "", "Gr\xC3\xBC\xC3\x9F" "e"};
    const EngineProperties properties(project);
    const TallylineEngineProperties* view = properties.get();

    EXPECT_STREQ(view->assetsPath, project.assetsPath.c_str());
    EXPECT_STREQ(view->icuDataPath, project.icuDataPath.c_str());
    EXPECT_STREQ(view->applicationLibraryPath, project.applicationLibraryPath.c_str());
    ASSERT_EQ(view->entryArgumentCount, 3);
    for (int i = 0; i < view->entryArgumentCount; ++i) {
        SCOPED_TRACE(i);
        // EXPECT_EQ on two const char* compares addresses, so this passes only if the array points
        // at the project's strings, not at copies.
        EXPECT_EQ(view->entryArguments[i], project.entryArguments[i].c_str());
    }
}

TEST(HostProject, NoArgumentsAreHandedOverAsAnEmptyList)
{
    const HostProject project = makeHostProject("data");
    const EngineProperties properties(project);
    EXPECT_EQ(properties.get()->entryArgumentCount, 0);
    // With no arguments the array pointer is null, not a pointer to an empty array.
    EXPECT_EQ(properties.get()->entryArguments, nullptr);
}
