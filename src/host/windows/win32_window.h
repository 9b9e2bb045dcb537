#pragma once

#include <windows.h>

#include <string>

namespace tallyline::host {

// The class name under which every host window is registered.
inline constexpr wchar_t kWindowClassName[] = L"TallylineHostWindow";

// A top-level window that is sized for its monitor's DPI, follows the app theme in its
// title bar and holds one child content window that fills its client area. Subclasses
// hook creation, destruction and the message handler.
class Win32Window {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window, still hidden, at origin and size given in logical pixels and
    // scaled for the DPI of the monitor nearest to the origin. False when Windows refuses
    // the window or the creation hook fails.
    bool create(const std::wstring& title, Point origin, Size size);

    // Destroys the window if this object holds one. After the last window object is gone
    // the window class is unregistered as well.
    void destroy();

    // When set, destroying the window ends the message loop with exit code 0.
    void setQuitOnClose(bool quitOnClose) { quitOnClose_ = quitOnClose; }

    HWND handle() const { return window_; }

    // Makes `content` the window's child, fills the client area with it and gives it the
    // keyboard focus.
    void setChildContent(HWND content);

    RECT clientArea() const;

protected:
    virtual LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    // Runs once the window exists, before create returns; false makes create fail.
    virtual bool onCreate();

    // Runs when the window is being destroyed, before its class may be unregistered.
    virtual void onDestroy();

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static void registerWindowClassOnce();
    static void unregisterWindowClassWhenNoWindowIsLeft();

    // Process-wide, because one class serves every window of the process.
    static inline int liveWindowCount_ = 0;
    static inline bool classRegistered_ = false;

    bool quitOnClose_ = false;
    HWND window_ = nullptr;
    HWND childContent_ = nullptr;
};

} // namespace tallyline::host
