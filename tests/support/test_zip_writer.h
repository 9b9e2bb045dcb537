#pragma once

// A small ZIP writer for building test archives, including damaged and hostile ones:
// every field the reader looks at can be overridden.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline::test_support {

struct TestZipEntry {
    std::string name;
    std::string contents;
    bool deflated = false;
    // Written in place of the compressed contents (for damaged or hand-made streams).
    std::optional<std::string> rawData;
    std::uint16_t flags = 0;
    std::optional<std::uint16_t> method; // default: 8 when deflated, else 0
    std::optional<std::uint32_t> declaredSize; // default: the contents' size
    std::optional<std::size_t> sharesDataOf; // index of an earlier entry whose local header this record points to
    std::optional<std::uint32_t> localHeaderOffset; // default: where the entry was written
    std::optional<std::uint32_t> compressedSize; // in the directory; default: the data's size
};

struct TestZip {
    std::vector<TestZipEntry> entries;
    std::string comment;
    std::optional<std::uint16_t> declaredCount; // default: the number of entries
    std::optional<std::uint32_t> directoryOffset;
};

std::string buildZip(const TestZip& zip);

// A raw DEFLATE stream (no zlib header) of the text, at the best compression.
std::string deflateRaw(std::string_view text);

// A raw DEFLATE stream of `size` zero bytes, made in pieces so a test need not hold the
// expanded text.
std::string deflatedZeros(std::size_t size);

void appendU16(std::string& out, std::uint16_t value);
void appendU32(std::string& out, std::uint32_t value);

} // namespace tallyline::test_support
