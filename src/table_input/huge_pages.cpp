#include "table_input/huge_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tallyline {

void adviseHugePages([[maybe_unused]] void* buffer, [[maybe_unused]] std::size_t size)
{
#if defined(__linux__)
    constexpr std::size_t hugePage = 2097152;
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t first = (start + hugePage - 1) / hugePage * hugePage;
    const std::uintptr_t last = (start + size) / hugePage * hugePage;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

} // namespace tallyline
