#pragma once

// Whether Qt's window system can come up at all in this environment.

#include <QByteArray>

namespace tallyline::engine {

struct DisplayEnvironment {
    QByteArray platform; // QT_QPA_PLATFORM
    QByteArray x11Display; // DISPLAY
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
};

DisplayEnvironment currentDisplayEnvironment();

// False when the chosen (or default) platform needs a display server that the
// environment does not name. Qt would otherwise abort the process while creating its
// application object, and the host could not report the failure the way it must.
bool canStartWindowSystem(const DisplayEnvironment& environment);

} // namespace tallyline::engine
