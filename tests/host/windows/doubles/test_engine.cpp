// A stand-in for the engine inside tallydesk.exe during the tests: a GDI child window
// that draws a frame, fires the next-frame callback once and records what the host
// hands over and asks for (see test_engine_controls.h).

#define TALLYLINE_ENGINE_IMPLEMENTATION
#include "engine/tallyline_engine.h"

#include "test_engine_controls.h"
#include "test_record.h"

#include <windows.h>
#include <shellscalingapi.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using test_engine::record;

// What a plug-in gets as its registrar: only the plug-in name, so that channel registrations can
// be recorded under it.
struct TallylinePluginRegistrarState {
    std::string pluginName;
};

// Owns one registrar per plug-in name, holds a one-shot next-frame callback, and counts frames so
// the record can tell whether the window was shown before the first one.
struct TallylineEngineState {
    std::map<std::string, std::unique_ptr<TallylinePluginRegistrarState>> registrars;
    void (*nextFrameCallback)(void*) = nullptr;
    void* nextFrameUserData = nullptr;
    int framesDrawn = 0;
};

struct TallylineViewState {
    HWND window = nullptr;
};

// Owns the engine once it is created, and the last off-screen bitmap, which WM_PAINT copies to the
// view.
struct TallylineViewControllerState {
    std::unique_ptr<TallylineEngineState> engine;
    TallylineViewState view;
    HBITMAP frame = nullptr;
};

namespace {

constexpr wchar_t kViewClassName[] = L"TallylineTestEngineView";
constexpr UINT kDrawFrameMessage = WM_APP + 1;
// Posted to the view after the first frame when TEST_ENGINE_CLOSE_AFTER_FIRST_FRAME is set, so the
// exercise runs only after the frame handler has returned.
constexpr UINT kExerciseMessage = WM_APP + 2;
// A top-level message that the engine claims, to show that the host returns its result.
constexpr UINT kClaimedMessage = WM_APP + 7;
constexpr LRESULT kClaimedResult = 4711;

HINSTANCE engineModule = nullptr;
// Set only by DllMain when TEST_ENGINE_REFUSE_WINDOW is set, and passed on to CallNextHookEx.
HHOOK refusingHook = nullptr;

std::wstring environmentValue(const wchar_t* name)
{
    wchar_t value[256];
    // GetEnvironmentVariableW returns 0 when the variable is unset or empty, and the needed size
    // (256 or more) when it does not fit; both give an empty string, which callers read as unset.
    const DWORD length = GetEnvironmentVariableW(name, value, 256);
    return length > 0 && length < 256 ? std::wstring(value, length) : std::wstring();
}

// Formats the screen rectangle as "x,y widthxheight"; left 10, top 10, right 1290, bottom 730
// gives "10,10 1280x720".
std::string rectText(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left)
        + "x" + std::to_string(rect.bottom - rect.top);
}

std::string clientText(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    // A client rectangle starts at 0,0, so right and bottom are the width and height.
    return std::to_string(rect.right) + "x" + std::to_string(rect.bottom);
}

std::string titleText(HWND window)
{
    wchar_t title[64]{};
    GetWindowTextW(window, title, 64);
    char utf8[256]{};
    // Length -1 converts through the terminator, so the UTF-8 buffer ends in a null.
    WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof(utf8), nullptr, nullptr);
    return utf8;
}

// Whether the view covers the main window's client area exactly.
bool viewFillsClientArea(HWND mainWindow, HWND view)
{
    RECT client{};
    GetClientRect(mainWindow, &client);
    RECT viewRect{};
    GetWindowRect(view, &viewRect);
    // Maps both corners of the view's screen rectangle into the main window's client coordinates
    // so they can be compared with GetClientRect.
    MapWindowPoints(HWND_DESKTOP, mainWindow, reinterpret_cast<POINT*>(&viewRect), 2);
    return EqualRect(&client, &viewRect) != FALSE;
}

HWND mainWindowOf(HWND view)
{
    return GetAncestor(view, GA_ROOT);
}

// Renders off screen, as a real engine does, so a frame exists while the window is
// still hidden; WM_PAINT only presents it.
void drawFrame(TallylineViewControllerState& controller)
{
    const HWND view = controller.view.window;
    RECT area{};
    GetClientRect(view, &area);
    const HDC screen = GetDC(view);
    const HDC canvas = CreateCompatibleDC(screen);
    // Compatible with the screen DC, not the memory DC, which would give a one-bit monochrome
    // bitmap.
    const HBITMAP frame = CreateCompatibleBitmap(screen, area.right, area.bottom);
    const HGDIOBJ previous = SelectObject(canvas, frame);
    const HBRUSH blue = CreateSolidBrush(RGB(0x06, 0x81, 0xAE));
    FillRect(canvas, &area, blue);
    DeleteObject(blue);
    SetBkMode(canvas, TRANSPARENT);
    SetTextColor(canvas, RGB(0xFF, 0xFF, 0xFF));
    DrawTextW(canvas, L"Tallyline test engine", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The old bitmap goes back into the memory DC before it is deleted, so the new frame is not
    // left selected in it.
    SelectObject(canvas, previous);
    DeleteDC(canvas);
    ReleaseDC(view, screen);
    // The old frame is freed only once the new one exists, so a WM_PAINT between draws still has
    // one to present.
    if (controller.frame != nullptr)
        DeleteObject(controller.frame);
    controller.frame = frame;
    // Invalidates without erasing, so WM_PAINT blits the new bitmap straight over the view.
    InvalidateRect(view, nullptr, FALSE);
}

void onFrameDrawn(TallylineViewControllerState& controller)
{
    TallylineEngineState& engine = *controller.engine;
    const HWND mainWindow = mainWindowOf(controller.view.window);
    // Frames are numbered from 1; the line shows whether the main window was already visible when
    // this frame was rendered.
    ++engine.framesDrawn;
    record("frame " + std::to_string(engine.framesDrawn)
        + " main-window-visible=" + std::to_string(IsWindowVisible(mainWindow) ? 1 : 0));
    if (engine.nextFrameCallback == nullptr)
        return;
    // The callback is cleared before it is called, so it fires once, and a callback it sets itself
    // stays pending for the next frame.
    const auto callback = engine.nextFrameCallback;
    engine.nextFrameCallback = nullptr;
    callback(engine.nextFrameUserData);
    record("after-next-frame-callback visible=" + std::to_string(IsWindowVisible(mainWindow) ? 1 : 0)
        + " title=" + titleText(mainWindow) + " rect=" + rectText(mainWindow) + " client=" + clientText(mainWindow)
        + " view-fills-client=" + std::to_string(viewFillsClientArea(mainWindow, controller.view.window) ? 1 : 0));
    if (!environmentValue(TEST_ENGINE_CLOSE_AFTER_FIRST_FRAME).empty())
        PostMessageW(controller.view.window, kExerciseMessage, 0, 0);
}

// Sends the main window the messages whose handling the tests check, then closes it.
void exerciseMainWindow(HWND view)
{
    const HWND mainWindow = mainWindowOf(view);
    // SendMessageW returns what the main window procedure returned, so this shows whether the host
    // hands back kClaimedResult.
    record("claimed-message-result=" + std::to_string(SendMessageW(mainWindow, kClaimedMessage, 0, 0)));

    SendMessageW(mainWindow, WM_FONTCHANGE, 0, 0);

    // Resizes the outer window to 1000x600 without moving it; the record then shows whether the
    // view follows the new client area.
    SetWindowPos(mainWindow, nullptr, 0, 0, 1000, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    record("resized client=" + clientText(mainWindow)
        + " view-fills-client=" + std::to_string(viewFillsClientArea(mainWindow, view) ? 1 : 0));

    // A suggested rectangle at 40,50 of 1100x700, passed with 120 DPI on both axes as Windows does
    // with WM_DPICHANGED.
    RECT suggested{40, 50, 40 + 1100, 50 + 700};
    SendMessageW(mainWindow, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    record("dpi-changed rect=" + rectText(mainWindow));

    record("closing");
    // Posted, not sent, so this handler returns before the window starts closing.
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // WM_NCCREATE carries the controller pointer given to CreateWindowExW; storing it in
    // GWLP_USERDATA lets every later message find it.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        return DefWindowProcW(window, message, wparam, lparam);
    }
    auto* controller = reinterpret_cast<TallylineViewControllerState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY find no controller and get
    // default handling.
    if (controller == nullptr)
        return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
    case kDrawFrameMessage:
        drawFrame(*controller);
        onFrameDrawn(*controller);
        return 0;
    case kExerciseMessage:
        exerciseMainWindow(window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC target = BeginPaint(window, &paint);
        if (controller->frame != nullptr) {
            const HDC source = CreateCompatibleDC(target);
            const HGDIOBJ previous = SelectObject(source, controller->frame);
            BITMAP size{};
            GetObjectW(controller->frame, sizeof(size), &size);
            // Copies the whole stored bitmap at the origin; a frame drawn for an older size stays
            // on screen until the posted redraw replaces it.
            BitBlt(target, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
            SelectObject(source, previous);
            DeleteDC(source);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SIZE:
        // A real engine renders a new frame for a new size.
        PostMessageW(window, kDrawFrameMessage, 0, 0);
        return 0;
    case WM_NCDESTROY:
        // Cleared so that a message arriving after destruction cannot reach the controller.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK refuseMainWindow(int code, WPARAM wparam, LPARAM lparam)
{
    // HCBT_CREATEWND fires before a window on this thread is created; returning nonzero makes that
    // CreateWindowExW fail.
    if (code == HCBT_CREATEWND) {
        const auto* creation = reinterpret_cast<const CBT_CREATEWNDW*>(lparam);
        const wchar_t* title = creation->lpcs->lpszName;
        // lpszName can be a resource ordinal rather than a string, which IS_INTRESOURCE rules out
        // before it is compared.
        if (title != nullptr && !IS_INTRESOURCE(title) && std::wstring(title) == L"Tallyline") {
            record("main-window-refused");
            return 1;
        }
    }
    return CallNextHookEx(refusingHook, code, wparam, lparam);
}

int awarenessNumber()
{
    // Recorded as the integer value of the DPI_AWARENESS enum for the calling thread at engine
    // creation.
    return static_cast<int>(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()));
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // Kept for registering the view class and creating the view window under this module.
        engineModule = module;
        // Installed at load, before the program can create any window.
        if (!environmentValue(TEST_ENGINE_REFUSE_WINDOW).empty())
            refusingHook = SetWindowsHookExW(WH_CBT, &refuseMainWindow, nullptr, GetCurrentThreadId());
    }
    return TRUE;
}

extern "C" {

TallylineEngineRef TallylineEngineCreate(const TallylineEngineProperties* properties)
{
    // With failure "engine" nothing of the properties is recorded and the caller gets null.
    if (environmentValue(TEST_ENGINE_FAILURE) == L"engine") {
        record("engine-create-refused");
        return nullptr;
    }
    record("engine-create assets=" + std::string(properties->assetsPath));
    record("engine-create icu=" + std::string(properties->icuDataPath));
    record("engine-create library=" + std::string(properties->applicationLibraryPath));
    record("engine-create argument-count=" + std::to_string(properties->entryArgumentCount));
    // One line per argument with its index, e.g. "engine-create argument 0=--first".
    for (int i = 0; i < properties->entryArgumentCount; ++i)
        record("engine-create argument " + std::to_string(i) + "=" + properties->entryArguments[i]);
    record("dpi-awareness=" + std::to_string(awarenessNumber()));
    return new TallylineEngineState();
}

bool TallylineEngineDestroy(TallylineEngineRef engine)
{
    record("engine-destroy");
    // Deleting the engine state frees every registrar in its map with it.
    delete engine;
    return true;
}

TallylineViewControllerRef TallylineViewControllerCreate(int width, int height, TallylineEngineRef engine)
{
    record("view-controller-create " + std::to_string(width) + "x" + std::to_string(height));
    const std::wstring failure = environmentValue(TEST_ENGINE_FAILURE);
    if (failure == L"view") {
        // Failure "view" still takes the engine and frees it, so after this null result the caller
        // must not destroy the engine again.
        delete engine;
        return nullptr;
    }
    auto controller = std::make_unique<TallylineViewControllerState>();
    // From here the controller owns the engine; every later return, null included, frees it
    // together with the controller.
    controller->engine.reset(engine);
    // With "view-window" the controller is returned with view.window left null.
    if (failure != L"view-window") {
        // A function-local static registers the class once per process, on the first creation.
        static const ATOM viewClass = [] {
            WNDCLASSW viewClass{};
            viewClass.lpfnWndProc = &viewProcedure;
            viewClass.hInstance = engineModule;
            viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            viewClass.lpszClassName = kViewClassName;
            return RegisterClassW(&viewClass);
        }();
        (void)viewClass;
        // A message-only parent keeps the view out of sight until the host adopts it.
        controller->view.window = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
            width, height, HWND_MESSAGE, nullptr, engineModule, controller.get());
        // The unique_ptr then frees the controller and the engine it took over.
        if (controller->view.window == nullptr)
            return nullptr;
    }
    return controller.release();
}

void TallylineViewControllerDestroy(TallylineViewControllerRef controller)
{
    record("view-controller-destroy");
    // IsWindow skips a view window handle that no longer names a window.
    if (controller->view.window != nullptr && IsWindow(controller->view.window))
        DestroyWindow(controller->view.window);
    if (controller->frame != nullptr)
        DeleteObject(controller->frame);
    delete controller;
}

TallylineEngineRef TallylineViewControllerGetEngine(TallylineViewControllerRef controller)
{
    return controller->engine.get();
}

TallylineViewRef TallylineViewControllerGetView(TallylineViewControllerRef controller)
{
    return &controller->view;
}

intptr_t TallylineViewGetNativeWindow(TallylineViewRef view)
{
    return reinterpret_cast<intptr_t>(view->window);
}

bool TallylineViewControllerHandleTopLevelWindowProc(TallylineViewControllerRef controller, intptr_t window,
    unsigned int message, uintptr_t wparam, intptr_t, intptr_t* result)
{
    (void)window;
    // A nonzero wparam means the window is being shown; frames-drawn=0 would mean it was shown
    // before the first frame.
    if (message == WM_SHOWWINDOW && wparam != 0)
        record("main-window-shown frames-drawn=" + std::to_string(controller->engine->framesDrawn));
    // Only this message is claimed; returning false leaves every other message to the host.
    if (message == kClaimedMessage) {
        *result = kClaimedResult;
        return true;
    }
    return false;
}

void TallylineViewControllerForceRedraw(TallylineViewControllerRef controller)
{
    record("force-redraw");
    // Posted, so the frame is drawn from the message loop after the host's current call returns.
    PostMessageW(controller->view.window, kDrawFrameMessage, 0, 0);
}

void TallylineEngineSetNextFrameCallback(TallylineEngineRef engine, void (*callback)(void*), void* userData)
{
    record("next-frame-callback-set");
    // Replaces any pending callback; onFrameDrawn runs it once, after the next frame.
    engine->nextFrameCallback = callback;
    engine->nextFrameUserData = userData;
}

void TallylineEngineReloadSystemFonts(TallylineEngineRef)
{
    record("reload-system-fonts");
}

TallylinePluginRegistrarRef TallylineEngineGetPluginRegistrar(TallylineEngineRef engine, const char* pluginName)
{
    record(std::string("registrar ") + pluginName);
    // operator[] inserts an empty slot for a new name, so asking twice for one plug-in returns the
    // same registrar.
    auto& registrar = engine->registrars[pluginName];
    if (!registrar)
        registrar = std::make_unique<TallylinePluginRegistrarState>(TallylinePluginRegistrarState{pluginName});
    return registrar.get();
}

unsigned int TallylineGetDpiForMonitor(intptr_t monitor)
{
    UINT dpiX = 0;
    UINT dpiY = 0;
    // Any failure yields 0, recorded as "monitor-dpi 0" and returned to the host as an unknown
    // DPI.
    if (GetDpiForMonitor(reinterpret_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpiX, &dpiY) != S_OK)
        dpiX = 0;
    record("monitor-dpi " + std::to_string(dpiX));
    return dpiX;
}

void TallylineResyncOutputStreams(void)
{
    record("resync-output-streams");
}

void TallylineRegistrarSetMethodCallHandler(
    TallylinePluginRegistrarRef registrar, const char* channel, TallylineMethodCallHandler, void*)
{
    // The handler and its user data are neither stored nor called; only the plug-in name and
    // channel are recorded.
    record("channel " + registrar->pluginName + " " + channel);
}

void TallylineMethodResultSuccess(TallylineMethodResultRef, const char*)
{ }

void TallylineMethodResultError(TallylineMethodResultRef, const char*, const char*)
{ }

} // extern "C"
