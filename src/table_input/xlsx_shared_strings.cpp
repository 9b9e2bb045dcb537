#include "table_input/xlsx_shared_strings.h"

#include "table_input/xlsx_limits.h"
#include "table_input/xml_part.h"
#include "table_input/xml_walk.h"
#include "table_input/zip_archive.h"

namespace tallyline {

SharedStrings readSharedStrings(ZipArchive& archive)
{
    SharedStrings strings;
    std::optional<std::string> bytes = archive.readEntry(xlsx_parts::sharedStrings);
    if (!bytes)
        return strings;
    const auto part = parsePart(std::move(*bytes), xlsx_parts::sharedStringsWording);
    WalkBudget budget(part->textSize());
    walkDescendants(part->document(), budget, [&](pugi::xml_node item) {
        if (!hasLocalName(item, "si"))
            return true;
        walkDescendants(item, budget, [&](pugi::xml_node node) {
            if (hasLocalName(node, "t"))
                appendTextOf(node, strings.text(), maxWorkbookTextBytes, budget);
            return true;
        });
        strings.endString();
        return true;
    });
    return strings;
}

} // namespace tallyline
