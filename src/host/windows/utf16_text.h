#pragma once

// Conversion of the UTF-16 texts that Windows hands out into the UTF-8 that the engine
// takes. Written without Windows calls so that the same code is tested natively.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallyline::host {

// The most UTF-16 units read from one command-line argument; Windows' own limit on a
// whole command line.
inline constexpr std::size_t kMaxArgumentUnits = 32767;

// Returns the UTF-8 form of the text, or nullopt when the text is not valid UTF-16
// (a high surrogate without a low one after it, or a low surrogate on its own).
std::optional<std::string> utf8FromUtf16(std::u16string_view text);

// One command-line argument as the engine receives it: at most kMaxArgumentUnits
// units up to the terminating zero are read; text that is not valid UTF-16 becomes
// empty, so a broken argument still keeps its place in the list. A surrogate pair cut
// by the limit leaves an unpaired surrogate and so also becomes empty.
std::string argumentToUtf8(const char16_t* argument);

} // namespace tallyline::host
