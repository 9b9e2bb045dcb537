#pragma once

#include "table_input/usable_cores.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace tallyline {

// Rows below this many are read and taken in one thread: a second one would cost more
// to start than it saves.
inline constexpr std::size_t minRowsToReadAhead = 16384;

namespace read_ahead_detail {

// Readings are handed over in batches, so that the two threads meet on the counters
// once per batch rather than once per row; the ring holds a few batches so that neither
// side waits on a short stall of the other.
inline constexpr std::size_t batchRows = 512;
inline constexpr std::size_t ringRows = batchRows * 8;

// Both counters only grow. `published` is twice the readings ready, plus one once the
// reading after them has thrown; `taken` is the rows the taker is done with, or past
// every row once it has stopped.
struct Handover {
    alignas(64) std::atomic<std::size_t> published{0};
    alignas(64) std::atomic<std::size_t> taken{0};
    std::exception_ptr failure; // written before the flag in `published` that tells of it
};

template <typename Reading, typename Read>
void readAll(std::size_t count, std::vector<Reading>& ring, Handover& handover, const Read& read)
{
    for (std::size_t row = 0; row < count;) {
        const std::size_t batchEnd = std::min(row + batchRows, count);
        for (std::size_t taken = handover.taken.load(std::memory_order_acquire); batchEnd - taken > ringRows;
             taken = handover.taken.load(std::memory_order_acquire)) {
            if (taken >= count)
                return; // the taker has stopped
            handover.taken.wait(taken, std::memory_order_acquire);
        }
        try {
            for (; row < batchEnd; ++row)
                ring[row % ringRows] = read(row);
        } catch (...) {
            handover.failure = std::current_exception();
            handover.published.store(row * 2 + 1, std::memory_order_release);
            handover.published.notify_one();
            return;
        }
        handover.published.store(batchEnd * 2, std::memory_order_release);
        handover.published.notify_one();
    }
}

// Lets the reading thread go however the taker leaves, and waits for it, so that
// nothing it uses is gone while it runs.
class ReaderThread {
public:
    template <typename Body>
    ReaderThread(Handover& handover, std::size_t count, Body body)
        : handover_(handover)
        , count_(count)
        , thread_(std::move(body))
    { }
    ~ReaderThread()
    {
        handover_.taken.store(count_ + ringRows, std::memory_order_release);
        handover_.taken.notify_one();
        thread_.join();
    }
    ReaderThread(const ReaderThread&) = delete;
    ReaderThread& operator=(const ReaderThread&) = delete;

private:
    Handover& handover_;
    std::size_t count_;
    std::thread thread_;
};

} // namespace read_ahead_detail

// Calls `take(row, reading)` with `reading = read(row)` for every row from 0 to `count`,
// in order. `read` may depend only on the row and on state of its own, which it owns
// alone: on a large run with a second core to spare it runs on a second thread, up to
// a few thousand rows ahead of `take`, so that the two cost about the time of the
// slower rather than of both. What `read` throws reaches the caller once every row
// before it has been taken, as in one thread; what `take` throws stops the reading.
template <typename Reading, typename Read, typename Take>
void readAheadInOrder(std::size_t count, const Read& read, const Take& take)
{
    using namespace read_ahead_detail;
    const auto inOneThread = [&] {
        for (std::size_t row = 0; row < count; ++row) {
            Reading reading = read(row);
            take(row, reading);
        }
    };
    if (count < minRowsToReadAhead || usableCores() < 2)
        return inOneThread();

    std::vector<Reading> ring(ringRows);
    Handover handover;
    std::optional<ReaderThread> reader;
    try {
        reader.emplace(handover, count, [&] { readAll(count, ring, handover, read); });
    } catch (const std::system_error&) {
        return inOneThread(); // no thread to spare
    }
    for (std::size_t row = 0; row < count;) {
        std::size_t published = handover.published.load(std::memory_order_acquire);
        while (published / 2 == row) {
            if (published % 2 == 1)
                std::rethrow_exception(handover.failure);
            handover.published.wait(published, std::memory_order_acquire);
            published = handover.published.load(std::memory_order_acquire);
        }
        for (const std::size_t ready = published / 2; row < ready; ++row)
            take(row, ring[row % ringRows]);
        handover.taken.store(row, std::memory_order_release);
        handover.taken.notify_one();
    }
}

} // namespace tallyline
