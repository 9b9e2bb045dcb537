#pragma once

// What the user asks of the entries themselves, beside the column map and the rates:
// whether to look for the same time billed twice, and the rows to leave out of every
// figure. The default value changes nothing.

#include <cstdint>
#include <vector>

namespace tallyline {

struct EntryChecks {
    bool checkOverlaps = false;
    // Data row numbers as "Entries to fix" writes them, ascending, each once.
    std::vector<std::int64_t> leftOutRows;
    // Rows changed after they were invoiced that the user bills again all the same; the
    // others are held out of the billing until the user decides. Ascending, each once.
    std::vector<std::int64_t> keptInRows;
    bool operator==(const EntryChecks&) const = default;
};

} // namespace tallyline
