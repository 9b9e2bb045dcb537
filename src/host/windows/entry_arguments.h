#pragma once

#include <span>
#include <string>
#include <vector>

namespace tallyline::host {

// The entry arguments for the engine from a split command line: the first element, the
// program's own path, is left out and every other argument becomes UTF-8 (see
// argumentToUtf8 for the limit and for invalid text).
std::vector<std::string> entryArgumentsFrom(std::span<const char16_t* const> commandLine);

} // namespace tallyline::host
