#pragma once

// Monitors and their scale, in the terms of the embedding interface: a monitor handle
// is 1 + the screen's position in Qt's list (0 means none), and DPI 96 is 100 %.

#include <QtGlobal>

#include <cstdint>

namespace tallyline::engine {

// The primary screen's device pixel ratio, 1 without a screen.
qreal primaryScreenScale();

// The screen whose physical area holds the point, else the primary screen; 0 without
// an application object or screens.
std::intptr_t monitorFromPoint(int x, int y);

// 96 times the monitor's device pixel ratio, rounded; 96 for an unknown monitor.
unsigned int monitorDpi(std::intptr_t monitor);

} // namespace tallyline::engine
