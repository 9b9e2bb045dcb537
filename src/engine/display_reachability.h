#pragma once

// Whether a display server answers at the address the environment names. Naming one is
// not enough: Qt aborts the whole process when DISPLAY or WAYLAND_DISPLAY points at a
// server that is not running.

#include "engine/display_check.h"

#include <QByteArray>

namespace tallyline::engine {

// DISPLAY in the form [host]:number[.screen]. No host, or "unix", means the local
// socket (abstract or in /tmp/.X11-unix); a host means TCP port 6000 + number. False for
// a text of any other form, and when nothing accepts a connection within the timeout.
bool x11DisplayAnswers(const QByteArray& display);

// WAYLAND_DISPLAY: an absolute socket path, or a name inside `runtimeDirectory`
// (XDG_RUNTIME_DIR), where the compositor listens.
bool waylandDisplayAnswers(const QByteArray& waylandDisplay, const QByteArray& runtimeDirectory);

// The current environment with each display whose server does not answer left out, so
// that canStartWindowSystem sees only what Qt could really connect to.
DisplayEnvironment reachableDisplayEnvironment();

} // namespace tallyline::engine
