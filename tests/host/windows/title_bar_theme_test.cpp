/*
 * Checks immersiveDarkModeFor over a table: only a read value of 0 asks for a dark title bar, any
 * other value for a light one, and an unread value for no decision.
 */
#include "host/windows/title_bar_theme.h"

#include <gtest/gtest.h>

using namespace tallyline::host;

TEST(TitleBarTheme, DarkOnlyWhenAppsDoNotUseTheLightTheme)
{
    struct Case {
        std::optional<std::uint32_t> appsUseLightTheme;
        std::optional<bool> want;
    };
    const Case cases[] = {
        {0u, true}, {1u, false}, {2u, false}, // any value but 0 means light
        {0xFFFFFFFFu, false}, {std::nullopt, std::nullopt}, // unreadable: leave the title bar alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appsUseLightTheme ? std::to_string(*c.appsUseLightTheme) : "unreadable");
        EXPECT_EQ(immersiveDarkModeFor(c.appsUseLightTheme), c.want);
    }
}
