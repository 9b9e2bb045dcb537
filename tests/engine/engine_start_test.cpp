// Creating the engine and its view: the application library, the paths, the context.

#include "engine_harness.h"

#include "engine/tallyline_engine_linux.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

// Uses the same relative assets and ICU paths as EngineHarness, with no entry arguments, and
// varies only the library path. A null library is let through for the incomplete-properties test.
TallylineEngineProperties propertiesFor(const char* library)
{
    return TallylineEngineProperties{
        .assetsPath = "data/assets_here",
        .icuDataPath = "data/icudtl.dat",
        .applicationLibraryPath = library,
        .entryArgumentCount = 0,
        .entryArguments = nullptr,
    };
}

TEST(EngineStart, NoEngineWithoutAUsableApplicationLibrary)
{
    struct Case {
        const char* name;
        const char* library;
    };
    // Covers four ways a library path can be unusable: an absent file, a file that is not a
    // loadable library, a library without the entry point (no_entry_app), and a folder. Each case
    // must give a null engine.
    const Case cases[] = {
        {"missing", "data/not_there.so"},
        {"not a library", "data/broken_app.so"},
        {"no entry point", "data/no_entry_app.so"},
        {"a folder", "data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TallylineEngineProperties properties = propertiesFor(c.library);
        const TallylineEngineRef engine = TallylineEngineCreate(&properties);
        EXPECT_EQ(engine, nullptr);
        // Destroying in every case releases an engine should one be wrongly created. In the
        // expected case it is handed null.
        TallylineEngineDestroy(engine);
    }
}

TEST(EngineStart, IncompletePropertiesGiveNoEngine)
{
    EXPECT_EQ(TallylineEngineCreate(nullptr), nullptr);
    TallylineEngineProperties withoutLibrary = propertiesFor(nullptr);
    EXPECT_EQ(TallylineEngineCreate(&withoutLibrary), nullptr);
    TallylineEngineProperties argumentsMissing = propertiesFor("data/probe_app.so");
    // The count claims two arguments while entryArguments stays null, so the properties contradict
    // themselves and creation must refuse.
    argumentsMissing.entryArgumentCount = 2;
    EXPECT_EQ(TallylineEngineCreate(&argumentsMissing), nullptr);
}

TEST(EngineStart, AnApplicationThatDeclinesToStartGivesNoViewController)
{
    // "refuse" makes the probe's TallylineApplicationMain return false. start then reports failure
    // and no controller is held.
    EngineHarness harness({"refuse"});
    EXPECT_FALSE(harness.start());
    EXPECT_EQ(harness.controller(), nullptr);
}

TEST(EngineStart, AMissingIcuDataFileIsNotAnError)
{
    // The test proves something only if the ICU file is really absent beside the executable.
    ASSERT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + "/data/icudtl.dat"));
    EngineHarness harness({});
    EXPECT_TRUE(harness.start());
}

TEST(EngineStart, PathsAreResolvedBesideTheExecutableNotInTheWorkingDirectory)
{
    // The old working directory is restored before any EXPECT, so later tests run from the usual
    // place.
    const QString previous = QDir::currentPath();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // A library that exists only below the working directory must not be found.
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath("data"));
    // The copy lives only under the temporary working directory, under a name that does not exist
    // beside the executable.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/data/probe_app.so",
        elsewhere.filePath("data/only_in_working_directory.so")));
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    // The default library data/probe_app.so exists beside the executable but not under the new
    // working directory. A successful start therefore shows that paths resolve against the
    // executable.
    EngineHarness besideExecutable({});
    const bool startedBesideExecutable = besideExecutable.start();
    const TallylineEngineProperties onlyHere = propertiesFor("data/only_in_working_directory.so");
    const TallylineEngineRef fromWorkingDirectory = TallylineEngineCreate(&onlyHere);
    TallylineEngineDestroy(fromWorkingDirectory);
    QDir::setCurrent(previous);

    EXPECT_TRUE(startedBesideExecutable);
    EXPECT_EQ(fromWorkingDirectory, nullptr);
}

TEST(EngineStart, TheApplicationGetsTheAbsoluteAssetsPathAndTheEntryArguments)
{
    // "context" picks the probe's reporting scenario. The non-ASCII text and the empty string
    // check that both arrive unchanged and in order.
    EngineHarness harness({"context", "--verbose", "Grüße", ""});
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.waitForReports(1));

    const Report& context = harness.reports()[0];
    EXPECT_EQ(context.method, "context");
    // The relative assets path "data/assets_here" must reach the application made absolute against
    // the executable's folder.
    EXPECT_EQ(
        context.body.value("assetsPath").toString(), QCoreApplication::applicationDirPath() + "/data/assets_here");
    EXPECT_EQ(context.body.value("arguments").toArray(),
        (QJsonArray{"context", "--verbose", QString::fromUtf8("Grüße"), ""}));
}

TEST(EngineStart, EachPluginNameHasItsOwnRegistrar)
{
    EngineHarness harness({});
    ASSERT_TRUE(harness.start());
    const TallylinePluginRegistrarRef storage
        = TallylineEngineGetPluginRegistrar(harness.engine(), "SecureStoragePlugin");
    EXPECT_NE(storage, nullptr);
    // Asking again with the same name gives the same registrar, and a different name gives a
    // different one.
    EXPECT_EQ(TallylineEngineGetPluginRegistrar(harness.engine(), "SecureStoragePlugin"), storage);
    EXPECT_NE(TallylineEngineGetPluginRegistrar(harness.engine(), "UrlLauncherPlugin"), storage);
}

TEST(EngineStart, TheViewIsAHiddenWindowThatTheHostPlacesTitlesAndShows)
{
    EngineHarness harness({});
    // Width and height are physical pixels for the view.
    ASSERT_TRUE(harness.start(1280, 720));
    const TallylineViewRef view = TallylineViewControllerGetView(harness.controller());
    ASSERT_NE(TallylineViewGetNativeWindow(view), 0);
    // The view starts hidden. Only TallylineViewShowWindow makes it visible.
    EXPECT_FALSE(harness.view()->isVisible());

    TallylineViewSetWindowTitle(view, "Tallyline");
    TallylineViewSetWindowPosition(view, 10, 10);
    TallylineViewShowWindow(view);
    EXPECT_TRUE(harness.view()->isVisible());
    EXPECT_EQ(harness.view()->windowTitle(), "Tallyline");
    EXPECT_EQ(harness.view()->pos(), QPoint(10, 10));
}

TEST(EngineStart, MonitorsReportNinetySixDpiAtOneHundredPercent)
{
    // The offscreen platform's one screen has a device pixel ratio of 1.
    const intptr_t monitor = TallylineGetMonitorFromPoint(10, 10);
    EXPECT_GT(monitor, 0);
    EXPECT_EQ(TallylineGetDpiForMonitor(monitor), 96u);
    // Monitor 0 is not a real monitor, yet it still gives 96 DPI rather than failing.
    EXPECT_EQ(TallylineGetDpiForMonitor(0), 96u);
}

} // namespace
} // namespace tallyline::test_support
