/*
 * Drops the first element and converts each remaining argument to UTF-8; the empty check keeps
 * size() - 1 from wrapping around.
 */
#include "host/windows/entry_arguments.h"

#include "host/windows/utf16_text.h"

namespace tallyline::host {

std::vector<std::string> entryArgumentsFrom(std::span<const char16_t* const> commandLine)
{
    std::vector<std::string> arguments;
    if (commandLine.empty())
        return arguments;
    arguments.reserve(commandLine.size() - 1);
    for (const char16_t* argument : commandLine.subspan(1))
        arguments.push_back(argumentToUtf8(argument));
    return arguments;
}

} // namespace tallyline::host
