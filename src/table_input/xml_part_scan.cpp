#include "table_input/xml_part_scan.h"

#include "table_input/table_input_error.h"
#include "table_input/utf8_repair.h"
#include "table_input/walk_budget.h"
#include "table_input/xlsx_limits.h"
#include "table_input/xml_characters.h"
#include "table_input/xml_declarations.h"
#include "table_input/xml_scanner.h"
#include "table_input/zip_archive.h"

namespace tallyline {

namespace {

// The stages one part's chunks pass through, in order. The first fault of the text
// stops the scan but not the search for declarations, whose message wins wherever
// they stand.
class PartScan {
public:
    PartScan(std::string_view wording, XmlEvents& events, WalkBudget* budget)
        : wording_(wording)
        , scanner_(events)
        , budget_(budget)
    { }

    // Nearly every chunk is plain ASCII, which needs no repair and holds no character
    // outside the XML range: one pass over it tells both.
    void take(std::string_view chunk)
    {
        if (repair_.holdsNothing() && isPlainAsciiXml(chunk))
            scanPiece(chunk, true);
        else
            scanPiece(repair_.repair(chunk), false);
    }

    void finish()
    {
        scanPiece(repair_.finish(), false);
        if (!wellFormed_ || !scanner_.finish())
            throw TableInputError(xlsx_messages::invalidPart(wording_));
        scanner_.rethrowEventsFailure();
    }

private:
    void scanPiece(std::string_view piece, bool plainAscii)
    {
        if (declarations_.foundIn(piece))
            throw TableInputError(xlsx_messages::declarations);
        if (budget_)
            budget_->grant(piece.size());
        wellFormed_ = wellFormed_ && (plainAscii ? scanner_.feedPlainAscii(piece) : scanner_.feed(piece));
    }

    std::string_view wording_;
    Utf8ChunkRepair repair_;
    DeclarationSearch declarations_;
    XmlScanner scanner_;
    WalkBudget* budget_;
    bool wellFormed_ = true;
};

// Events nobody needs: the part is only checked.
class IgnoredEvents : public XmlEvents {
public:
    void startElement(std::string_view, std::span<const XmlAttribute>) override { }
    void endElement() override { }
    void characters(std::string_view) override { }
};

} // namespace

bool scanPart(
    ZipArchive& archive, std::string_view name, std::string_view wording, XmlEvents& events, WalkBudget* budget)
{
    PartScan scan(wording, events, budget);
    if (!archive.streamEntry(name, [&](std::string_view chunk) { scan.take(chunk); }))
        return false;
    scan.finish();
    return true;
}

void scanRequiredPart(
    ZipArchive& archive, std::string_view name, std::string_view wording, XmlEvents& events, WalkBudget* budget)
{
    PartScan scan(wording, events, budget);
    archive.streamRequiredEntry(name, [&](std::string_view chunk) { scan.take(chunk); });
    scan.finish();
}

void checkPartText(std::string_view text, std::string_view wording)
{
    if (hasDeclarations(text))
        throw TableInputError(xlsx_messages::declarations);
    IgnoredEvents ignored;
    XmlScanner scanner(ignored);
    if (!scanner.feed(text) || !scanner.finish())
        throw TableInputError(xlsx_messages::invalidPart(wording));
}

} // namespace tallyline
