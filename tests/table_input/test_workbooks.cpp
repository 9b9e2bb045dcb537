/*
 * Builds XLSX archives for tests and reads them back. buildWorkbook turns a TestWorkbook into ZIP
 * entries through buildZip. It always adds the content-types part, then whichever optional parts
 * are set, then the sheet at sheetPath, then any extra entries as given. stylesWith writes a
 * styles part from cell format ids and custom formats. readFirstSheet runs readWorkbook under a
 * SheetRowsProbe and returns the rows, any error message and the visits the probe counted.
 */
#include "test_workbooks.h"

#include "table_input/table_input_error.h"
#include "table_input/xlsx_workbook.h"

namespace tallyline::test_support {

namespace {

constexpr const char* mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* relationshipNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Only the double quote, ampersand and less-than sign are replaced. Every other character passes
// through unchanged.
std::string escapeAttribute(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '"')
            out += "&quot;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out.push_back(c);
    }
    return out;
}

} // namespace

std::string TestWorkbook::workbookWithSheets(const std::string& sheets, const std::string& properties)
{
    // Properties are placed inside the workbook element before the sheets list.
    return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + "\n<workbook xmlns=\""
        + mainNamespace + "\" xmlns:r=\"" + relationshipNamespace + "\">" + properties + "<sheets>" + sheets
        + "</sheets></workbook>";
}

std::string TestWorkbook::relationshipsTo(const std::string& target, const std::string& id)
{
    // A styles relationship with id rId9 is listed before the worksheet relationship. So the
    // worksheet target is neither the only nor the first relationship.
    return R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
           R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
           "<Relationship Id=\""
        + id + R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target=")"
        + escapeAttribute(target) + "\"/></Relationships>";
}

std::string buildWorkbook(const TestWorkbook& workbook)
{
    TestZip zip;
    // Every part is stored or deflated together, as workbook.deflated says.
    const auto add = [&](std::string name, std::string contents) {
        zip.entries.push_back(
            {.name = std::move(name), .contents = std::move(contents), .deflated = workbook.deflated});
    };
    add("[Content_Types].xml",
        R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)");
    if (workbook.workbook)
        add("xl/workbook.xml", *workbook.workbook);
    if (workbook.relationships)
        add("xl/_rels/workbook.xml.rels", *workbook.relationships);
    if (workbook.sharedStrings)
        add("xl/sharedStrings.xml",
            std::string("<sst xmlns=\"") + mainNamespace + "\">" + *workbook.sharedStrings + "</sst>");
    if (workbook.styles)
        add("xl/styles.xml", *workbook.styles);
    // The sheet is added even when the workbook part is absent. sheetPart replaces the whole
    // worksheet; otherwise sheetData is wrapped in worksheet and sheetData elements.
    add(workbook.sheetPath,
        workbook.sheetPart ? *workbook.sheetPart
                           : std::string("<worksheet xmlns=\"") + mainNamespace + "\"><sheetData>" + workbook.sheetData
                + "</sheetData></worksheet>");
    // Extra entries keep their own fields unchanged and come after every generated part.
    for (const TestZipEntry& entry : workbook.extraEntries)
        zip.entries.push_back(entry);
    return buildZip(zip);
}

std::string stylesWith(
    const std::vector<int>& cellFormatIds, const std::vector<std::pair<int, std::string>>& customFormats)
{
    std::string part = std::string("<styleSheet xmlns=\"") + mainNamespace + "\">";
    if (!customFormats.empty()) {
        part += "<numFmts count=\"" + std::to_string(customFormats.size()) + "\">";
        for (const auto& [id, code] : customFormats)
            part += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + escapeAttribute(code) + "\"/>";
        part += "</numFmts>";
    }
    // A cellStyleXfs list comes first in real files; its xf elements must not count.
    part += R"(<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs><cellXfs count=")"
        + std::to_string(cellFormatIds.size()) + "\">";
    // The n-th xf here stands at index n of cellXfs and carries the n-th id given.
    for (const int id : cellFormatIds)
        part += "<xf numFmtId=\"" + std::to_string(id) + "\" fontId=\"0\" applyNumberFormat=\"1\"/>";
    return part + "</cellXfs></styleSheet>";
}

SheetReading readFirstSheet(std::string_view bytes, OrdinaryRowPath path)
{
    // The probe is live for the whole read, and its visit count is taken once the read ends,
    // whether it succeeded or failed.
    const SheetRowsProbe probe(path);
    SheetReading reading;
    try {
        const Workbook workbook = readWorkbook(bytes);
        // Rows are copied only after readWorkbook returns. On a TableInputError, rows stay empty
        // and only the message is kept.
        for (std::size_t row = 0; row < workbook.rows.rowCount(); ++row)
            reading.rows.push_back(workbook.rows.rowTexts(row));
    } catch (const TableInputError& error) {
        reading.failure = error.what();
    }
    reading.visits = probe.visitsSpent();
    return reading;
}

} // namespace tallyline::test_support
