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

namespace text_words {

inline std::uint64_t load64(const char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

inline std::uint64_t load32(const char* bytes)
{
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// The last `size % 8` bytes of a text of `size` bytes, or all of a shorter one, as a
// little-endian word with zeros above: what copying them into a zeroed word would give,
// but read with loads of fixed width. A copy of a varying length is a call to memcpy,
// which costs more than the rest of hashing a short name.
inline std::uint64_t tailWord(const char* text, std::size_t size)
{
    const std::size_t tail = size % 8;
    if (tail == 0)
        return 0;
    if (size >= 8)
        return load64(text + size - 8) >> ((8 - tail) * 8);
    if (size >= 4)
        return load32(text) | (load32(text + size - 4) << ((size - 4) * 8));
    const auto byteAt = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(text[i])} << (i * 8); };
    return byteAt(0) | byteAt(size / 2) | byteAt(size - 1);
}

} // namespace text_words

// Group names are short, and a run of them is hashed per row: eight bytes at a time,
// inline, is plenty to spread a few thousand keys.
inline std::size_t hashText(std::string_view text)
{
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = text.size() * multiplier;
    std::size_t offset = 0;
    for (; offset + 8 <= text.size(); offset += 8) {
        hash = (hash ^ text_words::load64(text.data() + offset)) * multiplier;
        hash ^= hash >> 29;
    }
    hash = (hash ^ text_words::tailWord(text.data(), text.size())) * multiplier;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

// Whether two texts are the same, inline for those of up to sixteen bytes, which group
// names nearly always are, where a comparison of a varying length calls memcmp.
inline bool sameText(std::string_view a, std::string_view b)
{
    using namespace text_words;
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    if (size > 16)
        return std::memcmp(a.data(), b.data(), size) == 0;
    if (size >= 8)
        return ((load64(a.data()) ^ load64(b.data())) | (load64(a.data() + size - 8) ^ load64(b.data() + size - 8)))
            == 0;
    return size == 0 || tailWord(a.data(), size) == tailWord(b.data(), size);
}

} // namespace tallyline
