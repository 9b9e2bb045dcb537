#include "table_input/xml_part.h"

#include "table_input/table_input_error.h"
#include "table_input/utf8_repair.h"
#include "table_input/xlsx_limits.h"
#include "table_input/xml_page_allocator.h"
#include "table_input/xml_part_scan.h"

namespace tallyline {

std::unique_ptr<const XmlPart> parsePart(std::string bytes, std::string_view wording)
{
    installXmlPageAllocator();
    auto part = std::make_unique<XmlPart>();
    part->text_ = repairUtf8(std::move(bytes));
    // The tree parser accepts some faults that XML forbids (a second root, control
    // characters, undefined entities), so the text is checked first.
    checkPartText(part->text_, wording);
    std::size_t start = 0;
    if (part->text_.starts_with("\xEF\xBB\xBF"))
        start = 3;

    // Whitespace-only text is kept when it is an element's only content (a shared string
    // of one space), but not between elements, where it is only layout. The first text of
    // an element is stored in the element itself, which saves a node per cell value.
    constexpr unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol
        | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
    part->textSize_ = part->text_.size() - start;
    const pugi::xml_parse_result result = part->document_.load_buffer_inplace(
        part->text_.data() + start, part->textSize_, options, pugi::encoding_utf8);
    if (!result)
        throw TableInputError(xlsx_messages::invalidPart(wording));
    return part;
}

} // namespace tallyline
