/*
 * Tests opening a ZIP archive and extracting its entries. The archives are built in memory by
 * buildZip from TestZip descriptions, whose fields can misstate counts, offsets, sizes, flags and
 * methods. openArchive reads the central directory and refuses damaged or oversized archives with
 * fixed messages. readEntry and requireEntry then extract entries by normalised name, counting the
 * inflated bytes against a 32 MiB limit per entry and a 64 MiB limit in total. Each test checks
 * the exact message of the TableInputError, and values exactly at a limit must pass.
 */
#include "table_input/part_path.h"
#include "table_input/table_input_error.h"
#include "table_input/zip_archive.h"
#include "test_zip_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tallyline {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;
using namespace tallyline::test_support;

constexpr std::uint32_t MiB = 1048576;

// Zeros compress a thousandfold, so one stream serves every bomb below.
const std::string& deflatedMiB(std::size_t mebibytes)
{
    // Keyed by size in MiB and static, so each of the 30, 32 and 40 MiB streams is deflated once
    // for all tests.
    static std::map<std::size_t, std::string> cache;
    auto& stream = cache[mebibytes];
    // operator[] inserts an empty string for a new size, so an empty stream means it has not been
    // built yet.
    if (stream.empty())
        stream = deflatedZeros(mebibytes * MiB);
    return stream;
}

TestZipEntry deflatedZeroEntry(std::string name, std::size_t mebibytes, std::uint32_t declared = 1024)
{
    // Method 8 is deflate. The small declared size lets the directory checks pass, so the real
    // size is only found while inflating.
    return {.name = std::move(name), .rawData = deflatedMiB(mebibytes), .method = 8, .declaredSize = declared};
}

// The cases show leading and repeated slashes and "." dropped, and ".." removing the segment
// before it without ever going above the root. Backslashes and "..." are kept as ordinary
// characters, and "///" becomes empty.
TEST(NormalizePartPath, FollowsSegments)
{
    const struct {
        const char* path;
        const char* want;
    } cases[] = {
        {"xl/workbook.xml", "xl/workbook.xml"},
        {"/xl//worksheets/./sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/../../docProps/app.xml", "docProps/app.xml"},
        {"../xl/worksheets/sheet3.xml", "xl/worksheets/sheet3.xml"},
        {"///", ""},
        {"xl\\worksheets\\sheet1.xml", "xl\\worksheets\\sheet1.xml"},
        {"xl/worksheets/..", "xl"},
        {"a/.../b", "a/.../b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizePartPath(c.path), c.want) << c.path;
}

TEST(OpenArchive, RefusesBrokenArchivesWithTheirMessages)
{
    const std::string valid = buildZip({.entries = {{.name = "a.xml", .contents = "<a/>"}}});
    // An end record with an empty comment is 22 bytes long and is the last thing in the archive.
    const std::size_t endRecord = valid.size() - 22;

    std::string nameRunsPast = valid;
    // Offsets 28 and 29 of a central-directory record hold its little-endian name length. Setting
    // both to 0xFF declares 65535 name bytes, far past the end of the directory.
    nameRunsPast[endRecord - 4 - 46 + 28] = '\xFF'; // name length of the only record
    nameRunsPast[endRecord - 4 - 46 + 29] = '\xFF';

    // An archive without entries is only its end record; its comment, at offset 22, holds
    // a directory signature and too few bytes for the record after it.
    const std::string fixedPartCut
        = buildZip({.comment = std::string("PK\x01\x02", 4) + "0123456789", .declaredCount = 1, .directoryOffset = 22});

    // 4097 entries is one more than the 4096 that the limit test accepts.
    TestZip many;
    for (int i = 0; i < 4097; ++i)
        many.entries.push_back({.name = "e" + std::to_string(i)});

    // For the search-window case, appending 65536 bytes puts the end record further from the end
    // than the 65535-byte comment accepted below allows.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"shorter than an end record", "PK\x05\x06", "This XLSX file is not a valid ZIP-based workbook."},
        {"no end record", std::string(100, 'x'), "This XLSX file is not a valid ZIP-based workbook."},
        {"end record beyond the search window", valid + std::string(65536, '\0'),
            "This XLSX file is not a valid ZIP-based workbook."},
        {"compound document (encrypted by the spreadsheet)",
            std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'),
            "This XLSX file is not a valid ZIP-based workbook."},
        {"4097 entries counted", buildZip({.declaredCount = 4097}),
            "This XLSX workbook contains too many archive entries."},
        {"4097 entries present", buildZip(many), "This XLSX workbook contains too many archive entries."},
        {"directory offset at a local header",
            buildZip({.entries = {{.name = "a"}}, .directoryOffset = 0}).replace(0, 4, "PK\x03\x05"),
            "The XLSX archive directory is damaged."},
        {"more records counted than present", buildZip({.entries = {{.name = "a"}}, .declaredCount = 2}),
            "The XLSX archive directory is damaged."},
        {"entry declares 32 MiB and one byte", buildZip({.entries = {{.name = "a", .declaredSize = 32 * MiB + 1}}}),
            "An XLSX archive entry expands beyond the safe limit."},
        {"declared sizes pass 64 MiB",
            buildZip({.entries = {{.name = "a", .declaredSize = 32 * MiB}, {.name = "b", .declaredSize = 32 * MiB},
                          {.name = "c", .declaredSize = 1}}}),
            "This XLSX workbook expands beyond the safe limit."},
        {"name runs past the end", nameRunsPast, "The XLSX archive directory is truncated."},
        {"directory offset past the end", buildZip({.entries = {{.name = "a"}}, .directoryOffset = 0xFFFFFFF0}),
            "The XLSX archive is truncated."},
        {"record's fixed part cut off", fixedPartCut, "The XLSX archive is truncated."},
    };
    // Each case must throw a TableInputError from openArchive with exactly the listed message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT([&] { openArchive(c.bytes); }, ThrowsMessage<TableInputError>(StrEq(c.message)));
    }
}

TEST(OpenArchive, AcceptsValuesAtTheLimits)
{
    TestZip many;
    for (int i = 0; i < 4096; ++i)
        many.entries.push_back({.name = "e" + std::to_string(i), .contents = std::to_string(i)});
    const std::string manyBytes = buildZip(many);
    ZipArchive manyArchive = openArchive(manyBytes);
    EXPECT_EQ(manyArchive.entries().size(), 4096U);
    // Reading the last entry reaches the record at the far end of a 4096-record directory.
    EXPECT_EQ(manyArchive.readEntry("e4095"), "4095");

    const std::string atSizeLimits
        = buildZip({.entries = {{.name = "a", .declaredSize = 32 * MiB}, {.name = "b", .declaredSize = 32 * MiB}}});
    EXPECT_EQ(openArchive(atSizeLimits).entries().size(), 2U);

    const std::string longComment
        = buildZip({.entries = {{.name = "a", .contents = "x"}}, .comment = std::string(65535, 'c')});
    EXPECT_EQ(openArchive(longComment).readEntry("a"), "x");
}

TEST(OpenArchive, KeysEntriesByNormalisedNameLaterRecordWinning)
{
    const std::string bytes = buildZip({.entries = {
                                            {.name = "xl/workbook.xml", .contents = "first"},
                                            {.name = "/xl/./workbook.xml", .contents = "second", .deflated = true},
                                            {.name = std::string("bad\xFF.xml"), .contents = "repaired"},
                                        }});
    ZipArchive archive = openArchive(bytes);
    // Two records normalise to "xl/workbook.xml", so three records give two entries, and the later
    // record's contents are kept.
    EXPECT_EQ(archive.entries().size(), 2U);
    EXPECT_EQ(archive.readEntry("xl/workbook.xml"), "second");
    // The invalid byte 0xFF in the name is replaced by U+FFFD, encoded as EF BF BD.
    EXPECT_EQ(archive.readEntry("bad\xEF\xBF\xBD.xml"), "repaired");
    // Lookup is case-sensitive, so a name that differs only in case is not found.
    EXPECT_EQ(archive.readEntry("XL/workbook.xml"), std::nullopt);
    // Only bytes actually extracted are counted: 6 + 8 = 14. The failed lookup adds nothing.
    EXPECT_EQ(archive.extractedTotal(), std::string("second").size() + std::string("repaired").size());
}

TEST(ReadEntry, RefusesEntriesThatCannotBeExtracted)
{
    const std::string deflated = deflateRaw(std::string(5000, 'a') + "end");
    // Long enough to be inflated in many chunks, on a second thread, before the cut.
    std::string numbers;
    // The loop stops once the text reaches 2 MiB. Distinct numbers keep the deflated stream large
    // enough that a cut at three quarters falls late in it.
    for (int i = 0; numbers.size() < 2 * MiB; ++i)
        numbers += std::to_string(i * 7919) + '\n';
    const std::string deflatedNumbers = deflateRaw(numbers);
    const std::string bytes
        = buildZip({.entries = {
                        {.name = "plain", .contents = "plain text"},
                        {.name = "locked", .contents = "secret", .flags = 1},
                        {.name = "misplaced", .contents = "x", .localHeaderOffset = 1},
                        {.name = "far away", .contents = "x", .localHeaderOffset = 0xFFFFFF00},
                        {.name = "overlong", .contents = "x", .compressedSize = 0x7FFFFFFF},
                        {.name = "bzip2", .contents = "x", .method = 12},
                        {.name = "garbage", .rawData = std::string("\xFF\xFF\xFF\xFF", 4), .method = 8},
                        {.name = "cut short", .rawData = deflated.substr(0, deflated.size() / 2), .method = 8},
                        {.name = "no stream", .rawData = "", .method = 8},
                        {.name = "cut short late",
                            .rawData = deflatedNumbers.substr(0, deflatedNumbers.size() * 3 / 4),
                            .method = 8},
                    }});
    // Opening succeeds, because every fault here is only found when an entry is extracted.
    ZipArchive archive = openArchive(bytes);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"locked", "Password-protected XLSX files are not supported."},
        {"misplaced", "The XLSX archive contains a damaged file entry."},
        {"far away", "The XLSX archive is truncated."},
        {"overlong", "The XLSX archive entry is truncated."},
        {"bzip2", "This XLSX file uses an unsupported ZIP compression method."},
        {"garbage", "The XLSX file contains a damaged part."},
        {"cut short", "The XLSX file contains a damaged part."},
        {"no stream", "The XLSX file contains a damaged part."},
        {"cut short late", "The XLSX file contains a damaged part."},
        {"missing", "The XLSX file is missing missing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT([&] { archive.requireEntry(c.name); }, ThrowsMessage<TableInputError>(StrEq(c.message)));
    }
    // A failed extraction leaves the archive usable.
    EXPECT_EQ(archive.requireEntry("plain"), "plain text");
    // readEntry returns nullopt for an absent name, where requireEntry throws.
    EXPECT_EQ(archive.readEntry("missing"), std::nullopt);
}

TEST(ReadEntry, StopsAnEntryThatExpandsPast32MiB)
{
    // Both entries declare 1024 bytes. "exact" inflates to exactly 32 MiB and passes, while "bomb"
    // inflates to 40 MiB and is stopped while inflating, whatever its declared size says.
    const std::string bytes = buildZip({.entries = {deflatedZeroEntry("exact", 32), deflatedZeroEntry("bomb", 40)}});
    ZipArchive archive = openArchive(bytes);
    EXPECT_EQ(archive.requireEntry("exact").size(), 32 * MiB);
    EXPECT_THAT([&] { archive.requireEntry("bomb"); },
        ThrowsMessage<TableInputError>(StrEq("An XLSX archive entry expands beyond the safe limit.")));
}

TEST(ReadEntry, StopsWhenExtractedEntriesTogetherPass64MiB)
{
    // Small declared sizes pass the directory; the total is caught at extraction, both
    // for separate streams and for records that all point to one stream.
    const struct {
        const char* name;
        TestZip zip;
    } cases[] = {
        {"separate streams",
            {.entries = {deflatedZeroEntry("a", 30), deflatedZeroEntry("b", 30), deflatedZeroEntry("c", 30)}}},
        {"records sharing one stream",
            {.entries
                = {deflatedZeroEntry("a", 30), {.name = "b", .method = 8, .declaredSize = 1024, .sharesDataOf = 0},
                    {.name = "c", .method = 8, .declaredSize = 1024, .sharesDataOf = 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = buildZip(c.zip);
        ZipArchive archive = openArchive(bytes);
        EXPECT_EQ(archive.requireEntry("a").size(), 30 * MiB);
        EXPECT_EQ(archive.requireEntry("b").size(), 30 * MiB);
        // 30 + 30 = 60 MiB passes, but a third 30 MiB would bring the total to 90 MiB, over the 64
        // MiB limit.
        EXPECT_THAT([&] { archive.requireEntry("c"); },
            ThrowsMessage<TableInputError>(StrEq("This XLSX file is too large to open safely.")));
    }

    // Two entries of exactly 32 MiB bring the total to exactly 64 MiB (67108864 bytes), which is
    // still allowed.
    const std::string exact = buildZip({.entries = {deflatedZeroEntry("a", 32), deflatedZeroEntry("b", 32)}});
    ZipArchive archive = openArchive(exact);
    archive.requireEntry("a");
    archive.requireEntry("b");
    EXPECT_EQ(archive.extractedTotal(), 64 * MiB);
}

} // namespace
} // namespace tallyline
