#include "table_input/chunk_relay.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace tallyline {

namespace {

// One being consumed, one produced and waiting, one being produced.
constexpr std::size_t bufferCount = 3;

struct FilledBuffer {
    std::size_t buffer = 0;
    ProducedChunk chunk;
};

// The buffers and the hand-over between the producing thread and the consuming one.
class Relay {
public:
    // The first buffer only: most parts are one chunk and need no other.
    explicit Relay(std::size_t chunkBytes)
        : chunkBytes_(chunkBytes)
    {
        buffers_[0] = std::make_unique_for_overwrite<char[]>(chunkBytes);
    }

    std::span<char> buffer(std::size_t index) { return {buffers_[index].get(), chunkBytes_}; }
    std::string_view contents(const FilledBuffer& filled) const
    {
        return {buffers_[filled.buffer].get(), filled.chunk.size};
    }

    // Adds the buffers for the chunks after the first, which stays in buffer 0.
    void addBuffersAfterTheFirst()
    {
        for (std::size_t i = 1; i < bufferCount; ++i) {
            buffers_[i] = std::make_unique_for_overwrite<char[]>(chunkBytes_);
            free_.push_back(i);
        }
    }

    // The producing thread's loop: fills free buffers until the stream ends or the
    // consumer stops it.
    void produceAll(const std::function<ProducedChunk(std::span<char>)>& produce)
    {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopped_ || !free_.empty(); });
                if (stopped_)
                    return;
                index = free_.back();
                free_.pop_back();
            }
            const ProducedChunk chunk = produce(buffer(index));
            {
                const std::lock_guard lock(mutex_);
                filled_.push_back({.buffer = index, .chunk = chunk});
            }
            changed_.notify_all();
            if (chunk.end != ChunkEnd::more)
                return;
        }
    }

    FilledBuffer takeFilled()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !filled_.empty(); });
        const FilledBuffer filled = filled_.front();
        filled_.pop_front();
        return filled;
    }

    void giveBack(std::size_t index)
    {
        {
            const std::lock_guard lock(mutex_);
            free_.push_back(index);
        }
        changed_.notify_all();
    }

    void stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }

private:
    std::size_t chunkBytes_;
    std::array<std::unique_ptr<char[]>, bufferCount> buffers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::size_t> free_;
    std::deque<FilledBuffer> filled_;
    bool stopped_ = false;
};

// Stops the producing thread and waits for it however the consumer leaves, so that
// nothing it uses is gone while it runs.
class ProducerThread {
public:
    ProducerThread(Relay& relay, const std::function<ProducedChunk(std::span<char>)>& produce)
        : relay_(relay)
        , thread_([&relay, &produce] { relay.produceAll(produce); })
    { }
    ~ProducerThread()
    {
        relay_.stop();
        thread_.join();
    }
    ProducerThread(const ProducerThread&) = delete;
    ProducerThread& operator=(const ProducerThread&) = delete;

private:
    Relay& relay_;
    std::thread thread_;
};

// Hands chunks on until the stream ends or fails, `next` giving the chunk after one that
// was consumed.
bool consumeInOrder(const Relay& relay, FilledBuffer current,
    const std::function<FilledBuffer(const FilledBuffer&)>& next, const std::function<void(std::string_view)>& consume)
{
    for (;;) {
        if (current.chunk.end == ChunkEnd::failed)
            return false;
        if (current.chunk.size > 0)
            consume(relay.contents(current));
        if (current.chunk.end == ChunkEnd::last)
            return true;
        current = next(current);
    }
}

} // namespace

bool relayChunks(std::size_t chunkBytes, const std::function<ProducedChunk(std::span<char>)>& produce,
    const std::function<void(std::string_view)>& consume)
{
    Relay relay(chunkBytes);
    const FilledBuffer first{.buffer = 0, .chunk = produce(relay.buffer(0))};
    std::optional<ProducerThread> producer;
    if (first.chunk.end == ChunkEnd::more) {
        relay.addBuffersAfterTheFirst();
        try {
            producer.emplace(relay, produce);
        } catch (const std::system_error&) {
            // No thread to spare: the stream is read all the same, one chunk after another.
        }
    }
    if (!producer) {
        return consumeInOrder(
            relay, first,
            [&](const FilledBuffer& consumed) {
                return FilledBuffer{.buffer = consumed.buffer, .chunk = produce(relay.buffer(consumed.buffer))};
            },
            consume);
    }
    return consumeInOrder(
        relay, first,
        [&](const FilledBuffer& consumed) {
            relay.giveBack(consumed.buffer);
            return relay.takeFilled();
        },
        consume);
}

} // namespace tallyline
