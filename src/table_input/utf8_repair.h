#pragma once

#include <string>
#include <string_view>

namespace tallyline {

// Returns the bytes as UTF-8 text with every malformed sequence replaced by U+FFFD (one
// replacement per maximal ill-formed subpart, as web browsers decode). Valid input is
// returned as it is, without a copy.
std::string repairUtf8(std::string bytes);

// repairUtf8 for text that arrives in chunks: the pieces it returns, joined, equal
// repairUtf8 of the joined chunks. A sequence that a chunk's end cuts short is held back
// until the next chunk completes it, so every piece ends on a character boundary.
class Utf8ChunkRepair {
public:
    // The chunk's text up to its last whole character, repaired. Valid input is returned
    // in place; the view lasts until the next call.
    std::string_view repair(std::string_view chunk);

    // Whatever is still held back, repaired: call once after the last chunk.
    std::string_view finish();

    // True when no cut sequence is held back: a chunk of plain ASCII then needs no repair.
    bool holdsNothing() const { return held_.empty(); }

private:
    std::string held_; // the start of a sequence cut short, at most 3 bytes
    std::string joined_; // held bytes and the next chunk
    std::string repaired_;
};

} // namespace tallyline
