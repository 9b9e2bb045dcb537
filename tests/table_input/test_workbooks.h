#pragma once

// Small workbooks built in memory: the parts a spreadsheet writer would produce, each
// replaceable, so that a test states only what it is about.

#include "table_input/xlsx_sheet_rows.h"
#include "test_zip_writer.h"

#include <optional>
#include <string>
#include <vector>

namespace tallyline::test_support {

struct TestWorkbook {
    // The worksheet's <sheetData> content, wrapped in a worksheet element.
    std::string sheetData;
    std::optional<std::string> sharedStrings; // the sst element's content
    std::optional<std::string> styles; // the whole styles part
    // Whole parts; the defaults name one sheet "Hours" with relationship rId1 to
    // worksheets/sheet1.xml.
    std::optional<std::string> workbook = workbookWithSheets(R"(<sheet name="Hours" sheetId="1" r:id="rId1"/>)");
    std::optional<std::string> relationships = relationshipsTo("worksheets/sheet1.xml");
    std::string sheetPath = "xl/worksheets/sheet1.xml";
    std::optional<std::string> sheetPart; // replaces the wrapped sheetData
    std::vector<TestZipEntry> extraEntries;
    bool deflated = true;

    static std::string workbookWithSheets(const std::string& sheets, const std::string& properties = "");
    static std::string relationshipsTo(const std::string& target, const std::string& id = "rId1");
};

std::string buildWorkbook(const TestWorkbook& workbook);

// A styles part whose cellXfs list these number format ids in order, with these custom
// formats (id, code).
std::string stylesWith(
    const std::vector<int>& cellFormatIds, const std::vector<std::pair<int, std::string>>& customFormats = {});

// A workbook's first sheet read with its ordinary rows taken one way: the rows, or the
// message of the failure, and the visits the walk spent.
struct SheetReading {
    std::vector<std::vector<std::string>> rows;
    std::string failure;
    std::size_t visits = 0;
    bool operator==(const SheetReading&) const = default;
};

SheetReading readFirstSheet(std::string_view bytes, OrdinaryRowPath path);

} // namespace tallyline::test_support
