#pragma once

#include <string_view>

namespace tallyline {

// The start-up trace: with TALLYLINE_STARTUP_TRACE set to the CLOCK_MONOTONIC time of
// the program's start in nanoseconds (a launcher takes it just before exec), each step
// prints "startup-trace <ms since start> <step>" to standard error as it ends; without
// it, nothing happens. No state is kept, so the engine and the application library,
// which link their own copies, print on one time line.
void traceStartup(std::string_view step);

} // namespace tallyline
