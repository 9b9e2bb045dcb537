/*
 * Wraps a Win32 top-level window of one shared window class. create scales the requested frame for
 * the monitor's DPI, creates the window hidden and then calls the onCreate hook. Messages reach
 * messageHandler through windowProcedure, which finds the object in the window's user data. A
 * static count of live objects decides when the class is unregistered. Child content follows the
 * client area on each resize and takes the focus on activation.
 */
#include "host/windows/win32_window.h"

#include "engine/tallyline_engine.h"
#include "host/common/window_scale.h"
#include "host/windows/resources/resource_ids.h"
#include "host/windows/window_theme.h"

namespace tallyline::host {

namespace {

// Lets Windows scale the title bar and borders with the DPI. Looked up by name because
// Windows before 10 (1607) lacks it; there the non-client area simply stays unscaled.
void enableNonClientDpiScaling(HWND window)
{
    using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
    // The library is loaded only for the lookup and freed afterwards; when the function is
    // missing, the call is skipped.
    const HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (user32 == nullptr)
        return;
    // The detour through a plain function pointer type keeps the cast free of warnings.
    const auto function = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (function != nullptr)
        function(window);
    FreeLibrary(user32);
}

} // namespace

Win32Window::Win32Window()
{
    // The count covers objects, not open windows, so a closed window whose object still exists
    // keeps the class registered.
    ++liveWindowCount_;
}

Win32Window::~Win32Window()
{
    --liveWindowCount_;
    // destroy runs after the decrement, so the last object's destroy can unregister the class;
    // from a destructor only the base onDestroy is reached.
    destroy();
}

bool Win32Window::create(const std::wstring& title, Point origin, Size size)
{
    // Destroying first lets create be called again on the same object, replacing any earlier
    // window.
    destroy();
    registerWindowClassOnce();

    const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    // The DPI comes from the monitor nearest the unscaled origin; frame then holds physical
    // pixels.
    const unsigned dpi = TallylineGetDpiForMonitor(reinterpret_cast<intptr_t>(monitor));
    const WindowFrame frame
        = scaleFrameForDpi(WindowFrame{.x = origin.x, .y = origin.y, .width = size.width, .height = size.height}, dpi);

    // Created without WS_VISIBLE: the window is shown once there is something to show.
    const HWND window = CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, frame.x, frame.y,
        frame.width, frame.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr)
        return false;

    applyTitleBarTheme(window);
    // Returns onCreate's result, so a subclass that fails there makes create fail even though the
    // window exists.
    return onCreate();
}

void Win32Window::destroy()
{
    onDestroy();
    if (window_ != nullptr) {
        // Forgotten first, so that the destroy message this sends finds nothing to destroy.
        const HWND window = window_;
        window_ = nullptr;
        DestroyWindow(window);
    }
    childContent_ = nullptr; // a child window dies with its parent
    unregisterWindowClassWhenNoWindowIsLeft();
}

void Win32Window::setChildContent(HWND content)
{
    childContent_ = content;
    // A window that becomes a child must carry the child style, or Windows keeps treating
    // it as a pop-up placed in screen coordinates.
    const LONG_PTR style = GetWindowLongPtrW(content, GWL_STYLE);
    SetWindowLongPtrW(content, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
    // The parent is window_, so this must run after create has made the window.
    SetParent(content, window_);
    const RECT area = clientArea();
    MoveWindow(content, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    SetFocus(content);
}

RECT Win32Window::clientArea() const
{
    RECT area{};
    GetClientRect(window_, &area);
    return area;
}

LRESULT Win32Window::messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // The window is already going away, so window_ is cleared first; destroy then only runs
        // onDestroy and the cleanup.
        window_ = nullptr;
        destroy();
        if (quitOnClose_)
            PostQuitMessage(0);
        return 0;

    case WM_DPICHANGED: {
        // For WM_DPICHANGED, lparam points to the rectangle Windows suggests for the new DPI,
        // which is applied as is.
        const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
            suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }

    case WM_SIZE:
        if (childContent_ != nullptr) {
            const RECT area = clientArea();
            MoveWindow(childContent_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
        }
        return 0;

    case WM_ACTIVATE:
        // Activating the top-level window passes the keyboard focus on to the child content.
        if (childContent_ != nullptr)
            SetFocus(childContent_);
        return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
        applyTitleBarTheme(window);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool Win32Window::onCreate()
{
    return true;
}

void Win32Window::onDestroy()
{ }

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // WM_NCCREATE arrives inside CreateWindowExW, so window_ and the user data are set here for
    // the messages that follow. Messages that arrive before any object is stored fall through to
    // DefWindowProcW below.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* that = static_cast<Win32Window*>(creation->lpCreateParams);
        if (that != nullptr) {
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(that));
            enableNonClientDpiScaling(window);
            that->window_ = window;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto* that = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return that->messageHandler(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

void Win32Window::registerWindowClassOnce()
{
    if (classRegistered_)
        return;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &Win32Window::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kApplicationIconId));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClassName;
    // Recorded as registered only when RegisterClassW succeeds, so a failed registration is tried
    // again on the next create.
    classRegistered_ = RegisterClassW(&windowClass) != 0;
}

void Win32Window::unregisterWindowClassWhenNoWindowIsLeft()
{
    if (!classRegistered_ || liveWindowCount_ > 0)
        return;
    UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
    classRegistered_ = false;
}

} // namespace tallyline::host
