/*
 * Builds what the Linux engine is launched with: paths under a data folder joined with '/', the
 * command line after the program path, and the engine's C properties. The properties borrow the
 * project's strings instead of copying them.
 */
#include "host/linux/host_project.h"

namespace tallyline::host_linux {

namespace {

// With "data" and "app.so" this gives "data/app.so"; an empty folder gives "/app.so".
std::string inFolder(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

} // namespace

HostProject makeHostProject(std::string_view dataFolder)
{
    return HostProject{
        .assetsPath = inFolder(dataFolder, TALLYLINE_ASSET_FOLDER_NAME),
        .icuDataPath = inFolder(dataFolder, "icudtl.dat"),
        .applicationLibraryPath = inFolder(dataFolder, "app.so"),
        .entryArguments = {},
    };
}

std::vector<std::string> entryArgumentsFrom(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // A null argv entry is kept as an empty string so that later arguments keep their positions.
    for (int index = 1; index < argc; ++index)
        arguments.emplace_back(argv[index] ? argv[index] : "");
    return arguments;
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
    properties_.entryArguments = arguments_.empty() ? nullptr : arguments_.data();
}

} // namespace tallyline::host_linux
