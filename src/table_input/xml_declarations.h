#pragma once

#include <string>
#include <string_view>

namespace tallyline {

// Whether the text holds "<!DOCTYPE" or "<!ENTITY" anywhere, in any letter case: the
// declarations a part may not carry, refused before it is parsed.
bool hasDeclarations(std::string_view text);

// hasDeclarations for text that arrives in pieces, including a declaration that a
// piece's end cuts in two.
class DeclarationSearch {
public:
    // Whether the text so far, up to the end of this piece, holds a declaration.
    bool foundIn(std::string_view piece);

private:
    std::string tail_; // the last bytes of the text so far, shorter than a declaration
};

} // namespace tallyline
