#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallyline {

// Raised by CappedByteSink when a chunk would take it past its cap.
class ExpansionLimitExceeded : public std::runtime_error {
public:
    ExpansionLimitExceeded()
        : std::runtime_error("expanded output passes its cap")
    { }
};

// A growing byte buffer that refuses to pass a fixed size. Each chunk is tested before
// the buffer grows, so a decompressor that writes through it in small chunks is stopped
// within one chunk of the cap, however much the input would still expand.
class CappedByteSink {
public:
    explicit CappedByteSink(std::size_t cap)
        : cap_(cap)
    { }

    // Appends the chunk, or throws ExpansionLimitExceeded when the length would pass the
    // cap; a length exactly at the cap is accepted.
    void append(std::string_view chunk);

    // Sets room aside for the expected length (never more than the cap), so that an
    // honest size costs one allocation instead of a series of doublings.
    void reserve(std::size_t expected);

    std::size_t size() const { return bytes_.size(); }
    std::string take() { return std::move(bytes_); }

private:
    std::size_t cap_;
    std::string bytes_;
};

} // namespace tallyline
