#pragma once

// Starts the tallydesk.exe that sits beside the test program, with the test engine and
// plug-ins, and collects what it left behind.

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TallydeskStart {
    // The command line after the program's own path, as it would be typed.
    std::wstring arguments = {};
    // Variables set for the program on top of this process's environment.
    std::vector<std::pair<std::wstring, std::wstring>> environment = {};
};

struct TallydeskRun {
    DWORD exitCode = 0;
    bool finished = false; // false when the program had to be stopped
    std::string standardError; // line ends as "\n"
    std::vector<std::string> record; // the test engine's record, one event per line
};

TallydeskRun runTallydesk(const TallydeskStart& start);

// The folder of the running test program, ending in a backslash.
std::wstring testProgramFolder();

// The first record line that starts with `prefix`, and its position.
std::optional<std::pair<std::size_t, std::string>> findRecord(
    const std::vector<std::string>& record, const std::string& prefix);
