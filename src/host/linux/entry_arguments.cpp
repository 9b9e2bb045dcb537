/*
 * Copies argv after the program path into strings; a null entry becomes an empty string and keeps
 * its place.
 */
#include "host/linux/entry_arguments.h"

namespace tallyline::host_linux {

std::vector<std::string> entryArgumentsFrom(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index)
        arguments.emplace_back(argv[index] ? argv[index] : "");
    return arguments;
}

} // namespace tallyline::host_linux
