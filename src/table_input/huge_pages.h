#pragma once

#include <cstddef>

namespace tallyline {

// Asks for huge pages under a large buffer that is about to be filled. A 20 MB input is
// touched once, and faulting it in 4 KiB at a time costs tens of thousands of page faults,
// which on virtual machines take longer than reading the data. Only a hint: it changes
// nothing but the cost of first touching the memory, and nothing where huge pages are off.
void adviseHugePages(void* buffer, std::size_t size);

// Reserves the heap in large steps, large enough for the largest input, and marks it for
// huge pages before anything is written to it, for the same reason. Threads that have
// not allocated yet allocate from that heap too, buffers up to 32 MiB stay on it, where
// a growing one can often be extended in place, and the heap keeps what it grew to for
// the next file. Only where the C library is glibc.
void backHeapWithHugePages();

} // namespace tallyline
