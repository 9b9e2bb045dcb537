#pragma once

// Bringing Qt up for the engine.

#include <QApplication>

#include <memory>

namespace tallyline::engine {

// A new QApplication when the process has none, or nothing with `available` set when
// one exists already; `available` is false when Qt cannot start here (no display for
// the chosen platform, or an application object without widgets).
struct ApplicationObject {
    std::unique_ptr<QApplication> owned;
    bool available = false;
};

ApplicationObject bringUpApplication();

} // namespace tallyline::engine
