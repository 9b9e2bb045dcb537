// tallydesk: the native Windows program that opens the main window, runs the engine
// with the application inside it and registers the native plug-ins.

#include "host/common/host_project.h"
#include "host/windows/command_line.h"
#include "host/windows/console.h"
#include "host/windows/host_window.h"

#include <windows.h>
#include <objbase.h>

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;

int runMainWindow()
{
    using namespace tallyline::host;

    HostProject project = makeHostProject("data", '\\');
    project.entryArguments = collectEntryArguments();

    HostWindow window(std::move(project));
    if (!window.create(L"Tallyline", Win32Window::Point{10, 10}, Win32Window::Size{1280, 720}))
        return kExitFailure;
    window.setQuitOnClose(true);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return kExitSuccess;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    tallyline::host::attachToConsole();
    // The engine and the plug-ins use COM (dialogs, the credential store) on this thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The window and the engine are gone before COM is shut down.
    const int exitCode = runMainWindow();
    CoUninitialize();
    return exitCode;
}
