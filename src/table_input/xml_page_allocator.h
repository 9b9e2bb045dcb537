#pragma once

#include "table_input/huge_pages.h"

namespace tallyline {

// Makes pugixml take its memory pages from large chunks of address space (with
// transparent huge pages on Linux) instead of one heap block per 32 KiB page. A worksheet
// of 32 MiB becomes a document tree of some 200 MiB; touched 4 KiB at a time, that tree
// costs tens of thousands of page faults, which take longer than the parsing itself.
// Called once before the first part is parsed; safe to call again and from any thread.
void installXmlPageAllocator();

} // namespace tallyline
