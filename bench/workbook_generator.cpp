/*
 * Builds in memory the .xlsx files the benchmarks read: one large timesheet workbook that is the
 * same byte for byte on every run, and a set of small archives in which one or two parts are made
 * as costly to parse as the size limit allows. The timesheet path fills a worksheet string row by
 * row from a seeded Sequence. Each text goes into a StringTable, whose indices the cells carry. It
 * then writes the shared strings and the fixed package parts and zips them through the test zip
 * writer. The hostile set starts from workbookWith's minimal parts and replaces one or two of
 * them, mostly with text grown by filledPart to the part limit.
 */
#include "workbook_generator.h"

#include "test_zip_writer.h"

#include <array>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tallyline::bench {

namespace {

// The part limit the generated parts are measured against, 32 × 1024 × 1024 bytes; both the
// timesheet's sheet budget and every hostile part's size derive from it.
constexpr std::size_t worksheetLimit = 33554432;
constexpr std::size_t margin = 4096; // room for the closing tags
// With the header row this makes 200 000 rows; the timesheet loop stops here whenever the byte
// budget has not stopped it first.
constexpr std::size_t maxDataRows = 199999;
// Well past the part limit, so that a file of as many rows as a workbook may hold is one.
constexpr std::size_t oversizedSheetLimit = 4 * worksheetLimit;

// Shared strings in first-use order, as spreadsheet programs write them.
class StringTable {
public:
    // Returns the index the text got on first use; a repeated text gets the same index and adds
    // nothing, so each index stays the position of its text in texts_.
    std::size_t indexOf(const std::string& text)
    {
        // try_emplace inserts only when the text is new, storing the current count as its index,
        // so the first three distinct texts get 0, 1 and 2.
        const auto [found, added] = index_.try_emplace(text, texts_.size());
        if (added)
            texts_.push_back(text);
        return found->second;
    }

    // Lists each text once in index order, so the number in a cell's <v> picks the entry at that
    // position.
    std::string part() const
    {
        std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                          "\n"
                          R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count=")"
            + std::to_string(texts_.size()) + "\" uniqueCount=\"" + std::to_string(texts_.size()) + "\">";
        for (const std::string& text : texts_)
            xml += "<si><t>" + text + "</t></si>";
        return xml + "</sst>";
    }

private:
    std::vector<std::string> texts_;
    std::unordered_map<std::string, std::size_t> index_;
};

// A single letter only, so column must be below 26; the timesheet uses 0 to 7, A to H.
std::string columnLetter(std::size_t column)
{
    return std::string(1, static_cast<char>('A' + column));
}

// t="s" makes the value an index into the shared strings part; for example, column 1, row 2 and
// index 5 give <c r="B2" t="s"><v>5</v></c>.
void appendStringCell(std::string& row, std::size_t column, std::size_t rowNumber, std::size_t index)
{
    row += "<c r=\"" + columnLetter(column) + std::to_string(rowNumber) + "\" t=\"s\"><v>" + std::to_string(index)
        + "</v></c>";
}

// value is written as the cell's number text; a nonzero style adds s="…", an index into the styles
// part's cellXfs, where 1 is the entry with the date format.
void appendNumberCell(
    std::string& row, std::size_t column, std::size_t rowNumber, std::string_view value, int style = 0)
{
    row += "<c r=\"" + columnLetter(column) + std::to_string(rowNumber) + "\"";
    if (style != 0)
        row += " s=\"" + std::to_string(style) + "\"";
    row += "><v>";
    row += value;
    row += "</v></c>";
}

// A small deterministic generator, so every run writes the same file.
class Sequence {
public:
    // bound must be nonzero. Each call advances a 64-bit linear congruential state and reduces its
    // top 31 bits modulo bound, giving a value from 0 to bound − 1.
    std::uint32_t next(std::uint32_t bound)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>((state_ >> 33) % bound);
    }

private:
    // A fixed seed, so the sequence of values, and with it the file, is the same on every run.
    std::uint64_t state_ = 20240101;
};

} // namespace

namespace {

// Returns the archive together with both large parts' deflated streams, their expanded sizes and
// the row count. The sheet is filled until either maxDataRows rows are in, or the next row would
// pass sheetLimit − margin.
GeneratedWorkbook timesheetWorkbook(std::size_t sheetLimit)
{
    constexpr std::array clients = {"Acme Corp", "Globex", "Initech", "Umbrella Health", "Stark Industries",
        "Wayne Enterprises", "Hooli", "Vandelay Imports", "Soylent", "Tyrell"};
    constexpr std::array projects = {"Website relaunch", "Mobile app", "Data migration", "Quarterly audit",
        "Support retainer", "Brand refresh", "API integration", "Security review"};
    constexpr std::array people = {"Ana Souza", "Ben Carter", "Chloé Martin", "Dmitri Volkov", "Eun-ji Park",
        "Femi Adeyemi", "Grace Liu", "Hugo Weber", "Isla Murphy", "Jonas Berg", "Kavya Rao", "Liam O'Brien"};
    constexpr std::array tasks = {"Call with client about", "Implemented", "Reviewed", "Fixed bug in", "Planning for",
        "Wrote tests for", "Deployed", "Documented"};
    constexpr std::array hours = {"0.25", "0.5", "0.75", "1", "1.5", "2", "2.25", "3", "4", "6.5", "7.75", "8"};
    constexpr std::array rates = {"95", "110", "120", "135", "150"};

    StringTable strings;
    Sequence sequence;
    // The dimension before the rows names the last row, so the rows are written first and
    // the head is put before them at the end; its length is fixed by then.
    const auto headFor = [](std::size_t lastRow) {
        return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
               "\n"
               R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
               R"(<dimension ref="A1:H)"
            + std::to_string(lastRow)
            + R"("/><sheetViews><sheetView workbookViewId="0"/></sheetViews><sheetFormatPr defaultRowHeight="15"/><sheetData>)";
    };
    // This head is written for the largest possible last row only so that its length is known as
    // headBytes; it is swapped for the real one once the rows are counted.
    std::string sheet = headFor(maxDataRows + 1);
    const std::size_t headBytes = sheet.size();
    // Reserving the whole budget up front keeps a sheet of tens of MiB from being reallocated as
    // it grows.
    sheet.reserve(sheetLimit);
    std::string row = R"(<row r="1" spans="1:8">)";
    const std::array headers = {"Date", "Client", "Project", "Person", "Hours", "Billable", "Rate", "Description"};
    for (std::size_t column = 0; column < headers.size(); ++column)
        appendStringCell(row, column, 1, strings.indexOf(headers[column]));
    sheet += row + "</row>";

    std::size_t dataRows = 0;
    // Each pass draws eight values from sequence in a fixed column order; moving, adding or
    // dropping a call changes every later value and so the whole file.
    while (dataRows < maxDataRows) {
        const std::size_t rowNumber = dataRows + 2;
        row = "<row r=\"" + std::to_string(rowNumber) + "\" spans=\"1:8\">";
        // A day number styled as a date: every 320 consecutive rows share one value, so rows 2 to
        // 321 get the same day and rows 322 to 641 the next one.
        appendNumberCell(row, 0, rowNumber, std::to_string(45292 + dataRows / 320), 1);
        appendStringCell(row, 1, rowNumber, strings.indexOf(clients[sequence.next(clients.size())]));
        appendStringCell(row, 2, rowNumber, strings.indexOf(projects[sequence.next(projects.size())]));
        appendStringCell(row, 3, rowNumber, strings.indexOf(people[sequence.next(people.size())]));
        appendNumberCell(row, 4, rowNumber, hours[sequence.next(hours.size())]);
        // About one draw in five gives "No".
        appendStringCell(row, 5, rowNumber, strings.indexOf(sequence.next(5) == 0 ? "No" : "Yes"));
        appendNumberCell(row, 6, rowNumber, rates[sequence.next(rates.size())]);
        // A task phrase plus a number from 1000 to 40999, so most descriptions are distinct and
        // the shared strings part grows with the rows.
        const std::string description = std::string(tasks[sequence.next(tasks.size())]) + " ticket "
            + std::to_string(1000 + sequence.next(40000));
        appendStringCell(row, 7, rowNumber, strings.indexOf(description));
        row += "</row>";
        // The row is built in full before this test, so the sheet never holds a partial row, and
        // the margin keeps room for the closing tags appended after the loop.
        if (sheet.size() + row.size() > sheetLimit - margin)
            break;
        sheet += row;
        ++dataRows;
    }
    // Swaps the placeholder head for one naming the last row actually written, dataRows + 1
    // counting the header.
    sheet.replace(0, headBytes, headFor(dataRows + 1));
    sheet += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
             "footer=\"0.3\"/></worksheet>";

    const std::string stringsPart = strings.part();
    const std::string styles
        = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
          "\n"
          R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd"/></numFmts>)"
          R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts><fills count="1"><fill><patternFill patternType="none"/></fill></fills>)"
          R"(<borders count="1"><border/></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
          R"(<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs></styleSheet>)";
    const std::string workbook
        = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
          "\n"
          R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
          R"(<workbookPr/><sheets><sheet name="Timesheet" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const std::string relationships
        = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
          "\n"
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
          R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
          R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";

    GeneratedWorkbook generated;
    // The deflated streams go into the result as well as into the archive, so the benchmark can
    // measure inflation apart from reading.
    generated.sheetDeflated = test_support::deflateRaw(sheet);
    generated.stringsDeflated = test_support::deflateRaw(stringsPart);
    generated.sheetBytes = sheet.size();
    generated.stringsBytes = stringsPart.size();
    generated.dataRows = dataRows;

    test_support::TestZip zip;
    // Every entry is marked deflated. The worksheet and shared strings parts also pass the streams
    // computed above as rawData, so the archive and the returned fields hold the same bytes; the
    // small parts carry only their contents.
    const auto add = [&](std::string name, const std::string& contents, const std::string* deflated = nullptr) {
        zip.entries.push_back({.name = std::move(name),
            .contents = contents,
            .deflated = true,
            .rawData = deflated ? std::optional<std::string>(*deflated) : std::nullopt});
    };
    // The package parts a spreadsheet program needs to open the file; the reader under
    // test does not read them.
    add("[Content_Types].xml",
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        "\n"
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
        R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
        R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
        R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>)");
    add("_rels/.rels",
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        "\n"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    add("xl/workbook.xml", workbook);
    add("xl/_rels/workbook.xml.rels", relationships);
    add("xl/styles.xml", styles);
    add("xl/sharedStrings.xml", stringsPart, &generated.stringsDeflated);
    add("xl/worksheets/sheet1.xml", sheet, &generated.sheetDeflated);
    generated.bytes = test_support::buildZip(zip);
    return generated;
}

// A workbook of minimal parts but for those in `parts`, by name.
std::string workbookWith(const std::map<std::string, std::string>& parts)
{
    // The default text of each of five parts. Only names in this map become entries, so a key in
    // parts that is missing here is ignored, and entries follow the map's sorted name order.
    const std::map<std::string, std::string> minimal = {
        {"xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets><sheet name="a" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
            R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/styles.xml", "<styleSheet/>"},
        {"xl/sharedStrings.xml", "<sst><si><t>s</t></si></sst>"},
        {"xl/worksheets/sheet1.xml",
            R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>a</t></is></c></row></sheetData></worksheet>)"},
    };
    test_support::TestZip zip;
    for (const auto& [name, contents] : minimal) {
        const auto replaced = parts.find(name);
        zip.entries.push_back(
            {.name = name, .contents = replaced != parts.end() ? replaced->second : contents, .deflated = true});
    }
    return test_support::buildZip(zip);
}

// `piece` repeated between `head` and `tail` until the whole is as large as a part may be.
std::string filledPart(const std::string& head, const std::string& piece, const std::string& tail)
{
    std::string part = head;
    part.reserve(worksheetLimit);
    // Adds whole pieces while the tail still fits, so the result is at most worksheetLimit bytes
    // and short of it by less than one piece; piece must not be empty, or the loop never ends.
    while (part.size() + piece.size() + tail.size() <= worksheetLimit)
        part += piece;
    return part + tail;
}

} // namespace

GeneratedWorkbook generateTimesheetWorkbook()
{
    return timesheetWorkbook(worksheetLimit);
}

std::string generateOversizedTimesheetWorkbook()
{
    // The budget of four part limits is set well past what the row cap fills, so the row count
    // ends the loop and the sheet grows past worksheetLimit; only the archive bytes are returned.
    return timesheetWorkbook(oversizedSheetLimit).bytes;
}

std::vector<HostileWorkbook> generateHostileWorkbooks()
{
    // All but one case replace the worksheet; the name labels each archive in the benchmark's
    // output.
    const std::string sheet = "xl/worksheets/sheet1.xml";
    std::vector<HostileWorkbook> workbooks;
    workbooks.push_back(
        {"empty-elements-sheet", workbookWith({{sheet, filledPart("<worksheet>", "<x/>", "</worksheet>")}})});
    workbooks.push_back({"empty-elements-styles",
        workbookWith({{"xl/styles.xml", filledPart("<styleSheet>", "<x/>", "</styleSheet>")}})});
    // Some 1.6 million cells, each the one shared string of 1 MiB.
    std::string thousandCells;
    // Each cell is 21 bytes, so a row of 1000 cells is 21 011 bytes with its tags, and 1 596 such
    // rows fit the part: 1 596 000 cells, each pointing at index 0, the single 1 MiB string.
    for (int i = 0; i < 1000; ++i)
        thousandCells += R"(<c t="s"><v>0</v></c>)";
    workbooks.push_back({"shared-string-in-every-cell",
        workbookWith(
            {{sheet,
                 filledPart("<worksheet><sheetData>", "<row>" + thousandCells + "</row>", "</sheetData></worksheet>")},
                {"xl/sharedStrings.xml", "<sst><si><t>" + std::string(1048576, 'w') + "</t></si></sst>"}})});
    // Rows nested in rows, each holding every cell below it.
    const std::size_t rowDepth = worksheetLimit / 27;
    // Each level costs 26 bytes (5 for <row>, 15 for its cell, 6 for </row>); dividing the limit
    // by 27 instead leaves about 1.2 MB spare for the enclosing tags.
    std::string nestedRows = "<worksheet><sheetData>";
    nestedRows.reserve(worksheetLimit);
    for (std::size_t i = 0; i < rowDepth; ++i)
        nestedRows += "<row>";
    for (std::size_t i = 0; i < rowDepth; ++i)
        nestedRows += "<c><v>1</v></c>";
    for (std::size_t i = 0; i < rowDepth; ++i)
        nestedRows += "</row>";
    workbooks.push_back({"nested-rows", workbookWith({{sheet, nestedRows + "</sheetData></worksheet>"}})});
    // Elements nested as deep as the part allows.
    const std::size_t depth = (worksheetLimit - 64) / 7;
    std::string deep = "<worksheet>";
    deep.reserve(worksheetLimit);
    for (std::size_t i = 0; i < depth; ++i)
        deep += "<x>";
    for (std::size_t i = 0; i < depth; ++i)
        deep += "</x>";
    workbooks.push_back({"deep-elements", workbookWith({{sheet, deep + "</worksheet>"}})});
    // One attribute value as large as the part, cut by every chunk.
    workbooks.push_back({"one-huge-tag", workbookWith({{sheet, filledPart("<worksheet a=\"", "v", "\"/>")}})});
    return workbooks;
}

} // namespace tallyline::bench
