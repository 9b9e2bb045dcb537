/*
 * Joins a data folder and fixed file names into the engine's paths with the given separator. It
 * also builds the engine's C properties, which point into the project's strings instead of copying
 * them.
 */
#include "host/common/host_project.h"

namespace tallyline::host {

HostProject makeHostProject(std::string_view dataFolder, char separator)
{
    // With "data" and '/', the ICU path becomes "data/icudtl.dat".
    const auto inFolder = [&](std::string_view name) {
        std::string path(dataFolder);
        path += separator;
        path += name;
        return path;
    };
    return HostProject{
        .assetsPath = inFolder(TALLYLINE_ASSET_FOLDER_NAME),
        .icuDataPath = inFolder("icudtl.dat"),
        .applicationLibraryPath = inFolder("app.so"),
    };
}

EngineProperties::EngineProperties(const HostProject& project)
{
    arguments_.reserve(project.entryArguments.size());
    for (const std::string& argument : project.entryArguments)
        arguments_.push_back(argument.c_str());
    properties_.assetsPath = project.assetsPath.c_str();
    properties_.icuDataPath = project.icuDataPath.c_str();
    properties_.applicationLibraryPath = project.applicationLibraryPath.c_str();
    properties_.entryArgumentCount = static_cast<int>(arguments_.size());
    // An empty argument list is handed over as a null array with a count of 0.
    properties_.entryArguments = arguments_.empty() ? nullptr : arguments_.data();
}

} // namespace tallyline::host
