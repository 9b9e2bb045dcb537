#include "host/windows/console.h"

#include "engine/tallyline_engine.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace tallyline::host {

namespace {

constexpr int kStandardOutputDescriptor = 1;
constexpr int kStandardErrorDescriptor = 2;

// Points a C stream at the console. Should that fail, the stream follows standard output
// instead of writing nowhere.
void reopenOnConsole(std::FILE* stream, int descriptor)
{
    std::FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0)
        _dup2(kStandardOutputDescriptor, descriptor);
}

// A GUI program gets no standard handles from the console it was started in; those that
// its caller did not redirect elsewhere are connected to the console it attached to.
bool hasStandardHandle(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

void followConsoleWhereUnconnected(bool outputConnected, bool errorConnected)
{
    if (!outputConnected)
        reopenOnConsole(stdout, kStandardOutputDescriptor);
    if (!errorConnected)
        reopenOnConsole(stderr, kStandardErrorDescriptor);
    std::ios::sync_with_stdio();
    TallylineResyncOutputStreams();
}

} // namespace

void attachToConsole()
{
    // Read before attaching: attaching may hand out console handles of its own.
    const bool outputConnected = hasStandardHandle(STD_OUTPUT_HANDLE);
    const bool errorConnected = hasStandardHandle(STD_ERROR_HANDLE);
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!outputConnected || !errorConnected)
            followConsoleWhereUnconnected(outputConnected, errorConnected);
        return;
    }
    // Under a debugger a console of its own makes the diagnostics visible; started
    // normally the program stays quiet.
    if (!IsDebuggerPresent() || !AllocConsole())
        return;
    reopenOnConsole(stdout, kStandardOutputDescriptor);
    reopenOnConsole(stderr, kStandardErrorDescriptor);
    std::ios::sync_with_stdio();
    TallylineResyncOutputStreams();
}

} // namespace tallyline::host
