#pragma once

#include <string>
#include <vector>

namespace tallyline::host {

// The process's command-line arguments after the program path, as UTF-8 entry
// arguments for the engine; empty when Windows cannot split the command line.
std::vector<std::string> collectEntryArguments();

} // namespace tallyline::host
