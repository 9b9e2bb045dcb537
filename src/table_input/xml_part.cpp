#include "table_input/xml_part.h"

#include "table_input/table_input_error.h"
#include "table_input/utf8_repair.h"
#include "table_input/xlsx_limits.h"
#include "table_input/xml_page_allocator.h"


namespace tallyline {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::size_t offset, std::string_view upperWord)
{
    if (text.size() - offset < upperWord.size())
        return false;
    for (std::size_t i = 0; i < upperWord.size(); ++i) {
        char c = text[offset + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upperWord[i])
            return false;
    }
    return true;
}

// "<!DOCTYPE" or "<!ENTITY" anywhere, in any letter case. The scan looks for "!",
// which is rare in a part, rather than for "<", which opens every tag.
bool hasDeclarations(std::string_view text)
{
    std::size_t offset = 1;
    while ((offset = text.find('!', offset)) != std::string_view::npos) {
        const bool opensDeclaration = text[offset - 1] == '<';
        ++offset;
        if (opensDeclaration && (startsWithIgnoringCase(text, offset, "DOCTYPE") || startsWithIgnoringCase(text, offset, "ENTITY")))
            return true;
    }
    return false;
}

// The parser accepts some faults that a well-formed part cannot have; the one that
// changes what is read is a second document element (two parts run together), since
// every lookup walks the whole document. Unclosed elements, which a cut-off part ends
// with, are already refused by the parser.
bool hasOneDocumentElement(const pugi::xml_document& document)
{
    int elements = 0;
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            ++elements;
    }
    return elements == 1;
}

} // namespace

std::unique_ptr<const XmlPart> parsePart(std::string bytes, std::string_view wording)
{
    installXmlPageAllocator();
    auto part = std::make_unique<XmlPart>();
    part->text_ = repairUtf8(std::move(bytes));
    if (hasDeclarations(part->text_))
        throw TableInputError(xlsx_messages::declarations);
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
    if (!result || !hasOneDocumentElement(part->document_))
        throw TableInputError(xlsx_messages::invalidPart(wording));
    return part;
}

} // namespace tallyline
