#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tallyline {

// The whole file at `path` in one buffer allocated at its size, ready to be moved into
// loadTable: growing a buffer while reading would copy a 20 MB file many times over.
// Nothing when the file cannot be opened or read to its end.
std::optional<std::string> readWholeFile(const std::string& path);

} // namespace tallyline
