/*
 * Counts the cores the scheduler lets this process use, falling back to the hardware thread count
 * when the affinity is not available.
 */
#include "table_input/usable_cores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace tallyline {

std::size_t usableCores()
{
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        return static_cast<std::size_t>(std::max(CPU_COUNT(&allowed), 1));
#endif
    return std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
}

} // namespace tallyline
