#pragma once

#include <cstddef>

namespace tallyline {

// Makes pugixml take its memory pages from large chunks of address space (with
// transparent huge pages on Linux) instead of one heap block per 32 KiB page. A worksheet
// of 32 MiB becomes a document tree of some 200 MiB; touched 4 KiB at a time, that tree
// costs tens of thousands of page faults, which take longer than the parsing itself.
// Called once before the first part is parsed; safe to call again and from any thread.
void installXmlPageAllocator();

// Asks for huge pages under a large buffer that is about to be filled, for the same
// reason. Only a hint: it changes nothing but the cost of first touching the memory.
void adviseHugePages(void* buffer, std::size_t size);

} // namespace tallyline
