#include "table_input/xml_page_allocator.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tallyline {

namespace {

#if defined(__linux__)

constexpr std::size_t hugePage = 2097152;
constexpr std::size_t firstChunkBytes = 2 * hugePage;
constexpr std::size_t largestChunkBytes = 32 * hugePage;
// Blocks at least this large (long texts pugixml copies) go to malloc: they are rare and
// would waste the rest of a chunk.
constexpr std::size_t largeBlockBytes = 1048576;

struct Chunk;

// Every block starts with the chunk it came from, or null for a malloc block.
struct alignas(std::max_align_t) BlockHeader {
    Chunk* chunk;
};

struct Chunk {
    char* base = nullptr;
    std::size_t size = 0;
    std::size_t used = 0;
    std::size_t liveBlocks = 0;
};

// Chunks are carved in order and given back whole once every block in them is freed;
// pugixml frees a document's pages when the document goes, so chunks do not linger.
class ChunkArena {
public:
    void* allocate(std::size_t size)
    {
        const std::size_t needed = roundUp(sizeof(BlockHeader) + size);
        if (needed >= largeBlockBytes)
            return mallocBlock(size);
        const std::lock_guard lock(mutex_);
        if (!current_ || current_->size - current_->used < needed) {
            retireCurrent();
            current_ = newChunk();
            if (!current_)
                return mallocBlock(size);
        }
        auto* header = reinterpret_cast<BlockHeader*>(current_->base + current_->used);
        header->chunk = current_;
        current_->used += needed;
        ++current_->liveBlocks;
        return header + 1;
    }

    void deallocate(void* pointer)
    {
        if (!pointer)
            return;
        BlockHeader* header = static_cast<BlockHeader*>(pointer) - 1;
        Chunk* chunk = header->chunk;
        if (!chunk) {
            std::free(header);
            return;
        }
        const std::lock_guard lock(mutex_);
        if (--chunk->liveBlocks == 0 && chunk != current_)
            release(chunk);
        if (current_ && current_->liveBlocks == 0) {
            // Nothing lives in the arena: start small again for the next document.
            release(current_);
            current_ = nullptr;
            nextChunkBytes_ = firstChunkBytes;
        }
    }

private:
    static std::size_t roundUp(std::size_t size)
    {
        constexpr std::size_t alignment = alignof(std::max_align_t);
        return (size + alignment - 1) / alignment * alignment;
    }

    static void* mallocBlock(std::size_t size)
    {
        auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
        if (!header)
            return nullptr;
        header->chunk = nullptr;
        return header + 1;
    }

    Chunk* newChunk()
    {
        const std::size_t size = nextChunkBytes_;
        // Over-map by a huge page so the chunk can start on a huge-page boundary.
        void* mapped = mmap(nullptr, size + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return nullptr;
        char* raw = static_cast<char*>(mapped);
        const auto address = reinterpret_cast<std::uintptr_t>(raw);
        char* base = raw + (hugePage - address % hugePage) % hugePage;
        if (base > raw)
            munmap(raw, static_cast<std::size_t>(base - raw));
        const std::size_t tail = static_cast<std::size_t>(raw + size + hugePage - (base + size));
        if (tail > 0)
            munmap(base + size, tail);
        madvise(base, size, MADV_HUGEPAGE); // a hint; without it the chunk still works
        nextChunkBytes_ = size * 2 < largestChunkBytes ? size * 2 : largestChunkBytes;
        return new Chunk {.base = base, .size = size};
    }

    void retireCurrent()
    {
        if (current_ && current_->liveBlocks == 0)
            release(current_);
        current_ = nullptr;
    }

    static void release(Chunk* chunk)
    {
        munmap(chunk->base, chunk->size);
        delete chunk;
    }

    std::mutex mutex_;
    Chunk* current_ = nullptr;
    std::size_t nextChunkBytes_ = firstChunkBytes;
};

ChunkArena& arena()
{
    static ChunkArena* const instance = new ChunkArena(); // lives as long as any document
    return *instance;
}

void* allocatePage(std::size_t size)
{
    return arena().allocate(size);
}

void deallocatePage(void* pointer)
{
    arena().deallocate(pointer);
}

#endif

} // namespace

void installXmlPageAllocator()
{
#if defined(__linux__)
    static std::once_flag installed;
    std::call_once(installed, [] { pugi::set_memory_management_functions(allocatePage, deallocatePage); });
#endif
}

} // namespace tallyline
