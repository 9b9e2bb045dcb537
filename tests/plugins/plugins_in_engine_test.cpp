// The two plug-ins as the host registers them, called by an application through the
// engine: the real registration entry points and the real desktop services.

#include "engine_harness.h"

#include "engine/plugin_registration.h"

#include <QDesktopServices>
#include <QUrl>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

// Stands in for the browser: QDesktopServices hands web addresses to it.
class BrowserDouble final : public QObject {
    Q_OBJECT

public:
    // Claiming both web schemes makes QDesktopServices::openUrl call the open slot, named here as
    // a string, instead of a real browser, so the tests see each address the launcher passes on.
    BrowserDouble()
    {
        QDesktopServices::setUrlHandler("https", this, "open");
        QDesktopServices::setUrlHandler("http", this, "open");
    }
    // The handlers are removed on destruction so that a later openUrl call in the same test
    // process is not routed to an object that no longer exists.
    ~BrowserDouble() override
    {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
    }

    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

// Both plug-ins are registered for every test, so each call has to be routed by its channel name
// to the right one of the two.
void registerBothPlugins(const EngineHarness& harness)
{
    SecureStoragePluginRegisterWithRegistrar(
        TallylineEngineGetPluginRegistrar(harness.engine(), TALLYLINE_SECURE_STORAGE_PLUGIN_NAME));
    UrlLauncherPluginRegisterWithRegistrar(
        TallylineEngineGetPluginRegistrar(harness.engine(), TALLYLINE_URL_LAUNCHER_PLUGIN_NAME));
}

TEST(PluginsInEngine, TheUrlLauncherOpensAWebAddressInTheBrowser)
{
    BrowserDouble browser;
    // The harness is given one channel call; after start and registration, waitForReports(1) waits
    // for its single reply.
    EngineHarness harness({"call", "tallyline/url_launcher", "launch",
        R"({"url":"https://corvane.example/downloads/tallyline-setup.exe"})"});
    ASSERT_TRUE(harness.start());
    registerBothPlugins(harness);
    ASSERT_TRUE(harness.waitForReports(1));

    EXPECT_TRUE(harness.reports()[0].body.value("success").toBool());
    // Exactly one address must reach the double, and it must match the requested one unchanged.
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], QUrl("https://corvane.example/downloads/tallyline-setup.exe"));
}

TEST(PluginsInEngine, TheUrlLauncherRefusesALocalFile)
{
    BrowserDouble browser;
    EngineHarness harness({"call", "tallyline/url_launcher", "launch", R"({"url":"file:///etc/passwd"})"});
    ASSERT_TRUE(harness.start());
    registerBothPlugins(harness);
    ASSERT_TRUE(harness.waitForReports(1));

    // A local file is refused inside the plug-in: the reply carries the error code and the browser
    // double sees nothing.
    EXPECT_EQ(harness.reports()[0].body.value("errorCode").toString(), "refused");
    EXPECT_TRUE(browser.opened.empty());
}

TEST(PluginsInEngine, WithoutAReachableKeyringAReadIsAnErrorReply)
{
    // The test runs with DBUS_SESSION_BUS_ADDRESS=disabled:, so no Secret Service.
    ASSERT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    EngineHarness harness({"call", "tallyline/secure_storage", "read", R"({"key":"crv.lang.v1"})"});
    ASSERT_TRUE(harness.start());
    registerBothPlugins(harness);
    ASSERT_TRUE(harness.waitForReports(1));

    const Report& reply = harness.reports()[0];
    EXPECT_FALSE(reply.body.value("success").toBool());
    EXPECT_EQ(reply.body.value("errorCode").toString(), "store_failed");
}

} // namespace
} // namespace tallyline::test_support

#include "plugins_in_engine_test.moc"
