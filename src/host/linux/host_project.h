#pragma once

// What the Linux host hands to the engine.

#include "engine/tallyline_engine_linux.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallyline::host_linux {

struct HostProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string applicationLibraryPath;
    std::vector<std::string> entryArguments; // passed on; the application ignores them
    bool operator==(const HostProject&) const = default;
};

// The project for a data folder named relative to the executable ("data"). The paths
// stay relative: the engine resolves them beside the executable, whatever the working
// directory is.
HostProject makeHostProject(std::string_view dataFolder);

// The command line without the program's own path. Linux hands arguments over as
// bytes; they are passed on as they came (UTF-8 under the usual locales).
std::vector<std::string> entryArgumentsFrom(int argc, const char* const* argv);

// The engine's C view of a project. It borrows the project's texts, so the project
// must outlive it and stay unchanged while the engine is being created.
class EngineProperties {
public:
    explicit EngineProperties(const HostProject& project);
    EngineProperties(const EngineProperties&) = delete;
    EngineProperties& operator=(const EngineProperties&) = delete;

    const TallylineEngineProperties* get() const { return &properties_; }

private:
    std::vector<const char*> arguments_;
    TallylineEngineProperties properties_{};
};

} // namespace tallyline::host_linux
