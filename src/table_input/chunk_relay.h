#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace tallyline {

// How a produced chunk leaves the stream: more to come, the last one, or a fault, whose
// chunk is dropped.
enum class ChunkEnd : std::uint8_t { more, last, failed };

struct ProducedChunk {
    std::size_t size = 0;
    ChunkEnd end = ChunkEnd::more;
};

// Hands the chunks `produce` writes, each into a buffer of `chunkBytes`, to `consume` in
// order, each valid only during the call; an empty chunk is not handed on. From the
// second chunk on, `produce` runs on a second thread and keeps at most two chunks ahead
// of `consume`, so that a stream of many chunks takes about the time of the slower side
// rather than of both, in a few buffers. A stream of one chunk starts no thread.
//
// False when `produce` reported a fault, once every chunk before it was consumed. What
// `consume` throws stops `produce` at its next chunk and passes on; `produce` itself
// must not throw.
bool relayChunks(std::size_t chunkBytes, const std::function<ProducedChunk(std::span<char>)>& produce,
    const std::function<void(std::string_view)>& consume);

} // namespace tallyline
