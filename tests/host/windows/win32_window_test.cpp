// Win32Window driven in this process under wine: class registration across windows,
// the hidden creation, and the message table.

#include "host/common/window_scale.h"
#include "host/windows/win32_window.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tallyline::host;

namespace {

// Looks the class up in the test program's module, so the result reflects Win32Window's
// registration in this process.
bool classRegistered()
{
    WNDCLASSW info{};
    return GetClassInfoW(GetModuleHandleW(nullptr), kWindowClassName, &info) != FALSE;
}

RECT windowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The child's screen rectangle is mapped into the parent's client coordinates, treating the RECT
// as two POINTs, so equality means it covers the client area exactly.
bool fillsClientArea(HWND parent, HWND child)
{
    RECT client{};
    GetClientRect(parent, &client);
    RECT childRect = windowRect(child);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&childRect), 2);
    return EqualRect(&client, &childRect) != FALSE;
}

// The quit message of a destroyed quit-on-close window, if one was posted.
std::optional<WPARAM> takeQuitMessage()
{
    // Removes and dispatches every queued message until it meets WM_QUIT, whose wParam it returns;
    // other messages are consumed on the way.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return message.wParam;
        DispatchMessageW(&message);
    }
    return std::nullopt;
}

class RefusingWindow : public Win32Window {
protected:
    bool onCreate() override { return false; }
};

// A window whose hooks count their runs.
class CountingWindow : public Win32Window {
public:
    int creations = 0;
    int destructions = 0;

protected:
    bool onCreate() override
    {
        ++creations;
        return Win32Window::onCreate();
    }
    void onDestroy() override { ++destructions; }
};

// A top-level popup, so the test can see setChildContent turn it into a child.
HWND makeContent()
{
    return CreateWindowExW(
        0, L"STATIC", L"content", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

} // namespace

TEST(Win32Window, ClassIsRegisteredWithTheFirstWindowAndUnregisteredWithTheLast)
{
    // Requires that no earlier test left a window object alive in this process.
    ASSERT_FALSE(classRegistered());
    auto first = std::make_unique<Win32Window>();
    EXPECT_FALSE(classRegistered()) << "registered before any window was created";
    ASSERT_TRUE(first->create(L"first", {10, 10}, {300, 200}));
    EXPECT_TRUE(classRegistered());

    auto second = std::make_unique<Win32Window>();
    ASSERT_TRUE(second->create(L"second", {20, 20}, {300, 200})) << "the class must be registered only once";

    first.reset();
    EXPECT_TRUE(classRegistered()) << "unregistered while a window is left";
    // Destroying the handle alone keeps the class registered; only destroying the last object
    // unregisters it.
    second->destroy();
    EXPECT_TRUE(classRegistered()) << "unregistered while a window object is left";
    second.reset();
    EXPECT_FALSE(classRegistered());

    // A later window registers the class again.
    Win32Window third;
    ASSERT_TRUE(third.create(L"third", {10, 10}, {300, 200}));
    EXPECT_TRUE(classRegistered());
}

TEST(Win32Window, WindowIsCreatedHiddenWithTitleAndFrameScaledForItsMonitor)
{
    Win32Window window;
    ASSERT_TRUE(window.create(L"Tallyline \u00FC", {10, 10}, {640, 480}));
    const HWND handle = window.handle();
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(IsWindowVisible(handle));

    wchar_t title[32]{};
    GetWindowTextW(handle, title, 32);
    EXPECT_STREQ(title, L"Tallyline \u00FC");

    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);

    const unsigned dpi = GetDpiForWindow(handle);
    // The expected frame uses the same scaling from the DPI the window actually got, so the test
    // holds at any monitor DPI.
    const WindowFrame want = scaleFrameForDpi({.x = 10, .y = 10, .width = 640, .height = 480}, dpi);
    const RECT rect = windowRect(handle);
    EXPECT_EQ(
        (WindowFrame{.x = rect.left, .y = rect.top, .width = rect.right - rect.left, .height = rect.bottom - rect.top}),
        want);
}

TEST(Win32Window, FailingCreationHookFailsCreate)
{
    RefusingWindow window;
    EXPECT_FALSE(window.create(L"refused", {10, 10}, {300, 200}));
}

TEST(Win32Window, CreatingAgainReplacesTheHeldWindow)
{
    CountingWindow window;
    ASSERT_TRUE(window.create(L"one", {10, 10}, {300, 200}));
    const HWND first = window.handle();
    ASSERT_TRUE(window.create(L"two", {10, 10}, {300, 200}));
    // The second create destroys the first window, which runs onDestroy, and then runs onCreate
    // again.
    EXPECT_FALSE(IsWindow(first));
    EXPECT_NE(window.handle(), first);
    EXPECT_EQ(window.creations, 2);
    // At least one, since only the replaced window's destruction is sure to have happened at this
    // point.
    EXPECT_GE(window.destructions, 1);
}

TEST(Win32Window, DestroyedWindowEndsTheLoopOnlyWhenQuitOnCloseIsSet)
{
    // Clears messages left by earlier tests so that only this test's quit message is seen.
    takeQuitMessage();
    {
        Win32Window window;
        ASSERT_TRUE(window.create(L"stays", {10, 10}, {300, 200}));
        // Without quit-on-close, destroying the window directly clears the handle but posts no
        // quit message.
        DestroyWindow(window.handle());
        EXPECT_EQ(window.handle(), nullptr);
        EXPECT_EQ(takeQuitMessage(), std::nullopt);
    }
    CountingWindow window;
    ASSERT_TRUE(window.create(L"quits", {10, 10}, {300, 200}));
    window.setQuitOnClose(true);
    // With quit-on-close, WM_CLOSE destroys the window and posts a quit message with code 0.
    SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_GE(window.destructions, 1);
    EXPECT_EQ(takeQuitMessage(), std::optional<WPARAM>(0));
}

TEST(Win32Window, ChildContentFillsTheClientAreaAndFollowsItsSize)
{
    Win32Window window;
    ASSERT_TRUE(window.create(L"content", {10, 10}, {400, 300}));
    const HWND content = makeContent();
    ASSERT_NE(content, nullptr);

    window.setChildContent(content);
    EXPECT_EQ(GetParent(content), window.handle());
    EXPECT_EQ(GetWindowLongPtrW(content, GWL_STYLE) & (WS_CHILD | WS_POPUP), WS_CHILD);
    EXPECT_TRUE(fillsClientArea(window.handle(), content));

    // Grows the outer window to 700x500; the content must follow, and the client width then
    // exceeds the 400 it started from.
    SetWindowPos(window.handle(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(fillsClientArea(window.handle(), content));
    RECT client{};
    GetClientRect(window.handle(), &client);
    EXPECT_GT(client.right, 400);
}

TEST(Win32Window, ActivationGivesTheKeyboardFocusToTheContent)
{
    Win32Window window;
    ASSERT_TRUE(window.create(L"focus", {10, 10}, {400, 300}));
    const HWND content = makeContent();
    window.setChildContent(content);
    ShowWindow(window.handle(), SW_SHOWNORMAL);
    // Focus is put on the frame first, so the expected result can only come from the WM_ACTIVATE
    // handling.
    SetFocus(window.handle());
    ASSERT_NE(GetFocus(), content);

    SendMessageW(window.handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(GetFocus(), content);
}

TEST(Win32Window, DpiChangeMovesTheWindowToTheSuggestedRectangle)
{
    Win32Window window;
    ASSERT_TRUE(window.create(L"dpi", {10, 10}, {400, 300}));
    // 600x450 is the 400x300 window scaled by 1.5 for 144 DPI; the window must take the suggested
    // rectangle as given.
    RECT suggested{30, 40, 30 + 600, 40 + 450};
    SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    const RECT rect = windowRect(window.handle());
    EXPECT_TRUE(EqualRect(&rect, &suggested))
        << rect.left << "," << rect.top << " " << rect.right - rect.left << "x" << rect.bottom - rect.top;
}
