#include "table_input/xml_declarations.h"

#include <algorithm>

namespace tallyline {

namespace {

constexpr std::size_t longestDeclarationOpening = 9; // "<!DOCTYPE"

bool startsWithIgnoringCase(std::string_view text, std::size_t offset, std::string_view upperWord)
{
    if (text.size() - offset < upperWord.size())
        return false;
    for (std::size_t i = 0; i < upperWord.size(); ++i) {
        char c = text[offset + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upperWord[i])
            return false;
    }
    return true;
}

} // namespace

// The scan looks for "!", which is rare in a part, rather than for "<", which opens every
// tag.
bool hasDeclarations(std::string_view text)
{
    std::size_t offset = 1;
    while ((offset = text.find('!', offset)) != std::string_view::npos) {
        const bool opensDeclaration = text[offset - 1] == '<';
        ++offset;
        if (opensDeclaration
            && (startsWithIgnoringCase(text, offset, "DOCTYPE") || startsWithIgnoringCase(text, offset, "ENTITY")))
            return true;
    }
    return false;
}

bool DeclarationSearch::foundIn(std::string_view piece)
{
    constexpr std::size_t kept = longestDeclarationOpening - 1;
    // Where the last piece ended, a declaration may start in its tail and end in this one.
    std::string seam = tail_;
    seam.append(piece.substr(0, kept));
    if (hasDeclarations(seam) || hasDeclarations(piece))
        return true;
    // The new tail: the last bytes of the old tail and this piece together.
    if (piece.size() >= kept)
        tail_.assign(piece.substr(piece.size() - kept));
    else
        tail_ = seam.substr(seam.size() - std::min(seam.size(), kept));
    return false;
}

} // namespace tallyline
