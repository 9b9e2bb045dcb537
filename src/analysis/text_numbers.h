#pragma once

#include "analysis/insertion_order_index.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// Texts and the number each was given, the texts kept end to end in one buffer: a file
// may give every row a description of its own, and a map node and a string apiece cost
// more than finding them.
class TextNumbers {
public:
    std::size_t size() const { return numbers_.size(); }

    std::optional<std::uint32_t> find(std::string_view text, std::size_t hash) const
    {
        const auto found = index_.find(hash, [&](std::size_t i) { return sameText(textAt(i), text); });
        if (!found)
            return std::nullopt;
        return numbers_[*found];
    }

    // Adds a text `find` does not know, with the hash it was looked up by.
    void add(std::string_view text, std::size_t hash, std::uint32_t number)
    {
        texts_.append(text);
        ends_.push_back(texts_.size());
        numbers_.push_back(number);
        index_.add(hash);
    }

private:
    std::string_view textAt(std::size_t i) const
    {
        const std::size_t start = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(texts_).substr(start, ends_[i] - start);
    }

    std::string texts_;
    std::vector<std::size_t> ends_;
    std::vector<std::uint32_t> numbers_;
    InsertionOrderIndex index_;
};

} // namespace tallyline
