#include "engine/display_check.h"

#include <QList>

namespace tallyline::engine {

DisplayEnvironment currentDisplayEnvironment()
{
    return DisplayEnvironment{
        .platform = qgetenv("QT_QPA_PLATFORM"),
        .x11Display = qgetenv("DISPLAY"),
        .waylandDisplay = qgetenv("WAYLAND_DISPLAY"),
    };
}

bool canStartWindowSystem(const DisplayEnvironment& environment)
{
#if defined(Q_OS_LINUX)
    // "xcb:option=value" names the platform before the colon; "wayland;xcb" lists
    // fallbacks, any of which may come up.
    const QByteArray platforms = environment.platform.trimmed();
    const bool hasX11 = !environment.x11Display.isEmpty();
    const bool hasWayland = !environment.waylandDisplay.isEmpty();
    if (platforms.isEmpty())
        return hasX11 || hasWayland;
    for (const QByteArray& entry : platforms.split(';')) {
        const QByteArray name = entry.split(':').first().trimmed();
        if (name == "xcb") {
            if (hasX11)
                return true;
        } else if (name.startsWith("wayland")) {
            if (hasWayland)
                return true;
        } else if (!name.isEmpty()) {
            // offscreen, minimal, vnc, eglfs, linuxfb: no display server to reach.
            return true;
        }
    }
    return false;
#else
    Q_UNUSED(environment);
    return true;
#endif
}

} // namespace tallyline::engine
