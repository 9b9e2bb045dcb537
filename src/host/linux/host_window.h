#pragma once

// The main window of the Linux host. On Linux the engine's view is the top-level
// window, so this object drives the view rather than a window of its own.

#include "engine/tallyline_engine.h"
#include "host/common/host_project.h"
#include "host/common/window_scale.h"

#include <string>

namespace tallyline::host_linux {

class HostWindow {
public:
    explicit HostWindow(host::HostProject project);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Starts the engine with the project, makes its view the hidden main window at the
    // logical frame scaled for the monitor under its origin, registers the plug-ins and
    // shows the window once the first frame is drawn. False, with "Failed to create
    // view controller." on standard error, when the engine or its view cannot be made.
    bool create(const std::string& title, host::WindowFrame logicalFrame);

    // Runs until the window is closed.
    void runEventLoop();

private:
    static void showAfterFirstFrame(void* hostWindow);

    host::HostProject project_;
    TallylineViewControllerRef controller_ = nullptr;
};

} // namespace tallyline::host_linux
