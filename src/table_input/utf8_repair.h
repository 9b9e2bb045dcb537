#pragma once

#include <string>

namespace tallyline {

// Returns the bytes as UTF-8 text with every malformed sequence replaced by U+FFFD (one
// replacement per maximal ill-formed subpart, as web browsers decode). Valid input is
// returned as it is, without a copy.
std::string repairUtf8(std::string bytes);

} // namespace tallyline
