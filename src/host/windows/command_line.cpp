#include "host/windows/command_line.h"

#include "host/windows/entry_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include <span>

namespace tallyline::host {

// Windows' wide characters are UTF-16 units, which is what the portable conversion
// reads.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::vector<std::string> collectEntryArguments()
{
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    if (split == nullptr)
        return {};
    const auto* units = reinterpret_cast<const char16_t* const*>(split);
    std::vector<std::string> arguments = entryArgumentsFrom(std::span(units, static_cast<std::size_t>(count)));
    LocalFree(split);
    return arguments;
}

} // namespace tallyline::host
