/*
 * Puts the engine's view inside a Win32 top-level window. Once the base window exists, it creates
 * the engine and view controller at the client size, registers the plug-ins and reparents the view
 * as child content. The window is shown on the first frame. Window messages go to the view
 * controller first, and only those it leaves unhandled reach the base handling. The controller is
 * destroyed from onDestroy, both when the window closes and when the object is destroyed.
 */
#include "host/windows/host_window.h"

#include "host/common/plugin_registrant.h"

#include <cstdio>
#include <utility>

namespace tallyline::host {

namespace {

// Creates the engine and its view; none when either cannot be made, which the user
// learns from the error stream when there is a console.
TallylineViewControllerRef createViewController(int width, int height, const HostProject& project)
{
    const EngineProperties properties(project);
    const TallylineEngineRef engine = TallylineEngineCreate(properties.get());
    TallylineViewControllerRef controller = engine ? TallylineViewControllerCreate(width, height, engine) : nullptr;
    // A controller without a view, or whose view has no native window, is as useless as none, so
    // it is destroyed and reported the same way.
    const bool hasView = controller != nullptr && TallylineViewControllerGetView(controller) != nullptr
        && TallylineViewGetNativeWindow(TallylineViewControllerGetView(controller)) != 0;
    if (controller != nullptr && !hasView) {
        TallylineViewControllerDestroy(controller);
        controller = nullptr;
    }
    if (controller == nullptr)
        std::fputs("Failed to create view controller.\n", stderr);
    return controller;
}

} // namespace

HostWindow::HostWindow(HostProject project)
    : project_(std::move(project))
{ }

HostWindow::~HostWindow()
{
    // The base destructor can no longer reach this class's destruction hook.
    HostWindow::onDestroy();
}

bool HostWindow::onCreate()
{
    if (!Win32Window::onCreate())
        return false;

    const RECT area = clientArea();
    // Sized from the client area of the frame that the base create already scaled for the
    // monitor's DPI.
    controller_ = createViewController(area.right - area.left, area.bottom - area.top, project_);
    if (controller_ == nullptr)
        return false;

    const TallylineEngineRef engine = TallylineViewControllerGetEngine(controller_);
    registerPlugins(engine);
    setChildContent(reinterpret_cast<HWND>(TallylineViewGetNativeWindow(TallylineViewControllerGetView(controller_))));
    TallylineEngineSetNextFrameCallback(engine, &HostWindow::showAfterFirstFrame, this);
    // Without a scheduled frame the hidden window would wait for one forever.
    TallylineViewControllerForceRedraw(controller_);
    return true;
}

void HostWindow::onDestroy()
{
    if (controller_ == nullptr)
        return;
    TallylineViewControllerDestroy(controller_);
    controller_ = nullptr;
}

LRESULT HostWindow::messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (controller_ != nullptr) {
        intptr_t result = 0;
        if (TallylineViewControllerHandleTopLevelWindowProc(
                controller_, reinterpret_cast<intptr_t>(window), message, wparam, lparam, &result))
            return result;
    }
    // A font change the controller did not consume makes the engine reload the system fonts, and
    // the message still goes on to the base handler.
    if (message == WM_FONTCHANGE && controller_ != nullptr)
        TallylineEngineReloadSystemFonts(TallylineViewControllerGetEngine(controller_));
    return Win32Window::messageHandler(window, message, wparam, lparam);
}

void HostWindow::showAfterFirstFrame(void* hostWindow)
{
    const HWND window = static_cast<HostWindow*>(hostWindow)->handle();
    if (window != nullptr)
        ShowWindow(window, SW_SHOWNORMAL);
}

} // namespace tallyline::host
