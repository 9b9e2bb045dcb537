#pragma once

#include "engine/tallyline_engine.h"
#include "host/common/host_project.h"
#include "host/windows/win32_window.h"

namespace tallyline::host {

// The main window: the engine's view fills it, and it stays hidden until the engine has
// drawn its first frame, so the user never sees an empty window.
class HostWindow : public Win32Window {
public:
    explicit HostWindow(HostProject project);
    ~HostWindow() override;

protected:
    LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool onCreate() override;
    void onDestroy() override;

private:
    static void showAfterFirstFrame(void* hostWindow);

    HostProject project_;
    TallylineViewControllerRef controller_ = nullptr;
};

} // namespace tallyline::host
