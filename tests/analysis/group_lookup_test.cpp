/*
 * Tests the byte-word helpers behind OrderedGroups' name lookup. Texts of each length from 0 to
 * 40, filled by a fixed-seed generator, check two things. text_words::tailWord must return the
 * final size % 8 bytes copied into a zeroed 64-bit word, and sameText must reject any one flipped
 * bit or one extra byte. Names differing only in their final byte, and the empty name, must each
 * get their own index in insertion order, and a second round of lookups must add no groups.
 */
#include "analysis/ordered_groups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tallyline {
namespace {

// Texts of every length up to 40 bytes, random bytes of the whole range, so that each
// length takes its own path through the fixed-width loads.
std::vector<std::string> textsOfEveryLength()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::string> texts;
    for (std::size_t size = 0; size <= 40; ++size) {
        std::string text(size, '\0');
        for (char& c : text)
            c = static_cast<char>(byte(random));
        texts.push_back(text);
    }
    return texts;
}

TEST(GroupLookup, TailWordIsTheLastBytesCopiedIntoAZeroedWord)
{
    for (const std::string& text : textsOfEveryLength()) {
        const std::size_t tail = text.size() % 8;
        std::uint64_t expected = 0;
        // For sizes that are multiples of eight the tail is empty and the expected word stays 0.
        std::memcpy(&expected, text.data() + text.size() - tail, tail);
        EXPECT_EQ(text_words::tailWord(text.data(), text.size()), expected) << "size " << text.size();
    }
}

TEST(GroupLookup, SameTextTellsApartTextsThatDifferInAnyOneByte)
{
    for (const std::string& text : textsOfEveryLength()) {
        const std::string copy = text;
        EXPECT_TRUE(sameText(text, copy)) << "size " << text.size();
        for (std::size_t at = 0; at < text.size(); ++at) {
            std::string changed = text;
            changed[at] = static_cast<char>(changed[at] ^ 0x01);
            EXPECT_FALSE(sameText(text, changed)) << "size " << text.size() << ", byte " << at;
        }
        EXPECT_FALSE(sameText(text, text + 'x')) << "size " << text.size();
    }
}

TEST(GroupLookup, NamesThatDifferOnlyAtTheEndAreGroupsOfTheirOwn)
{
    OrderedGroups groups;
    const std::vector<std::string> names{
        "Acme", "Acmf", "Oakridge Clinic", "Oakridge Clinid", "Harbor, Keel & Co", "Harbor, Keel & Cp", "A", "B", ""};
    for (std::size_t round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(groups.indexOf(names[i]), i) << names[i];
    }
    EXPECT_EQ(groups.size(), names.size());
}

} // namespace
} // namespace tallyline
