#pragma once

#include <string>

namespace tallyline {

// Turns the bytes of a delimited text file into UTF-8 text; never fails.
// UTF-16LE with its byte-order mark is decoded unit by unit (unpaired surrogates are
// kept); otherwise the bytes, minus a UTF-8 byte-order mark, are strict UTF-8 or, when
// any sequence is malformed, ISO-8859-1. Valid UTF-8 is returned without a copy.
std::string decodeText(std::string bytes);

} // namespace tallyline
