/*
 * Checks the URL helpers and the build's own update settings. File URLs are formed by appending
 * the app id to the server base. The compiled-in base must be trusted HTTPS ending in /downloads/,
 * only Windows builds name an installer, and isTrustedServerBase accepts HTTPS for any host but
 * plain HTTP only for the loopback addresses.
 */
#include "update/update_settings.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace tallyline;

TEST(UpdateSettings, NameBothFilesRightUnderTheServerBase)
{
    const UpdateSettings settings{.serverBase = "https://corvane.example/downloads/", .installerSuffix = "-setup.exe"};
    // The base ends in a slash, so the id is appended directly: base + id + ".version" and base +
    // id + suffix.
    EXPECT_EQ(versionFileUrl(settings, "tallyline"), QUrl("https://corvane.example/downloads/tallyline.version"));
    EXPECT_EQ(installerUrl(settings, "tallyline"), QUrl("https://corvane.example/downloads/tallyline-setup.exe"));
}

TEST(UpdateSettings, TheBuildsServerIsTrustedAndEndsInDownloads)
{
    const UpdateSettings settings = buildUpdateSettings();
    EXPECT_TRUE(isTrustedServerBase(settings.serverBase));
    EXPECT_TRUE(settings.serverBase.startsWith("https://"));
    EXPECT_TRUE(settings.serverBase.endsWith("/downloads/"));
}

TEST(UpdateSettings, OnlyAWindowsBuildHasAnInstallerToOffer)
{
#ifdef _WIN32
    EXPECT_EQ(buildUpdateSettings().installerSuffix, "-setup.exe");
#else
    // An empty suffix is the setting under which the update checker makes no request at all.
    EXPECT_EQ(buildUpdateSettings().installerSuffix, "");
#endif
}

TEST(UpdateSettings, OnlyHttpsOrTheLoopbackAddressIsTrusted)
{
    struct Case {
        QString base;
        bool trusted;
    };
    const Case cases[] = {
        {"https://corvane.example/downloads/", true},
        {"https://127.0.0.1:8443/downloads/", true},
        {"http://127.0.0.1:8080/downloads/", true},
        {"http://[::1]:8080/downloads/", true},
        {"http://corvane.example/downloads/", false},
        {"http://10.0.0.1/downloads/", false},
        {"ftp://127.0.0.1/downloads/", false},
        {"file:///tmp/downloads/", false},
        {"", false},
        {"downloads/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base.toStdString());
        EXPECT_EQ(isTrustedServerBase(c.base), c.trusted);
    }
}
