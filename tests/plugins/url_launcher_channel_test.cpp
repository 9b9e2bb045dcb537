// The URL launcher: which addresses reach the desktop, and the replies.

#include "reply_recorder.h"

#include "plugins/url_launcher/launchable_address.h"
#include "plugins/url_launcher/url_launcher_channel.h"

#include <gtest/gtest.h>

namespace tallyline::plugins {
namespace {

// Only http and https, in any letter case, with a host that parses are accepted; a port, query or
// fragment does not matter. Other schemes, an empty host, text without a scheme and a space in the
// host are rejected.
TEST(LaunchableAddress, OnlyWebAddressesWithAHostAreOpened)
{
    struct Case {
        const char* name;
        const char* text;
        bool want;
    };
    const Case cases[] = {
        {"https installer", "https://corvane.example/downloads/tallyline-setup.exe", true},
        {"http", "http://corvane.example/", true},
        {"scheme in capitals", "HTTPS://corvane.example/", true},
        {"with port and query", "https://corvane.example:8443/a?b=c#d", true},
        {"local file", "file:///etc/passwd", false},
        {"script", "javascript:alert(1)", false},
        {"mail", "mailto:someone@corvane.example", false},
        {"ftp", "ftp://corvane.example/file", false},
        {"custom handler", "steam://run/1", false},
        {"no host", "https:///path", false},
        {"no scheme", "corvane.example/downloads", false},
        {"empty", "", false},
        {"space in host", "https://corvane example/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is turned into a QString first; only whether an address comes back is checked,
        // not its form.
        EXPECT_EQ(launchableAddress(QString::fromUtf8(c.text)).has_value(), c.want);
    }
}

// opened and desktopAccepts are declared before channel, so they exist when its lambda is built.
// The lambda reads desktopAccepts at each call, so a test may change it after construction.
struct LauncherUnderTest {
    std::vector<QUrl> opened;
    bool desktopAccepts = true;
    UrlLauncherChannel channel{[this](const QUrl& url) {
        opened.push_back(url);
        return desktopAccepts;
    }};
    ReplyRecorder recorder;

    // Each call records into the same recorder through a fresh MethodReply.
    void call(const char* method, const char* arguments) { channel.handle(method, arguments, recorder.reply()); }
};

TEST(UrlLauncherChannel, AWebAddressIsHandedToTheDesktop)
{
    LauncherUnderTest test;
    test.call("launch", R"({"url":"https://corvane.example/downloads/tallyline-setup.exe"})");

    ASSERT_EQ(test.opened.size(), 1u);
    EXPECT_EQ(test.opened[0], QUrl("https://corvane.example/downloads/tallyline-setup.exe"));
    ASSERT_EQ(test.recorder.answers.size(), 1u);
    EXPECT_TRUE(test.recorder.answers[0].success);
    // A successful launch answers with the JSON value true.
    EXPECT_EQ(test.recorder.answers[0].valueJson, "true");
}

TEST(UrlLauncherChannel, RefusedCallsNeverReachTheDesktop)
{
    struct Case {
        const char* name;
        const char* method;
        const char* arguments;
        QByteArray code;
    };
    // refused marks well-formed addresses that are not web addresses. bad_arguments marks a
    // missing or non-text url or unparsable arguments, and unknown_method is checked with an
    // otherwise valid address.
    const Case cases[] = {
        {"local file", "launch", R"({"url":"file:///home/user/.ssh/id_rsa"})", "refused"},
        {"script", "launch", R"j({"url":"javascript:alert(1)"})j", "refused"},
        {"url not a text", "launch", R"({"url":1})", "bad_arguments"},
        {"no url", "launch", "{}", "bad_arguments"},
        {"arguments not JSON", "launch", "https://corvane.example", "bad_arguments"},
        {"unknown method", "canLaunch", R"({"url":"https://corvane.example"})", "unknown_method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherUnderTest test;
        test.call(c.method, c.arguments);
        // In none of these cases may the desktop callback be reached.
        EXPECT_TRUE(test.opened.empty());
        ASSERT_EQ(test.recorder.answers.size(), 1u);
        EXPECT_FALSE(test.recorder.answers[0].success);
        EXPECT_EQ(test.recorder.answers[0].code, c.code);
    }
}

TEST(UrlLauncherChannel, ADesktopThatCannotOpenTheAddressGivesAnError)
{
    LauncherUnderTest test;
    test.desktopAccepts = false;
    // The address is valid, so it reaches the desktop once; the callback returning false becomes
    // launch_failed.
    test.call("launch", R"({"url":"https://corvane.example/"})");

    EXPECT_EQ(test.opened.size(), 1u);
    ASSERT_EQ(test.recorder.answers.size(), 1u);
    EXPECT_FALSE(test.recorder.answers[0].success);
    EXPECT_EQ(test.recorder.answers[0].code, "launch_failed");
}

} // namespace
} // namespace tallyline::plugins
