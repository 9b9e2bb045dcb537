#pragma once

#include <string>
#include <vector>

namespace tallyline::host_linux {

// The command line without the program's own path. Linux hands arguments over as
// bytes; they are passed on as they came (UTF-8 under the usual locales).
std::vector<std::string> entryArgumentsFrom(int argc, const char* const* argv);

} // namespace tallyline::host_linux
