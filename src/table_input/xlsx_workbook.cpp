/*
 * Opens an xlsx archive and reads its first worksheet together with that sheet's name.
 * readWorkbook works in a fixed order. The workbook part gives the first sheet's name, its
 * relationship id and the date1904 flag. The relationships part maps that id to the sheet's path.
 * Shared strings and date styles are then read, and the sheet rows, which need both, come last.
 */
#include "table_input/xlsx_workbook.h"

#include "table_input/part_path.h"
#include "table_input/table_input_error.h"
#include "table_input/xlsx_limits.h"
#include "table_input/xlsx_shared_strings.h"
#include "table_input/xlsx_sheet_rows.h"
#include "table_input/xlsx_styles.h"
#include "table_input/xml_characters.h"
#include "table_input/xml_part_scan.h"
#include "table_input/xml_scanner.h"
#include "table_input/zip_archive.h"
#include "text/unicode_text.h"

#include <optional>

namespace tallyline {

namespace {

struct SheetEntry {
    std::string name;
    std::string relationshipId;
};

struct WorkbookFacts {
    SheetEntry sheet;
    bool date1904 = false;
};

// The first "sheet" element and the first "workbookPr" element, taken as the workbook
// part streams by.
class WorkbookFactsReader : public XmlEvents {
public:
    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        const std::string_view local = localName(name);
        // Later sheet elements are ignored, and so is every workbookPr after the first.
        if (local == "sheet" && !sheet_)
            sheet_ = sheetEntryOf(attributes);
        else if (local == "workbookPr" && !propertiesSeen_)
            readProperties(attributes);
    }
    void endElement() override { }
    void characters(std::string_view) override { }

    WorkbookFacts facts() const
    {
        // A workbook part without any sheet element fails here, after the whole part has been
        // scanned.
        if (!sheet_)
            throw TableInputError(xlsx_messages::noWorksheet);
        return {.sheet = *sheet_, .date1904 = date1904_};
    }

private:
    // The name, "Sheet1" when absent, and the relationship id, which is namespaced
    // (r:id): any prefix will do.
    static SheetEntry sheetEntryOf(std::span<const XmlAttribute> attributes)
    {
        // "name" must match in full, while the first attribute whose local name is id is taken, so
        // r:id="rId1" gives rId1.
        SheetEntry entry{.name = "Sheet1"};
        bool idFound = false;
        for (const XmlAttribute& attribute : attributes) {
            if (attribute.name == "name")
                entry.name = attribute.value;
            if (!idFound && localName(attribute.name) == "id") {
                entry.relationshipId = attribute.value;
                idFound = true;
            }
        }
        return entry;
    }

    void readProperties(std::span<const XmlAttribute> attributes)
    {
        propertiesSeen_ = true;
        for (const XmlAttribute& attribute : attributes) {
            if (attribute.name == "date1904") {
                // Lowering lets "TRUE" and "True" count; any other value, such as "0" or "yes",
                // leaves the flag false.
                const std::string date1904 = lowerCase(attribute.value);
                date1904_ = date1904 == "1" || date1904 == "true";
            }
        }
    }

    std::optional<SheetEntry> sheet_;
    bool propertiesSeen_ = false;
    bool date1904_ = false;
};

// The target of the first "Relationship" element whose "Id" is the one sought.
class RelationshipReader : public XmlEvents {
public:
    explicit RelationshipReader(std::string_view relationshipId)
        : relationshipId_(relationshipId)
    { }

    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        // Once a match is found, later Relationship elements are skipped, so a duplicate Id keeps
        // the first target. The Id comparison is exact and case-sensitive.
        if (found_ || localName(name) != "Relationship")
            return;
        const auto valueOf = [&](std::string_view attributeName) {
            for (const XmlAttribute& attribute : attributes) {
                if (attribute.name == attributeName)
                    return attribute.value;
            }
            return std::string_view();
        };
        if (valueOf("Id") != relationshipId_)
            return;
        found_ = true;
        target_ = valueOf("Target");
    }
    void endElement() override { }
    void characters(std::string_view) override { }

    const std::string& target() const { return target_; }

private:
    // A view of the caller's string, which must outlive the reader.
    std::string_view relationshipId_;
    bool found_ = false;
    std::string target_;
};

WorkbookFacts readWorkbookFacts(ZipArchive& archive)
{
    WorkbookFactsReader reader;
    scanRequiredPart(archive, xlsx_parts::workbook, xlsx_parts::workbookWording, reader);
    return reader.facts();
}

// The path of the first sheet's part; the usual path when the relationships cannot
// name it. The relationships part is extracted whenever it exists, so a damaged one
// fails the load even when it is not needed; it is only read as XML when it is.
std::string sheetPathOf(ZipArchive& archive, const std::string& relationshipId)
{
    if (relationshipId.empty()) {
        // Streams and discards the part only to check that it extracts.
        archive.streamEntry(xlsx_parts::relationships, [](std::string_view) {});
        return std::string(xlsx_parts::defaultSheet);
    }
    RelationshipReader reader(relationshipId);
    if (!scanPart(archive, xlsx_parts::relationships, xlsx_parts::relationshipsWording, reader))
        return std::string(xlsx_parts::defaultSheet);
    const std::string_view target = reader.target();
    // No matching relationship, or one without a Target, falls back to the usual path.
    return target.empty() ? std::string(xlsx_parts::defaultSheet) : resolveSheetPath(target);
}

} // namespace

// "worksheets/sheet1.xml" becomes xl/worksheets/sheet1.xml before normalizing; a target starting
// with '/' is normalized as given.
std::string resolveSheetPath(std::string_view target)
{
    if (target.starts_with('/'))
        return normalizePartPath(target);
    return normalizePartPath("xl/" + std::string(target));
}

Workbook readWorkbook(std::string_view bytes)
{
    ZipArchive archive = openArchive(bytes);
    const WorkbookFacts facts = readWorkbookFacts(archive);
    // The relationship id comes from the workbook facts, so those must be read first.
    const std::string sheetPath = sheetPathOf(archive, facts.sheet.relationshipId);
    const SharedStrings sharedStrings = readSharedStrings(archive);
    const DateStyles dateStyles = readDateStyles(archive);
    return {
        .rows = readSheetRows(archive, sheetPath, sharedStrings, dateStyles, facts.date1904),
        .sheetName = facts.sheet.name,
    };
}

} // namespace tallyline
