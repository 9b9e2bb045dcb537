/*
 * Starts the engine and makes its view the Linux main window, sized for the monitor under the
 * requested origin. The window stays hidden until the engine reports its first frame. create must
 * succeed before runEventLoop does anything, and the destructor destroys the view controller. The
 * first-frame callback receives this object as a raw pointer, so the object must outlive the event
 * loop.
 */
#include "host/linux/host_window.h"

#include "engine/tallyline_engine_linux.h"
#include "host/common/plugin_registrant.h"
#include "trace/startup_trace.h"

#include <cstdio>
#include <utility>

namespace tallyline::host_linux {

namespace {

// A controller counts as usable only when it has a view and that view has a native window;
// otherwise create discards it.
bool hasView(TallylineViewControllerRef controller)
{
    const TallylineViewRef view = TallylineViewControllerGetView(controller);
    return view != nullptr && TallylineViewGetNativeWindow(view) != 0;
}

} // namespace

HostWindow::HostWindow(host::HostProject project)
    : project_(std::move(project))
{ }

HostWindow::~HostWindow()
{
    if (controller_ != nullptr)
        TallylineViewControllerDestroy(std::exchange(controller_, nullptr));
}

bool HostWindow::create(const std::string& title, host::WindowFrame logicalFrame)
{
    // The engine comes first here: it brings up the display connection, without which
    // there are no monitors to scale for.
    const host::EngineProperties properties(project_);
    const TallylineEngineRef engine = TallylineEngineCreate(properties.get());
    if (engine != nullptr) {
        // The monitor is picked from the logical origin, before scaling: at 144 DPI, (10, 10) 1280
        // x 720 becomes (15, 15) 1920 x 1080.
        const intptr_t monitor = TallylineGetMonitorFromPoint(logicalFrame.x, logicalFrame.y);
        const host::WindowFrame frame = host::scaleFrameForDpi(logicalFrame, TallylineGetDpiForMonitor(monitor));
        controller_ = TallylineViewControllerCreate(frame.width, frame.height, engine);
        if (controller_ != nullptr && !hasView(controller_))
            TallylineViewControllerDestroy(std::exchange(controller_, nullptr));
        if (controller_ != nullptr) {
            const TallylineViewRef view = TallylineViewControllerGetView(controller_);
            TallylineViewSetWindowTitle(view, title.c_str());
            TallylineViewSetWindowPosition(view, frame.x, frame.y);
        }
    }
    if (controller_ == nullptr) {
        std::fputs("Failed to create view controller.\n", stderr);
        return false;
    }

    const TallylineEngineRef running = TallylineViewControllerGetEngine(controller_);
    host::registerPlugins(running);
    // The callback gets this object as a raw pointer, so the window object must stay alive until
    // the first frame is drawn.
    TallylineEngineSetNextFrameCallback(running, &HostWindow::showAfterFirstFrame, this);
    // Without a scheduled frame the hidden window would wait for one forever.
    TallylineViewControllerForceRedraw(controller_);
    return true;
}

void HostWindow::runEventLoop()
{
    if (controller_ != nullptr)
        TallylineEngineRunEventLoop(TallylineViewControllerGetEngine(controller_));
}

void HostWindow::showAfterFirstFrame(void* hostWindow)
{
    auto* window = static_cast<HostWindow*>(hostWindow);
    if (window->controller_ != nullptr)
        TallylineViewShowWindow(TallylineViewControllerGetView(window->controller_));
    traceStartup("window shown");
}

} // namespace tallyline::host_linux
