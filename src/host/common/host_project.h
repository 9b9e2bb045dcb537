#pragma once

// What a host hands to the engine. Free of any platform, so that the paths and the C
// view handed across the engine's interface are tested natively on every system.

#include "engine/tallyline_engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallyline::host {

struct HostProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string applicationLibraryPath;
    std::vector<std::string> entryArguments; // UTF-8; the application ignores them
    bool operator==(const HostProject&) const = default;
};

// The project for a data folder given relative to the executable, "data" in the
// program, joined with the platform's path separator ('/' or '\\'). The paths stay
// relative because the engine resolves them beside the executable, whatever the
// working directory is.
HostProject makeHostProject(std::string_view dataFolder, char separator);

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

} // namespace tallyline::host
