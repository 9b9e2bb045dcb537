#include "table_input/huge_pages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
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

void backHeapWithHugePages()
{
#if defined(__GLIBC__)
    constexpr std::size_t heapReserve = 512u << 20;
    // One arena: a second thread would otherwise get one of its own, grown 4 KiB at a
    // time outside this heap.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(heapReserve * 2));
    mallopt(M_TOP_PAD, static_cast<int>(heapReserve));
    void* const before = sbrk(0);
    // Through a volatile pointer, since the compiler may drop a malloc that only free sees.
    void* volatile firstBlock = std::malloc(1 << 20);
    std::free(firstBlock);
    adviseHugePages(before, static_cast<std::size_t>(static_cast<char*>(sbrk(0)) - static_cast<char*>(before)));
#endif
}

} // namespace tallyline
