#pragma once

// A text with a count: "{n}" chooses its form. No includes beyond the standard library,
// so the screens' list of texts can hold these too.

#include <string_view>

namespace tallyline {

// `key` is the English for most counts and the text's key in the translation files,
// where it has one text per plural form of the language ("one", "few", "other", ...).
// `englishOne` is the English for a count that English calls one ("1"); empty where the
// English keeps `key` for every count, as the summary and the first findings do.
struct CountedText {
    std::string_view key;
    std::string_view englishOne = {};
};

} // namespace tallyline
