// The workbook reader on arbitrary parts. The input is the texts of up to five parts
// separated by NUL bytes: workbook, relationships, shared strings, styles and the first
// worksheet. A first part that starts with "PK" is taken as a whole archive instead.

#include "table_input/file_intake.h"
#include "table_input/table_input_error.h"
#include "test_zip_writer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::array<const char*, 5> partNames = {
    "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml", "xl/styles.xml", "xl/worksheets/sheet1.xml"};

std::string archiveOf(std::string_view input)
{
    tallyline::test_support::TestZip zip;
    for (std::size_t index = 0; index < partNames.size() && !input.empty(); ++index) {
        const std::size_t separator = input.find('\0');
        const std::string_view part = input.substr(0, separator);
        // Alternate stored and deflated entries so both extraction paths run.
        zip.entries.push_back({.name = partNames[index], .contents = std::string(part), .deflated = index % 2 == 1});
        input = separator == std::string_view::npos ? std::string_view() : input.substr(separator + 1);
    }
    return tallyline::test_support::buildZip(zip);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const std::string bytes = input.starts_with("PK") ? std::string(input) : archiveOf(input);
        const tallyline::LoadedTable table = tallyline::loadTable(bytes, "fuzz.xlsx", tallyline::userFileMaxBytes);
        for (const tallyline::TableRow& row : table.rows())
            (void)table.cellsOf(row);
    } catch (const tallyline::TableInputError&) {
    }
    return 0;
}
