#include "table_input/xlsx_workbook.h"

#include "table_input/part_path.h"
#include "table_input/table_input_error.h"
#include "table_input/xlsx_limits.h"
#include "table_input/xlsx_shared_strings.h"
#include "table_input/xlsx_sheet_rows.h"
#include "table_input/xlsx_styles.h"
#include "table_input/xml_part.h"
#include "table_input/xml_walk.h"
#include "table_input/zip_archive.h"
#include "text/unicode_text.h"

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

// The sheet's relationship id is namespaced (r:id); any prefix will do.
std::string relationshipIdOf(pugi::xml_node sheet)
{
    for (const pugi::xml_attribute attribute : sheet.attributes()) {
        if (localName(attribute.name()) == "id")
            return attribute.value();
    }
    return {};
}

WorkbookFacts readWorkbookFacts(ZipArchive& archive)
{
    const auto part = parsePart(archive.requireEntry(xlsx_parts::workbook), xlsx_parts::workbookWording);
    WalkBudget budget(part->textSize());
    const pugi::xml_node sheet = firstDescendant(part->document(), "sheet", budget);
    if (!sheet)
        throw TableInputError(xlsx_messages::noWorksheet);
    const pugi::xml_attribute name = sheet.attribute("name");

    const std::string date1904 = lowerCase(firstDescendant(part->document(), "workbookPr", budget).attribute("date1904").value());
    return {
        .sheet = {.name = name ? name.value() : "Sheet1", .relationshipId = relationshipIdOf(sheet)},
        .date1904 = date1904 == "1" || date1904 == "true",
    };
}

// The path of the first sheet's part; the usual path when the relationships cannot
// name it. The relationships part is extracted whenever it exists, so a damaged one
// fails the load even when it is not needed.
std::string sheetPathOf(ZipArchive& archive, const std::string& relationshipId)
{
    std::optional<std::string> bytes = archive.readEntry(xlsx_parts::relationships);
    if (!bytes || relationshipId.empty())
        return std::string(xlsx_parts::defaultSheet);
    const auto part = parsePart(std::move(*bytes), xlsx_parts::relationshipsWording);
    WalkBudget budget(part->textSize());
    pugi::xml_node relationship;
    walkDescendants(part->document(), budget, [&](pugi::xml_node node) {
        if (!hasLocalName(node, "Relationship") || relationshipId != node.attribute("Id").value())
            return true;
        relationship = node;
        return false;
    });
    const std::string_view target = relationship.attribute("Target").value();
    return target.empty() ? std::string(xlsx_parts::defaultSheet) : resolveSheetPath(target);
}

} // namespace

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
    const std::string sheetPath = sheetPathOf(archive, facts.sheet.relationshipId);
    const SharedStrings sharedStrings = readSharedStrings(archive);
    const DateStyles dateStyles = readDateStyles(archive);
    return {
        .rows = readSheetRows(archive, sheetPath, sharedStrings, dateStyles, facts.date1904),
        .sheetName = facts.sheet.name,
    };
}

} // namespace tallyline
