/*
 * Tests the XLSX workbook reader on packages built in memory by buildWorkbook from a TestWorkbook,
 * whose defaults give a valid one-sheet workbook that each case changes only where it matters.
 * Most tests go through readRows, which reads the first sheet twice, ordinary rows streamed and
 * kept in the excerpt, expects both readings to agree, and turns a failure back into a
 * TableInputError so fault tests can match its message. Tests that need the sheet name call
 * readWorkbook directly and collect rows with rowsOf.
 */
#include "table_input/table_input_error.h"
#include "table_input/xlsx_workbook.h"
#include "test_workbooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tallyline {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using namespace tallyline::test_support;
using Rows = std::vector<std::vector<std::string>>;

// Collects every row's texts by index, for tests that call readWorkbook themselves and so skip the
// two-way comparison in readRows.
Rows rowsOf(const Workbook& workbook)
{
    Rows rows;
    for (std::size_t row = 0; row < workbook.rows.rowCount(); ++row)
        rows.push_back(workbook.rows.rowTexts(row));
    return rows;
}

// Every sheet is read both ways, the ordinary rows streamed and kept in the excerpt,
// which must agree in rows, in failures and in the visits spent.
Rows readRows(const TestWorkbook& workbook)
{
    const std::string bytes = buildWorkbook(workbook);
    const SheetReading streamed = readFirstSheet(bytes, OrdinaryRowPath::streamed);
    // A mismatch between the two paths is reported but does not stop the test; the streamed
    // reading alone decides what is returned or thrown.
    EXPECT_EQ(readFirstSheet(bytes, OrdinaryRowPath::excerpt), streamed);
    // Rethrowing with the same message lets fault tests use one matcher whether they go through
    // readRows or readWorkbook.
    if (!streamed.failure.empty())
        throw TableInputError(streamed.failure);
    return streamed.rows;
}

// Builds a row that is empty up to the given column: cellAt(16383, "edge") is 16384 cells with the
// text in the last one, where a cell at XFD lands.
std::vector<std::string> cellAt(std::size_t column, std::string text)
{
    std::vector<std::string> row(column + 1);
    row[column] = std::move(text);
    return row;
}

std::string repeat(std::string_view piece, std::size_t times)
{
    std::string out;
    // Reserving once keeps large repeats, such as 200000 opening tags, from growing the string
    // step by step.
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A row nested in another is read both as part of the outer row and as a row of its own, and rows
// keep document order whatever their r numbers say; value text joins plain text and CDATA around
// elements and comments.
TEST(ReadSheetRows, ReadsEachKindOfCell)
{
    // A shared string index may carry spaces, but one that is negative, unreadable, too large,
    // absent or past the two strings gives an empty cell; only a boolean of 1 is TRUE; error cells
    // are empty; type S is not s. A cell without a usable reference goes one column past the
    // previous one, so D7, then none, then 9 fill D, E and F. Blank rows are dropped, including a
    // row of spacing and one whose only cell, XFE3, is one column past XFD and not kept.
    const struct {
        const char* name;
        std::string sheetData;
        Rows want;
    } cases[] = {
        {"shared strings", R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v> 1 </v></c></row>)",
            {{"Client", "Project"}}},
        {"shared string index out of range or unreadable",
            R"(<row><c t="s"><v>2</v></c><c t="s"><v>-1</v></c><c t="s"><v>x</v></c><c t="s"><v>99999999999999999999999</v></c><c t="s"/><c><v>ok</v></c></row>)",
            {{"", "", "", "", "", "ok"}}},
        {"numbers and inline strings",
            R"(<row><c><v>6.5</v></c><c t="n"><v>7</v></c><c t="inlineStr"><is><r><t>in</t></r><r><t>line</t></r></is></c><c t="str"><v>formula text</v></c></row>)",
            {{"6.5", "7", "inline", "formula text"}}},
        {"booleans and errors",
            R"(<row><c t="b"><v>1</v></c><c t="b"><v>0</v></c><c t="b"/><c t="b"><v>true</v></c><c t="e"><v>#DIV/0!</v></c><c><v>x</v></c></row>)",
            {{"TRUE", "FALSE", "FALSE", "FALSE", "", "x"}}},
        {"type compared case-sensitively", R"(<row><c t="S"><v>0</v></c></row>)", {{"0"}}},
        {"cells placed by reference", R"(<row><c r="B1"><v>b</v></c><c r="D1"><v>d</v></c></row>)",
            {{"", "b", "", "d"}}},
        {"cells without references fill in order", R"(<row><c><v>a</v></c><c><v>b</v></c><c><v>c</v></c></row>)",
            {{"a", "b", "c"}}},
        {"a cell without reference continues after the previous one",
            R"(<row><c r="D7"><v>d</v></c><c><v>e</v></c><c r="9"><v>f</v></c></row>)", {{"", "", "", "d", "e", "f"}}},
        {"a later cell in a column replaces an earlier one",
            R"(<row><c r="B1"><v>first</v></c><c r="A1"><v>a</v></c><c r="B1"><v>second</v></c></row>)",
            {{"a", "second"}}},
        {"formulas and other elements in a cell passed over, a value inside them read",
            R"(<row><c><f>SUM(B1)</f><v>3</v></c><c><extLst><x/></extLst><v>4</v></c><c><x><v>9</v></x></c></row>)",
            {{"3", "4", "9"}}},
        {"an element inside a value leaves its texts joined", R"(<row><c><v>1</v></c><c><v>2<x/>3</v></c></row>)",
            {{"1", "23"}}},
        {"a row nested after ordinary cells", R"(<row><c><v>a</v></c><row><c><v>b</v></c></row></row>)",
            {{"a", "b"}, {"b"}}},
        {"rows in document order, their numbers ignored",
            R"(<row r="5"><c><v>five</v></c></row><row r="2"><c><v>two</v></c></row>)", {{"five"}, {"two"}}},
        {"blank rows dropped",
            R"(<row><c><v>a</v></c></row><row/><row><c><v> </v></c><c t="inlineStr"><is><t>)"
            "\xC2\xA0"
            R"(</t></is></c></row><row><c r="XFE3"><v>far</v></c></row><row><c r="XFD4"><v>edge</v></c></row>)",
            {{"a"}, cellAt(16383, "edge")}},
        {"untrimmed cell text", R"(<row><c t="inlineStr"><is><t xml:space="preserve">  padded </t></is></c></row>)",
            {{"  padded "}}},
        {"namespace prefixes play no part", R"(<x:row xmlns:x="urn:x"><x:c r="A1" t="s"><x:v>0</x:v></x:c></x:row>)",
            {{"Client"}}},
        {"value text from text and CDATA, comments skipped", R"(<row><c><v>1<!-- c --><![CDATA[2]]>3</v></c></row>)",
            {{"123"}}},
        {"character references decoded",
            R"(<row><c t="inlineStr"><is><t>a&amp;b &#x41;&#66; &lt;&gt;&quot;&apos;</t></is></c></row>)",
            {{"a&b AB <>\"'"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sees the same shared strings part, with Client at index 0 and Project at
        // index 1.
        EXPECT_EQ(
            readRows({.sheetData = c.sheetData, .sharedStrings = "<si><t>Client</t></si><si><t>Project</t></si>"}),
            c.want);
    }
}

TEST(ReadSharedStrings, JoinsEveryTextOfAnItem)
{
    const char* sheet
        = R"(<row><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="s"><v>2</v></c><c t="s"><v>3</v></c></row>)";
    // Runs are joined with their formatting dropped, phonetic text is appended to the item it sits
    // in, and a byte that is not valid UTF-8 is replaced instead of failing the part.
    const std::string strings = R"(<si><r><rPr><b/></rPr><t>Cli</t></r><r><t>ent</t></r></si>)"
                                R"(<si><r><t>a</t></r><r><t xml:space="preserve"> </t></r><r><t>b</t></r></si>)"
                                R"(<si><t>Kanji</t><rPh sb="0" eb="1"><t>kana</t></rPh></si>)"
                                "<si><t>bad \xFF byte</t></si>";
    EXPECT_THAT(readRows({.sheetData = sheet, .sharedStrings = strings}),
        ElementsAre(ElementsAre("Client", "a b", "Kanjikana", "bad \xEF\xBF\xBD byte")));
    // Without a shared strings part, a shared string cell is empty.
    EXPECT_THAT(readRows({.sheetData = R"(<row><c t="s"><v>0</v></c><c><v>1</v></c></row>)"}),
        ElementsAre(ElementsAre("", "1")));
}

TEST(ReadDateStyles, ConvertsNumbersUnderDateAndTimeFormats)
{
    // Cell format positions: 0 General, 1 date (14), 2 h:mm (20), 3 custom date,
    // 4 custom elapsed, 5 quoted literal, 6 escaped d, 7 bracketed colour, 8 locale date,
    // 9 built-in elapsed (46), 10 custom time of day.
    const std::string styles = stylesWith({0, 14, 20, 164, 165, 166, 167, 168, 169, 46, 170},
        {{164, "yyyy-mm-dd"}, {165, "[h]:mm"}, {166, "\"day\"0"}, {167, "\\d0"}, {168, "[Red]0.00"},
            {169, "[$-409]mmmm d, yyyy"}, {170, "h:mm AM/PM"}});
    // Under a date format a number loses its fraction, so 6.5 is six days after 1899-12-30,
    // 1900-01-05; under a time format 0.25 of a day is 6:00, and built-in 46 turns 1.25 days into
    // 30:00. Literal, escaped and colour-only formats stay plain, and a style index outside the
    // eleven positions, such as 11 or -1, leaves the number as written, as does 2958467, past the
    // last date.
    const struct {
        int style;
        const char* value;
        const char* want;
    } cases[] = {
        {0, "6.5", "6.5"},
        {1, "6.5", "1900-01-05"},
        {1, "45292", "2024-01-01"},
        {1, "n/a", "n/a"},
        {1, "2958467", "2958467"},
        {2, "0.3541666", "8:30"},
        {2, "0.25", "6:00"},
        {3, "45292.5", "2024-01-01"},
        {4, "1.5", "36:00"},
        {4, "-0.25", "-6:00"},
        {5, "45292", "45292"},
        {6, "45292", "45292"},
        {7, "45292", "45292"},
        {8, "45292", "2024-01-01"},
        {9, "1.25", "30:00"},
        {10, "45292.375", "9:00"},
        {11, "45292", "45292"}, // no such cell format
        {-1, "45292", "45292"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + c.value);
        // The style index goes into the s attribute unchecked, so -1 reaches the reader as
        // written.
        const std::string sheet = "<row><c s=\"" + std::to_string(c.style) + "\"><v>" + c.value + "</v></c></row>";
        EXPECT_THAT(readRows({.sheetData = sheet, .styles = styles}), ElementsAre(ElementsAre(c.want)));
    }
    // A string cell under a date format stays text, and so does a cell with a
    // non-numeric style.
    const char* sheet
        = R"(<row><c s="1" t="inlineStr"><is><t>45292</t></is></c><c s="x"><v>45292</v></c><c s="1"><v></v></c><c s="1" t="s"><v>0</v></c></row>)";
    // 45292 would read as 2024-01-01 under position 1, so each cell staying 45292, or empty where
    // the value is empty, shows the date format was not applied.
    EXPECT_THAT(readRows({.sheetData = sheet, .sharedStrings = "<si><t>45292</t></si>", .styles = styles}),
        ElementsAre(ElementsAre("45292", "45292", "", "45292")));
}

TEST(ReadDateStyles, ToleratesOddStylesParts)
{
    const char* sheet = R"(<row><c s="0"><v>45292</v></c><c s="1"><v>45292</v></c></row>)";
    // Only the nested case turns position 1 into a date: the xf inside group still counts, which
    // puts id 22 at position 1. Elsewhere position 1 is missing, has no usable id, or, with both
    // numFmt entries skipped, is the plain built-in id 1.
    const struct {
        const char* name;
        std::string styles;
        std::vector<std::string> want;
    } cases[] = {
        {"no cellXfs", R"(<styleSheet><cellStyleXfs><xf numFmtId="14"/></cellStyleXfs></styleSheet>)",
            {"45292", "45292"}},
        {"only the first cellXfs counts",
            R"(<styleSheet><cellXfs><xf numFmtId="0"/></cellXfs><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)",
            {"45292", "45292"}},
        {"xf without a usable id keeps its position",
            R"(<styleSheet><cellXfs><xf/><xf numFmtId="x"/></cellXfs></styleSheet>)", {"45292", "45292"}},
        {"numFmt without a usable id is skipped",
            R"(<styleSheet><numFmts><numFmt formatCode="yyyy"/><numFmt numFmtId="z" formatCode="yyyy"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="1"/></cellXfs></styleSheet>)",
            {"45292", "45292"}},
        {"nested xf elements count",
            R"(<styleSheet><cellXfs><group><xf numFmtId="0"/></group><xf numFmtId="22"/></cellXfs></styleSheet>)",
            {"45292", "2024-01-01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(readRows({.sheetData = sheet, .styles = c.styles}), ElementsAre(c.want));
    }
}

TEST(ReadWorkbook, Uses1904SystemWhenFlagged)
{
    // 43830 is 2024-01-01 only when counted in the 1904 system; counted from 1899-12-30 it is
    // 2019-12-31.
    const char* sheet = R"(<row><c s="1"><v>43830</v></c></row>)";
    // The flag is taken as set for 1 and TRUE, and as unset for false, for a bare workbookPr and
    // for no properties at all.
    const struct {
        const char* properties;
        const char* want;
    } cases[] = {
        {R"(<workbookPr date1904="1"/>)", "2024-01-01"},
        {R"(<workbookPr date1904="TRUE"/>)", "2024-01-01"},
        {R"(<workbookPr date1904="false"/>)", "2019-12-31"},
        {R"(<workbookPr/>)", "2019-12-31"},
        {"", "2019-12-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.properties);
        TestWorkbook workbook{.sheetData = sheet, .styles = stylesWith({0, 14})};
        // The default workbook part is replaced to add the properties; this sheet element has no
        // sheetId.
        workbook.workbook = TestWorkbook::workbookWithSheets(R"(<sheet name="Hours" r:id="rId1"/>)", c.properties);
        EXPECT_THAT(readRows(workbook), ElementsAre(ElementsAre(c.want)));
    }
}

TEST(ReadWorkbook, FindsTheFirstSheetThroughItsRelationship)
{
    const char* twoSheets = R"(<sheet name="First" r:id="rId1"/><sheet name="Second" r:id="rId2"/>)";
    // The first sheet element wins even when another tab is active. Its id is matched under any
    // prefix, and the target is resolved against xl/, or from the package root when it starts with
    // a slash, with .. and . folded away. With no relationships part, no id, no matching id or an
    // empty target the reader falls back to xl/worksheets/sheet1.xml, and a sheet without a name
    // is called Sheet1.
    const struct {
        const char* name;
        std::string workbook;
        std::optional<std::string> relationships;
        std::string sheetPath;
        const char* wantSheetName;
    } cases[] = {
        {"first sheet, although the second is active",
            "<workbook xmlns:r=\"r\"><bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
                + std::string(twoSheets) + "</sheets></workbook>",
            TestWorkbook::relationshipsTo("worksheets/data.xml"), "xl/worksheets/data.xml", "First"},
        {"absolute target", TestWorkbook::workbookWithSheets(twoSheets),
            TestWorkbook::relationshipsTo("/xl/worksheets/data.xml"), "xl/worksheets/data.xml", "First"},
        {"target climbing out of xl", TestWorkbook::workbookWithSheets(twoSheets),
            TestWorkbook::relationshipsTo("../xl/worksheets/./data.xml"), "xl/worksheets/data.xml", "First"},
        {"any prefix on the id",
            R"(<workbook xmlns:rel="r"><sheets><sheet name="P" rel:id="rId1"/></sheets></workbook>)",
            TestWorkbook::relationshipsTo("worksheets/data.xml"), "xl/worksheets/data.xml", "P"},
        {"no relationships part", TestWorkbook::workbookWithSheets(twoSheets), std::nullopt, "xl/worksheets/sheet1.xml",
            "First"},
        {"no relationship id", TestWorkbook::workbookWithSheets(R"(<sheet name="NoId"/>)"),
            TestWorkbook::relationshipsTo("worksheets/data.xml"), "xl/worksheets/sheet1.xml", "NoId"},
        {"no matching relationship", TestWorkbook::workbookWithSheets(twoSheets),
            TestWorkbook::relationshipsTo("worksheets/data.xml", "rId7"), "xl/worksheets/sheet1.xml", "First"},
        {"empty target", TestWorkbook::workbookWithSheets(twoSheets), TestWorkbook::relationshipsTo(""),
            "xl/worksheets/sheet1.xml", "First"},
        {"no name", TestWorkbook::workbookWithSheets(R"(<sheet r:id="rId1"/>)"),
            TestWorkbook::relationshipsTo("worksheets/data.xml"), "xl/worksheets/data.xml", "Sheet1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet part is stored only at sheetPath, so reading found proves the reader resolved
        // exactly that path.
        const std::string bytes
            = buildWorkbook({.sheetData = R"(<row><c t="inlineStr"><is><t>found</t></is></c></row>)",
                .workbook = c.workbook,
                .relationships = c.relationships,
                .sheetPath = c.sheetPath});
        const Workbook workbook = readWorkbook(bytes);
        EXPECT_EQ(workbook.sheetName, c.wantSheetName);
        EXPECT_THAT(rowsOf(workbook), ElementsAre(ElementsAre("found")));
    }
}

TEST(ResolveSheetPath, JoinsRelativeTargetsToTheWorkbookFolder)
{
    // A relative target is joined to xl/, while a leading slash or a climb out through .. reaches
    // the same package path, and . segments and doubled slashes are folded away.
    for (const char* target : {"worksheets/sheet3.xml", "/xl/worksheets/sheet3.xml", "../xl/worksheets/sheet3.xml",
             "./worksheets//sheet3.xml"})
        EXPECT_EQ(resolveSheetPath(target), "xl/worksheets/sheet3.xml") << target;
    // Leading slashes are all dropped and the path starts from the package root, so no xl/ is
    // added.
    EXPECT_EQ(resolveSheetPath("//other/sheet.xml"), "other/sheet.xml");
}

TEST(ReadWorkbook, EndsEmptyForAChartSheetOrEmptySheet)
{
    // None of these is an error: a chart sheet has no rows to find, and a sheet whose rows are all
    // blank ends with zero rows, just like an empty sheetData.
    const struct {
        const char* name;
        std::string sheetPart;
    } cases[] = {
        {"chart sheet", R"(<chartsheet><drawing r:id="rId1" xmlns:r="r"/></chartsheet>)"},
        {"empty sheet data", "<worksheet><sheetData/></worksheet>"},
        {"only blank rows", R"(<worksheet><sheetData><row><c><v>  </v></c></row></sheetData></worksheet>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // sheetPart replaces the whole worksheet, so each case controls the root element as well.
        EXPECT_EQ(readWorkbook(buildWorkbook({.sheetPart = c.sheetPart})).rows.rowCount(), 0U);
    }
}

TEST(ReadWorkbook, RefusesFaultyWorkbooksWithTheirMessages)
{
    // A worksheet that stops partway, with row, sheetData and worksheet left open.
    const char* cutOff = "<worksheet><sheetData><row><c><v>1</v></c>";
    // A document type declaring an entity, used in several parts to show that each part is
    // checked.
    const char* doctype = R"(<!DOCTYPE x [<!ENTITY a "b">]><x/>)";
    // An entry marked as deflated whose raw bytes the reader reports as a damaged part; the
    // workbook below names no relationship, so the entry is not needed to find the sheet.
    TestZipEntry damagedRelationships{.name = "xl/_rels/workbook.xml.rels", .rawData = "\xFF\xFF", .method = 8};
    // Declarations are refused in any letter case and even inside a comment, and their message
    // outranks other faults, as when one follows an invalid character reference ten thousand rows
    // later. A malformed sheet is still reported as invalid after its shared string references
    // have passed the size bound tested at the end of this file. Characters XML 1.0 forbids, a
    // second root, text outside the root, a duplicate attribute and a second byte order mark each
    // make the part invalid.
    const struct {
        const char* name;
        TestWorkbook workbook;
        const char* message;
    } cases[] = {
        {"workbook part missing", {.workbook = std::nullopt}, "The XLSX file is missing xl/workbook.xml."},
        {"no sheet element", {.workbook = TestWorkbook::workbookWithSheets("")},
            "No worksheet was found in this XLSX file."},
        {"resolved sheet missing", {.relationships = TestWorkbook::relationshipsTo("worksheets/gone.xml")},
            "The XLSX file is missing xl/worksheets/gone.xml."},
        {"default sheet missing", {.relationships = std::nullopt, .sheetPath = "xl/worksheets/other.xml"},
            "The XLSX file is missing xl/worksheets/sheet1.xml."},
        {"workbook cut off", {.workbook = "<workbook><sheets><sheet name=\"a\"/>"},
            "The XLSX file contains invalid workbook metadata."},
        {"relationships cut off", {.relationships = "<Relationships><Relationship Id=\"rId1\""},
            "The XLSX file contains invalid workbook relationships."},
        {"shared strings cut off", {.sharedStrings = "<si><t>a</t>"}, "The XLSX file contains invalid shared strings."},
        {"styles cut off", {.styles = "<styleSheet><cellXfs>"}, "The XLSX file contains invalid styles."},
        {"sheet cut off", {.sheetPart = cutOff}, "The XLSX file contains invalid first worksheet."},
        {"sheet empty", {.sheetPart = ""}, "The XLSX file contains invalid first worksheet."},
        {"two document elements", {.sheetPart = "<worksheet/><worksheet/>"},
            "The XLSX file contains invalid first worksheet."},
        {"mismatched end tag", {.sheetPart = "<worksheet><sheetData></worksheet>"},
            "The XLSX file contains invalid first worksheet."},
        {"doctype in the workbook", {.workbook = doctype}, "The XLSX file contains unsupported XML declarations."},
        {"doctype in the relationships", {.relationships = doctype},
            "The XLSX file contains unsupported XML declarations."},
        {"doctype in the shared strings", {.sharedStrings = "</sst><!doctype sst><sst>"},
            "The XLSX file contains unsupported XML declarations."},
        {"entity in the styles", {.styles = "<styleSheet><!EnTiTy x 'y'></styleSheet>"},
            "The XLSX file contains unsupported XML declarations."},
        {"doctype inside a comment", {.sheetPart = "<!-- <!DOCTYPE x> --><worksheet/>"},
            "The XLSX file contains unsupported XML declarations."},
        {"billion laughs",
            {.sharedStrings = "",
                .sheetPart
                = R"(<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">]><worksheet><sheetData><row><c t="inlineStr"><is><t>&lol2;</t></is></c></row></sheetData></worksheet>)"},
            "The XLSX file contains unsupported XML declarations."},
        {"external entity",
            {.sheetPart
                = R"(<!DOCTYPE w [<!ENTITY xxe SYSTEM "file:///etc/passwd">]><worksheet><sheetData><row><c t="inlineStr"><is><t>&xxe;</t></is></c></row></sheetData></worksheet>)"},
            "The XLSX file contains unsupported XML declarations."},
        {"vertical tab in a cell text", {.sheetData = "<row><c t=\"inlineStr\"><is><t>a\vb</t></is></c></row>"},
            "The XLSX file contains invalid first worksheet."},
        {"reference to U+0001 in a shared string", {.sharedStrings = "<si><t>&#1;</t></si>"},
            "The XLSX file contains invalid shared strings."},
        {"second byte order mark before the declaration",
            {.workbook
                = "\xEF\xBB\xBF\xEF\xBB\xBF" + TestWorkbook::workbookWithSheets(R"(<sheet name="a" r:id="rId1"/>)")},
            "The XLSX file contains invalid workbook metadata."},
        {"text before the root", {.relationships = "x" + TestWorkbook::relationshipsTo("worksheets/sheet1.xml")},
            "The XLSX file contains invalid workbook relationships."},
        {"text after the root", {.styles = "<styleSheet/>x"}, "The XLSX file contains invalid styles."},
        {"undefined entity", {.sheetData = R"(<row><c t="inlineStr"><is><t>&xxe;</t></is></c></row>)"},
            "The XLSX file contains invalid first worksheet."},
        {"mismatched tags in a shared string", {.sharedStrings = "<si><t>a</si></t>"},
            "The XLSX file contains invalid shared strings."},
        {"duplicate attribute", {.sheetData = R"(<row><c r="A1" r="B1"><v>1</v></c></row>)"},
            "The XLSX file contains invalid first worksheet."},
        {"second root in the styles", {.styles = "<styleSheet/><styleSheet/>"},
            "The XLSX file contains invalid styles."},
        {"fault far into the sheet", {.sheetData = repeat(R"(<row><c><v>1</v></c></row>)", 10000) + "<row>&#0;</row>"},
            "The XLSX file contains invalid first worksheet."},
        {"declaration far into the sheet, after a fault",
            {.sheetData = "<row>&#0;</row>" + repeat(R"(<row><c><v>1</v></c></row>)", 10000) + "<!-- <!DOCTYPE x> -->"},
            "The XLSX file contains unsupported XML declarations."},
        {"fault far into the sheet, after a reader's limit",
            {.sheetData = repeat(R"(<row><c t="s"><v>0</v></c></row>)", 200) + "<row>&#0;</row>",
                .sharedStrings = "<si><t>" + std::string(1048576, 'w') + "</t></si>"},
            "The XLSX file contains invalid first worksheet."},
        {"declaration far into the shared strings",
            {.sharedStrings = repeat("<si><t>a</t></si>", 10000) + "<!-- <!ENTITY x 'y'> -->"},
            "The XLSX file contains unsupported XML declarations."},
        {"damaged relationships entry, though not needed",
            {.workbook = TestWorkbook::workbookWithSheets(R"(<sheet name="NoId"/>)"),
                .relationships = std::nullopt,
                .extraEntries = {damagedRelationships}},
            "The XLSX file contains a damaged part."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each faulty workbook is built both deflated and stored, and the message must not depend
        // on which.
        for (const bool deflated : {true, false}) {
            TestWorkbook workbook = c.workbook;
            workbook.deflated = deflated;
            const std::string bytes = buildWorkbook(workbook);
            // StrEq compares the whole message, so any change to the wording shows up here.
            EXPECT_THAT([&] { readWorkbook(bytes); }, ThrowsMessage<TableInputError>(StrEq(c.message)));
        }
    }
}

TEST(ReadWorkbook, ReadsAnyDeclaredEncodingAsUtf8)
{
    const std::string sheet = R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>)";
    const std::string sheetEnd = "</t></is></c></row></sheetData></worksheet>";
    // Whatever the declaration says, the part is read as UTF-8: a byte order mark is dropped, a
    // part declared UTF-16 but holding UTF-8 text reads as that text, and malformed sequences are
    // replaced instead of failing the sheet.
    const struct {
        const char* name;
        std::string sheetPart;
        const char* want;
    } cases[] = {
        {"byte order mark", "\xEF\xBB\xBF" + sheet + "x" + sheetEnd, "x"},
        {"declared UTF-16", R"(<?xml version="1.0" encoding="UTF-16"?>)" + sheet + "caf\xC3\xA9" + sheetEnd,
            "caf\xC3\xA9"},
        {"malformed bytes replaced", sheet + "\xC3(\xE2\x82" + sheetEnd, "\xEF\xBF\xBD(\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(readRows({.sheetPart = c.sheetPart}), ElementsAre(ElementsAre(c.want)));
    }
}

TEST(ReadWorkbook, SurvivesHostileSheets)
{
    // Deep nesting is walked without recursion.
    const std::string deep = "<worksheet>" + repeat("<x>", 200000)
        + R"(<row><c t="inlineStr"><is><t>deep</t></is></c></row>)" + repeat("</x>", 200000) + "</worksheet>";
    EXPECT_THAT(readRows({.sheetPart = deep}), ElementsAre(ElementsAre("deep")));
    // The same depth left unclosed is a malformed part, not a size failure.
    EXPECT_THAT([&] { readRows({.sheetPart = "<worksheet>" + repeat("<x>", 200000)}); },
        ThrowsMessage<TableInputError>(StrEq("The XLSX file contains invalid first worksheet.")));

    // Rows nested in rows would make every row walk all cells below it.
    const std::string nestedRows = "<worksheet>" + repeat("<row>", 20000) + repeat("<c><v>1</v></c>", 20000)
        + repeat("</row>", 20000) + "</worksheet>";
    // With 20000 rows open at once the reader stops with the size message instead of reading each
    // nested row as in the single-level case.
    EXPECT_THAT([&] { readRows({.sheetPart = nestedRows}); },
        ThrowsMessage<TableInputError>(StrEq("This XLSX file is too large to open safely.")));

    // Strings nested in strings likewise.
    const std::string nestedStrings = repeat("<si>", 20000) + repeat("<t>a</t>", 20000) + repeat("</si>", 20000);
    // Here the nesting is in the shared strings part while the sheet itself is a single plain
    // cell.
    EXPECT_THAT([&] { readRows({.sheetData = "<row><c><v>1</v></c></row>", .sharedStrings = nestedStrings}); },
        ThrowsMessage<TableInputError>(StrEq("This XLSX file is too large to open safely.")));
}

TEST(ReadWorkbook, ReadsPartsThatArriveInManyChunks)
{
    // Enough rows and strings that the parts arrive in many chunks, every token kind
    // being cut somewhere, stored or deflated.
    std::string sheetData;
    std::string sharedStrings;
    Rows want;
    // Each row has a shared string cell, an inline string with entity and character references,
    // and a CDATA value, and want holds the three texts they decode to.
    for (int row = 0; row < 6000; ++row) {
        const std::string number = std::to_string(row);
        sheetData += "<row r=\"" + number + "\"><c r=\"A" + number + "\" t=\"s\"><v>" + number + "</v></c><c r=\"B"
            + number + "\" t=\"inlineStr\"><is><t>caf\xC3\xA9 &amp; \xE6\x97\xA5 &#x41;" + number
            + "</t></is></c><c><v><![CDATA[" + number + "]]></v></c></row>";
        // The preserved space joins the two runs and the escaped less-than sign decodes, so each
        // item reads as its two run texts joined.
        sharedStrings += "<si><r><t>s" + number + "</t></r><r><t xml:space=\"preserve\"> \xC3\xA9&lt;</t></r></si>";
        want.push_back({"s" + number + " \xC3\xA9<", "caf\xC3\xA9 & \xE6\x97\xA5 A" + number, number});
    }
    // The same rows must come out of a deflated package and a stored one.
    for (const bool deflated : {true, false}) {
        SCOPED_TRACE(deflated);
        EXPECT_EQ(readRows({.sheetData = sheetData, .sharedStrings = sharedStrings, .deflated = deflated}), want);
    }
}

TEST(ReadWorkbook, BoundsTheTextThatSharedStringsMultiplyInto)
{
    // A 1 MiB shared string referred to by 200 cells would be 200 MiB of cell text.
    const std::string sharedStrings = "<si><t>" + std::string(1048576, 'w') + "</t></si>";
    // Each row is a single shared string cell pointing at that one string.
    const std::string row = R"(<row><c t="s"><v>0</v></c></row>)";
    EXPECT_THAT([&] { readRows({.sheetData = repeat(row, 200), .sharedStrings = sharedStrings}); },
        ThrowsMessage<TableInputError>(StrEq("This XLSX file is too large to open safely.")));
    // 100 references, 100 MiB of cell text, still load.
    EXPECT_EQ(readRows({.sheetData = repeat(row, 100), .sharedStrings = sharedStrings}).size(), 100U);
}

} // namespace
} // namespace tallyline
