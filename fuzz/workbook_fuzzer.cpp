// The workbook reader on arbitrary parts. The input is the texts of up to five parts
// separated by NUL bytes: workbook, relationships, shared strings, styles and the first
// worksheet. A first part that starts with "PK" is taken as a whole archive instead.

#include "table_input/file_intake.h"
#include "table_input/table_input_error.h"
#include "table_input/xlsx_sheet_rows.h"
#include "test_zip_writer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::array<const char*, 5> partNames = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels",
    "xl/sharedStrings.xml", "xl/styles.xml", "xl/worksheets/sheet1.xml"};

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

// The rows as text, or the failure's message, and the visits the sheet's walk spent.
struct Reading {
    std::vector<std::vector<std::string>> rows;
    std::string failure;
    std::size_t visits = 0;
    bool operator==(const Reading&) const = default;
};

Reading readWith(const std::string& bytes, tallyline::OrdinaryRowPath path)
{
    const tallyline::SheetRowsProbe probe(path);
    Reading reading;
    try {
        const tallyline::LoadedTable table = tallyline::loadTable(bytes, "fuzz.xlsx", tallyline::userFileMaxBytes);
        for (const tallyline::TableRow& row : table.rows()) {
            std::vector<std::string> cells;
            for (const auto& [key, text] : table.cellsOf(row))
                cells.push_back(key + "=" + text);
            reading.rows.push_back(std::move(cells));
        }
    } catch (const tallyline::TableInputError& error) {
        reading.failure = error.what();
    }
    reading.visits = probe.visitsSpent();
    return reading;
}

} // namespace

// Every input is read with the ordinary rows streamed and again with them kept in the
// excerpt: the two must agree in rows, failures and visits spent.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string bytes = input.starts_with("PK") ? std::string(input) : archiveOf(input);
    if (!(readWith(bytes, tallyline::OrdinaryRowPath::streamed)
            == readWith(bytes, tallyline::OrdinaryRowPath::excerpt)))
        std::abort();
    return 0;
}
