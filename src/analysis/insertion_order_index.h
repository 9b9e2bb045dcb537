#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace tallyline {

// Finds entries of an insertion-ordered list by hash: open addressing with linear
// probing over a power-of-two table, which keeps a lookup to one or two cache lines
// where a node-based map would chase pointers.
class InsertionOrderIndex {
public:
    template <typename Matches>
    std::optional<std::size_t> find(std::size_t hash, const Matches& matches) const
    {
        if (slots_.empty())
            return std::nullopt;
        for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
            const std::uint32_t entry = slots_[slot];
            if (entry == 0)
                return std::nullopt;
            if (hashes_[entry - 1] == hash && matches(entry - 1))
                return entry - 1;
        }
    }

    // Adds the next entry of the list, whose index is the number of entries so far.
    void add(std::size_t hash)
    {
        hashes_.push_back(hash);
        if (hashes_.size() * 2 > slots_.size())
            rebuild(std::max<std::size_t>(64, slots_.size() * 2));
        else
            place(hashes_.size() - 1);
    }

private:
    void place(std::size_t index)
    {
        std::size_t slot = hashes_[index] & mask_;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask_;
        slots_[slot] = static_cast<std::uint32_t>(index + 1);
    }
    void rebuild(std::size_t slotCount)
    {
        slots_.assign(slotCount, 0);
        mask_ = slotCount - 1;
        for (std::size_t index = 0; index < hashes_.size(); ++index)
            place(index);
    }

    std::vector<std::uint32_t> slots_; // 0 is empty, otherwise the entry's index + 1
    std::vector<std::size_t> hashes_;
    std::size_t mask_ = 0;
};

// Group names are short, and a run of them is hashed per row: eight bytes at a time,
// inline, is plenty to spread a few thousand keys.
inline std::size_t hashText(std::string_view text)
{
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = text.size() * multiplier;
    std::size_t offset = 0;
    for (; offset + 8 <= text.size(); offset += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, text.data() + offset, 8);
        hash = (hash ^ chunk) * multiplier;
        hash ^= hash >> 29;
    }
    std::uint64_t tail = 0;
    if (offset < text.size())
        std::memcpy(&tail, text.data() + offset, text.size() - offset);
    hash = (hash ^ tail) * multiplier;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

} // namespace tallyline
