// Resolving the host's relative paths, and telling whether a window system can start.

#include "engine/display_check.h"
#include "engine/engine_paths.h"

#include <gtest/gtest.h>

namespace tallyline::engine {
namespace {

// Relative paths are joined to the executable's folder, and dot segments are folded. For example,
// "./data/../data/icudtl.dat" becomes /opt/tallyline/bin/data/icudtl.dat.
TEST(EnginePaths, RelativePathsAreMadeAbsoluteBesideTheExecutable)
{
    struct Case {
        const char* name;
        const char* relative;
        const char* want;
    };
    const Case cases[] = {
        {"library", "data/app.so", "/opt/tallyline/bin/data/app.so"},
        {"asset folder", "data/tallyline_assets", "/opt/tallyline/bin/data/tallyline_assets"},
        {"dot segments fold", "./data/../data/icudtl.dat", "/opt/tallyline/bin/data/icudtl.dat"},
        // On Linux a backslash is part of a file name, not a separator.
        {"backslash stays", "data\\app.so", "/opt/tallyline/bin/data\\app.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is a QString and is compared with the expectation read as UTF-8.
        EXPECT_EQ(resolveBesideExecutable("/opt/tallyline/bin", c.relative), QString::fromUtf8(c.want));
    }
}

// Each environment holds the platform name, the X11 display and the Wayland display, in that
// order. A blank platform accepts either display, and offscreen needs none. xcb needs an X11
// display, with any ":options" after its name ignored, and wayland needs a Wayland display. In a
// ";" list, one platform whose display is named is enough. Only the names are checked here, not
// whether a server answers at them.
TEST(DisplayCheck, AWindowSystemStartsOnlyWhenItsDisplayIsNamed)
{
    struct Case {
        const char* name;
        DisplayEnvironment environment;
        bool want;
    };
    const Case cases[] = {
        {"nothing at all", {"", "", ""}, false},
        {"default platform with X11", {"", ":0", ""}, true},
        {"default platform with Wayland", {"", "", "wayland-0"}, true},
        {"offscreen needs no display", {"offscreen", "", ""}, true},
        {"xcb without DISPLAY", {"xcb", "", "wayland-0"}, false},
        {"xcb with options", {"xcb:dpi=96", ":1", ""}, true},
        {"wayland without its socket", {"wayland", ":0", ""}, false},
        {"first fallback missing, second there", {"wayland;xcb", ":0", ""}, true},
        {"no fallback there", {"wayland;xcb", "", ""}, false},
        {"blank platform counts as unset", {"  ", ":0", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canStartWindowSystem(c.environment), c.want);
    }
}

} // namespace
} // namespace tallyline::engine
