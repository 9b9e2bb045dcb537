/*
 * Tests relayChunks with a scripted producer and a recording consumer. The producer writes each
 * chunk's decimal index into the buffer, and the consumer stores every chunk it receives. relay()
 * runs one stream and reports the chunks consumed, how many were produced, and whether production
 * after the first chunk left the calling thread. The atomic counter `produced` is shared by both
 * sides, so the consumer can measure how far production runs ahead. The tests cover order, skipped
 * empty chunks, faults, look-ahead and an exception thrown by the consumer.
 */
#include "table_input/chunk_relay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tallyline {
namespace {

// Eight bytes holds every index the tests write, up to "999" for the thousand-chunk stream.
constexpr std::size_t chunkBytes = 8;

// A stream of `count` chunks, the i-th holding `i` as text (none when it is in `empty`),
// that fails at chunk `failAt` when given.
struct ScriptedStream {
    std::size_t count = 0;
    std::optional<std::size_t> failAt;
    std::vector<std::size_t> empty;
};

// What the relay did with a stream: the chunks consumed, how many were produced, and
// whether every chunk after the first was produced on another thread.
struct Relayed {
    bool whole = false;
    std::vector<std::string> consumed;
    std::size_t produced = 0;
    bool laterChunksElsewhere = true;
    std::size_t mostAhead = 0; // produced chunks not yet consumed, at most, seen in consume
};

// An exception thrown by consume is caught here and recorded as a final "thrown" entry. throwAt is
// compared with the number of chunks already consumed, so throwAt 0 throws on the very first
// chunk.
Relayed relay(const ScriptedStream& stream, std::optional<std::size_t> throwAt = std::nullopt)
{
    Relayed result;
    std::atomic<std::size_t> produced = 0;
    std::atomic<bool> elsewhere = true;
    const std::thread::id caller = std::this_thread::get_id();
    const auto produce = [&](std::span<char> out) {
        // The chunk number is read from the counter before the increment, so the n-th call
        // produces chunk n.
        const std::size_t index = produced;
        // Chunk 0 may be produced on the caller's thread. Any later chunk produced there clears
        // the flag for good.
        if (index > 0 && std::this_thread::get_id() == caller)
            elsewhere = false;
        const bool isEmpty = std::find(stream.empty.begin(), stream.empty.end(), index) != stream.empty.end();
        const std::string text = isEmpty ? "" : std::to_string(index);
        std::copy(text.begin(), text.end(), out.begin());
        ++produced;
        // A failing chunk still counts as produced and still has its text copied. The cases expect
        // it never to reach consume.
        if (stream.failAt == index)
            return ProducedChunk{.size = text.size(), .end = ChunkEnd::failed};
        return ProducedChunk{.size = text.size(), .end = index + 1 == stream.count ? ChunkEnd::last : ChunkEnd::more};
    };
    const auto consume = [&](std::string_view chunk) {
        if (throwAt == result.consumed.size())
            throw std::runtime_error("the reader gave up");
        // Each chunk's text is its own index, so this counts the chunks produced past it.
        // Consuming "3" while the counter stands at 6 gives 6 - 3 - 1 = 2.
        result.mostAhead = std::max(result.mostAhead, produced - std::stoul(std::string(chunk)) - 1);
        result.consumed.emplace_back(chunk);
    };
    try {
        result.whole = relayChunks(chunkBytes, produce, consume);
    } catch (const std::runtime_error&) {
        result.consumed.emplace_back("thrown");
    }
    result.produced = produced;
    result.laterChunksElsewhere = elsewhere;
    return result;
}

TEST(RelayChunks, HandsOnEveryChunkInOrderUntilTheEndOrTheFault)
{
    using Chunks = std::vector<std::string>;
    const struct {
        const char* name;
        ScriptedStream stream;
        bool whole;
        Chunks consumed;
    } cases[] = {
        {"one chunk", {.count = 1}, true, {"0"}},
        {"one empty chunk", {.count = 1, .empty = {0}}, true, {}},
        {"many chunks", {.count = 12}, true, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {"empty chunks on the way are skipped", {.count = 5, .empty = {1, 4}}, true, {"0", "2", "3"}},
        {"a fault at once", {.count = 5, .failAt = 0}, false, {}},
        {"a fault later drops its own chunk", {.count = 9, .failAt = 6}, false, {"0", "1", "2", "3", "4", "5"}},
        {"a fault in the last chunk", {.count = 3, .failAt = 2}, false, {"0", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Relayed relayed = relay(c.stream);
        EXPECT_EQ(relayed.whole, c.whole);
        EXPECT_EQ(relayed.consumed, c.consumed);
        // Production stops at the failed chunk, so failAt 6 gives 7 produced. Without a fault,
        // every one of count chunks is produced.
        EXPECT_EQ(relayed.produced, c.stream.failAt ? *c.stream.failAt + 1 : c.stream.count);
    }
}

TEST(RelayChunks, ProducesAheadOnAnotherThreadByAFewBuffersAtMost)
{
    const Relayed relayed = relay({.count = 200});
    ASSERT_EQ(relayed.consumed.size(), 200U);
    EXPECT_TRUE(relayed.laterChunksElsewhere);
    // The chunk being consumed, one waiting and one being produced.
    EXPECT_LE(relayed.mostAhead, 2U);
}

TEST(RelayChunks, WhatTheReaderThrowsStopsTheProducerAndPassesOn)
{
    for (const std::size_t throwAt : {0U, 1U, 50U}) {
        SCOPED_TRACE(throwAt);
        const Relayed relayed = relay({.count = 1000}, throwAt);
        ASSERT_EQ(relayed.consumed.size(), throwAt + 1);
        EXPECT_EQ(relayed.consumed.back(), "thrown");
        // With no empty chunks, the chunk that threw is index throwAt. At most two chunks beyond
        // it may have been produced: indices up to throwAt + 2, making throwAt + 3 in all.
        EXPECT_LE(relayed.produced, throwAt + 3);
    }
}

} // namespace
} // namespace tallyline
