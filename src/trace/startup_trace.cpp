/*
 * Prints the milliseconds since a monotonic start time that a launcher passes in, tagged with the
 * step's name, but only when the environment variable begins with an integer.
 */
#include "trace/startup_trace.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace tallyline {

void traceStartup(std::string_view step)
{
    const char* const startText = std::getenv("TALLYLINE_STARTUP_TRACE");
    long long startNs = 0;
    if (startText == nullptr
        || std::from_chars(startText, startText + std::strlen(startText), startNs).ec != std::errc())
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, tv_sec 3 and tv_nsec 500000000 give 3500000000 ns; with a start of 1000000000,
    // the line reads 2500.0.
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    std::fprintf(stderr, "startup-trace %.1f %.*s\n", static_cast<double>(nowNs - startNs) / 1e6,
        static_cast<int>(step.size()), step.data());
    std::fflush(stderr);
}

} // namespace tallyline
