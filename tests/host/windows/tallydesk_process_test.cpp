// tallydesk.exe started as a whole program under wine, with the test engine and the test
// plug-ins beside it.

#include "engine/tallyline_engine.h"
#include "tallydesk_run.h"
#include "test_engine_controls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Environment entry that makes the test engine close the main window once its first frame is
// drawn, so a run ends by itself and leaves through the normal close path.
const std::pair<std::wstring, std::wstring> kCloseAfterFirstFrame{TEST_ENGINE_CLOSE_AFTER_FIRST_FRAME, L"1"};

// The record lines that start with `prefix`, in order.
std::vector<std::string> recordsStartingWith(const std::vector<std::string>& record, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : record) {
        // Matching lines are copied in record order, so ElementsAre can check both which lines
        // appeared and their sequence.
        if (line.starts_with(prefix))
            found.push_back(line);
    }
    return found;
}

// Index of the first record line starting with `prefix`. A missing line is reported here as a
// non-fatal failure, and record.size() is returned so callers can still compare positions without
// reading past the record.
std::size_t positionOf(const std::vector<std::string>& record, const std::string& prefix)
{
    const auto found = findRecord(record, prefix);
    EXPECT_TRUE(found.has_value()) << "no record starting with \"" << prefix << "\"";
    return found ? found->first : record.size();
}

// The value that follows "name=" in a record line, up to the next space.
std::string field(const std::string& line, const std::string& name)
{
    // The search includes the leading space and the '=' so a name only matches a whole field:
    // looking for "visible" does not hit "main-window-visible=". A field at the very start of the
    // line, with no space before it, is not found and gives "".
    const std::size_t start = line.find(" " + name + "=");
    if (start == std::string::npos)
        return "";
    const std::size_t valueStart = start + name.size() + 2;
    // For the last field there is no space after it, so find returns npos and substr takes the
    // rest of the line.
    return line.substr(valueStart, line.find(' ', valueStart) - valueStart);
}

// Sets the DPI that wine gives every monitor to programs started afterwards, and
// restores the earlier setting when the test ends.
class ScopedMonitorDpi {
public:
    explicit ScopedMonitorDpi(DWORD dpi)
    {
        DWORD size = sizeof(saved_);
        // RegGetValueW fills saved_ only when the value exists as a DWORD; hadValue_ records that,
        // and the destructor uses it to choose between restoring and deleting.
        hadValue_ = RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, RRF_RT_REG_DWORD, nullptr, &saved_, &size)
            == ERROR_SUCCESS;
        // The value has to be in place before runTallydesk starts the program, so the object is
        // declared ahead of the run and lives until the test ends.
        RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, REG_DWORD, &dpi, sizeof(dpi));
    }
    ~ScopedMonitorDpi()
    {
        // Deleting the value when there was none leaves the key as it was, instead of leaving this
        // test's DPI behind for later tests.
        if (hadValue_)
            RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, REG_DWORD, &saved_, sizeof(saved_));
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels);
    }

private:
    static constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
    static constexpr wchar_t kLogPixels[] = L"LogPixels";
    DWORD saved_ = 0;
    bool hadValue_ = false;
};

// The main window's frame after it was shown: "x,y widthxheight".
std::string shownFrame(const std::vector<std::string>& record)
{
    const auto shown = findRecord(record, "after-next-frame-callback");
    // "never shown" makes a failed comparison say that the line was missing rather than show an
    // empty frame.
    if (!shown)
        return "never shown";
    const std::size_t rect = shown->second.find(" rect=");
    const std::size_t client = shown->second.find(" client=");
    // rect + 6 skips " rect=" and client - rect - 6 is the length up to " client=", so rect must
    // come before client; "... rect=10,10 1280x720 client=..." gives "10,10 1280x720".
    return shown->second.substr(rect + 6, client - rect - 6);
}

class Tallydesk : public ::testing::Test {
protected:
    // tallydesk.exe with `arguments`, told to close its window after the first frame.
    static TallydeskRun runClosingAfterFirstFrame(std::wstring arguments = {})
    {
        // Only the close flag is passed here; runTallydesk adds the record path to the environment
        // itself.
        return runTallydesk({.arguments = std::move(arguments), .environment = {kCloseAfterFirstFrame}});
    }
};

} // namespace

TEST_F(Tallydesk, WindowIsShownOnlyAfterTheFirstFrameAndTheProgramEndsWithZeroWhenClosed)
{
    const TallydeskRun run = runClosingAfterFirstFrame();
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.standardError, "");

    // Frame 1 recorded with the window invisible, plus main-window-shown never reporting zero
    // drawn frames, shows the window appears only after drawing has started.
    EXPECT_THAT(run.record, Contains("frame 1 main-window-visible=0"));
    const auto shown = findRecord(run.record, "main-window-shown");
    ASSERT_TRUE(shown.has_value());
    EXPECT_NE(shown->second, "main-window-shown frames-drawn=0");
    const auto afterCallback = findRecord(run.record, "after-next-frame-callback");
    ASSERT_TRUE(afterCallback.has_value());
    // Once the callback has run, the window must be visible, carry its title and have the engine's
    // view covering its whole client area.
    EXPECT_EQ(field(afterCallback->second, "visible"), "1");
    EXPECT_EQ(field(afterCallback->second, "title"), "Tallyline");
    EXPECT_EQ(field(afterCallback->second, "view-fills-client"), "1");

    // The callback is in place before the redraw that produces the first frame.
    EXPECT_LT(positionOf(run.record, "next-frame-callback-set"), positionOf(run.record, "force-redraw"));
    EXPECT_LT(positionOf(run.record, "force-redraw"), positionOf(run.record, "frame 1"));
    // Closing the window shuts the engine down.
    EXPECT_LT(positionOf(run.record, "closing"), positionOf(run.record, "view-controller-destroy"));
}

TEST_F(Tallydesk, EngineGetsTheDataPathsAndTheClientAreaSize)
{
    const TallydeskRun run = runClosingAfterFirstFrame();
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_THAT(recordsStartingWith(run.record, "engine-create"),
        ElementsAre(std::string("engine-create assets=data\\") + TALLYLINE_ASSET_FOLDER_NAME,
            "engine-create icu=data\\icudtl.dat", "engine-create library=data\\app.so",
            "engine-create argument-count=0"));

    // The trailing space picks the line carrying the size, which is then compared with the client
    // size reported once the window was shown.
    const auto created = findRecord(run.record, "view-controller-create ");
    const auto shown = findRecord(run.record, "after-next-frame-callback");
    ASSERT_TRUE(created && shown);
    EXPECT_EQ(created->second, "view-controller-create " + field(shown->second, "client"));
}

TEST_F(Tallydesk, PluginsAreRegisteredSecureStorageFirst)
{
    const TallydeskRun run = runClosingAfterFirstFrame();
    EXPECT_EQ(run.exitCode, 0u);
    const std::size_t first = positionOf(run.record, "registrar ");
    // Makes sure four lines follow the first registrar line before the slice below is taken.
    ASSERT_LE(first + 4, run.record.size());
    // The four lines must be consecutive: each plug-in's registrar line is followed at once by its
    // channel line, and the secure storage plug-in comes first.
    EXPECT_THAT(std::vector(run.record.begin() + first, run.record.begin() + first + 4),
        ElementsAre(std::string("registrar ") + TALLYLINE_SECURE_STORAGE_PLUGIN_NAME,
            std::string("channel ") + TALLYLINE_SECURE_STORAGE_PLUGIN_NAME + " tallyline/secure_storage",
            std::string("registrar ") + TALLYLINE_URL_LAUNCHER_PLUGIN_NAME,
            std::string("channel ") + TALLYLINE_URL_LAUNCHER_PLUGIN_NAME + " tallyline/url_launcher"));
    // Exactly two registrars, so no further plug-in is registered after the two checked above.
    EXPECT_THAT(recordsStartingWith(run.record, "registrar "), testing::SizeIs(2));
}

TEST_F(Tallydesk, MainWindowHandsMessagesToTheEngineAndFollowsSizeAndDpiChanges)
{
    const TallydeskRun run = runClosingAfterFirstFrame();
    EXPECT_EQ(run.exitCode, 0u);
    // A message the engine handles is answered with the engine's result.
    EXPECT_THAT(run.record, Contains("claimed-message-result=4711"));
    EXPECT_THAT(run.record, Contains("reload-system-fonts"));
    const auto resized = findRecord(run.record, "resized");
    ASSERT_TRUE(resized.has_value());
    EXPECT_EQ(field(resized->second, "view-fills-client"), "1");
    EXPECT_THAT(run.record, Contains("dpi-changed rect=40,50 1100x700"));
}

TEST_F(Tallydesk, WindowIsPlacedAtTenTenWith1280By720AtOneHundredPercent)
{
    const ScopedMonitorDpi dpi(96);
    const TallydeskRun run = runClosingAfterFirstFrame();
    EXPECT_EQ(run.exitCode, 0u);
    // Asserts first that wine really reported the set DPI, so a wrong frame below can only come
    // from the program.
    ASSERT_THAT(run.record, Contains("monitor-dpi 96"));
    EXPECT_EQ(shownFrame(run.record), "10,10 1280x720");
}

TEST_F(Tallydesk, WindowIsPlacedAtFifteenFifteenWith1920By1080AtOneHundredFiftyPercent)
{
    // 144 DPI is 150% of 96, so the expected frame is the one-hundred-percent frame scaled by 1.5:
    // 10,10 becomes 15,15 and 1280x720 becomes 1920x1080.
    const ScopedMonitorDpi dpi(144);
    const TallydeskRun run = runClosingAfterFirstFrame();
    EXPECT_EQ(run.exitCode, 0u);
    ASSERT_THAT(run.record, Contains("monitor-dpi 144")) << "wine did not take the monitor DPI from the registry";
    EXPECT_EQ(shownFrame(run.record), "15,15 1920x1080");

    // The engine's view starts with the scaled client area.
    const auto created = findRecord(run.record, "view-controller-create ");
    const auto shown = findRecord(run.record, "after-next-frame-callback");
    ASSERT_TRUE(created && shown);
    EXPECT_EQ(created->second, "view-controller-create " + field(shown->second, "client"));
}

TEST_F(Tallydesk, ProgramIsAwareOfEachMonitorsDpi)
{
    const TallydeskRun run = runClosingAfterFirstFrame();
    EXPECT_EQ(run.exitCode, 0u);
    // DPI_AWARENESS_PER_MONITOR_AWARE, which only the manifest can have given it.
    EXPECT_THAT(run.record, Contains("dpi-awareness=2"));
}

TEST_F(Tallydesk, FailingEngineGivesTheMessageAndExitCodeOne)
{
    // Each value makes the test engine fail at a different step; every one must end the same way:
    // exit code 1, one error line, no shown window and no plug-in registered.
    for (const wchar_t* failure : {L"engine", L"view", L"view-window"}) {
        SCOPED_TRACE(testing::Message() << failure);
        const TallydeskRun run = runTallydesk({.environment = {{TEST_ENGINE_FAILURE, failure}, kCloseAfterFirstFrame}});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1u);
        EXPECT_EQ(run.standardError, "Failed to create view controller.\n");
        EXPECT_THAT(run.record, Not(Contains(StartsWith("main-window-shown"))));
        EXPECT_THAT(run.record, Not(Contains(StartsWith("registrar"))));
    }
}

TEST_F(Tallydesk, ControllerWithoutAViewIsShutDown)
{
    // No close flag here; the record must still show that the controller left without a view was
    // destroyed.
    const TallydeskRun run = runTallydesk({.environment = {{TEST_ENGINE_FAILURE, L"view-window"}}});
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_THAT(run.record, Contains("view-controller-destroy"));
}

TEST_F(Tallydesk, RefusedWindowGivesExitCodeOneWithoutStartingTheEngine)
{
    // A refused window must end the program with 1 before any engine is created and, unlike the
    // engine failures, without writing to standard error.
    const TallydeskRun run = runTallydesk({.environment = {{TEST_ENGINE_REFUSE_WINDOW, L"1"}, kCloseAfterFirstFrame}});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_THAT(run.record, Contains("main-window-refused"));
    EXPECT_THAT(run.record, Not(Contains(StartsWith("engine-create"))));
    EXPECT_EQ(run.standardError, "");
}

TEST_F(Tallydesk, ArgumentsReachTheEngineAsUtf8AfterTheProgramPath)
{
    // The quotes keep the first argument, spaces included, as one argument, and "" gives an empty
    // third one; the expected lines hold the UTF-8 form of the same text, numbered from 0 after
    // the program path.
    const TallydeskRun run = runClosingAfterFirstFrame(L"\"Gr\u00FC\u00DFe \u65E5\u672C \U0001F600\" plain \"\"");
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_THAT(recordsStartingWith(run.record, "engine-create arg"),
        ElementsAre("engine-create argument-count=3",
            "engine-create argument 0=Gr\xC3\xBC\xC3\x9F"
            "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80",
            "engine-create argument 1=plain", "engine-create argument 2="));
}

TEST_F(Tallydesk, ArgumentThatIsNotValidUtf16ArrivesEmpty)
{
    // The lone high surrogate sits inside the second space-separated word, so the command line
    // still splits into three arguments: "before", the broken word, which arrives empty, and
    // "after".
    const std::wstring arguments = std::wstring(L"before broken") + L'\xD800' + L"text after";
    const TallydeskRun run = runClosingAfterFirstFrame(arguments);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_THAT(recordsStartingWith(run.record, "engine-create arg"),
        ElementsAre("engine-create argument-count=3", "engine-create argument 0=before",
            "engine-create argument 1=", "engine-create argument 2=after"));
}
