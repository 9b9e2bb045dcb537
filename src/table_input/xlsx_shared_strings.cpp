/*
 * Collects a workbook's shared strings while the part streams past. The scanner feeds element
 * events to the reader, which records only the nodes of "si" subtrees into an excerpt. Each
 * recorded excerpt is walked to append every "t" text to one growing buffer and to close one
 * string per item. The walk budget, handed to scanPart, stops nested items from making the walk
 * quadratic. The text limit caps the buffer.
 */
#include "table_input/xlsx_shared_strings.h"

#include "table_input/table_input_error.h"
#include "table_input/walk_budget.h"
#include "table_input/xlsx_limits.h"
#include "table_input/xml_characters.h"
#include "table_input/xml_excerpt.h"
#include "table_input/xml_part_scan.h"
#include "table_input/xml_scanner.h"

namespace tallyline {

namespace {

// Reads the part as it streams by, one outermost "si" element at a time.
class SharedStringsReader : public ExcerptReader {
public:
    SharedStrings take() { return std::move(strings_); }
    WalkBudget& budget() { return budget_; }

    void startElement(std::string_view name, std::span<const XmlAttribute>) override
    {
        const std::string_view local = localName(name);
        // An "si" is kept whether or not a recording is already under way, so an item nested in
        // another gets a node and a string of its own.
        if (local == "si")
            excerpt_.startElement(item);
        else if (!excerpt_.recording())
            return; // nothing outside an item counts
        else if (local == "t")
            excerpt_.startElement(textElement, true);
        else
            excerpt_.startElement(std::nullopt);
    }

private:
    enum Kind : std::uint8_t { text = XmlExcerpt::textKind, item, textElement };

    // Every item of the excerpt in document order, an item nested in another included:
    // each is the texts of every "t" below it, joined.
    void readExcerpt() override
    {
        const std::span<const XmlExcerpt::Node> nodes = excerpt_.nodes();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            budget_.spend();
            if (nodes[i].kind != item)
                continue;
            // The walk covers everything up to the item's end, nested items included. An outer
            // item's string therefore also holds the texts of the items inside it, and each nested
            // item is walked again for every item around it.
            for (std::size_t j = i + 1; j < nodes[i].end; ++j) {
                budget_.spend();
                if (nodes[j].kind == textElement)
                    appendTextBelow(j);
            }
            // The outer item is closed before the items nested in it, which come later in the node
            // order.
            strings_.endString();
        }
    }

    void appendTextBelow(std::size_t element)
    {
        const std::span<const XmlExcerpt::Node> nodes = excerpt_.nodes();
        std::string& out = strings_.text();
        for (std::size_t k = element + 1; k < nodes[element].end; ++k) {
            budget_.spend();
            if (nodes[k].kind != text)
                continue;
            const std::string_view piece = excerpt_.textOf(nodes[k]);
            // The limit is on the whole shared buffer, not on one string. Because every append is
            // checked, out.size() never exceeds the limit, so the subtraction cannot wrap.
            if (piece.size() > maxWorkbookTextBytes - out.size())
                throw TableInputError(xlsx_messages::tooLarge);
            out.append(piece);
        }
    }

    SharedStrings strings_;
    // Starts with only the fixed allowance a WalkBudget gives an empty part; scanPart receives it
    // through budget().
    WalkBudget budget_{0};
};

} // namespace

SharedStrings readSharedStrings(ZipArchive& archive)
{
    SharedStringsReader reader;
    scanPart(archive, xlsx_parts::sharedStrings, xlsx_parts::sharedStringsWording, reader, &reader.budget());
    return reader.take();
}

} // namespace tallyline
