// The XML scanner on arbitrary text, which it must read alike however the text is cut:
// the text is repaired to UTF-8 and scanned whole, then again in pieces whose sizes the
// input's first byte picks, and the two must agree on the verdict and on every event.

#include "table_input/utf8_repair.h"
#include "table_input/xml_scanner.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The events as one text, every kind marked so that no two sequences read alike.
// Adjacent character pieces may be cut anywhere, so they are recorded as one.
class RecordedEvents : public tallyline::XmlEvents {
public:
    void startElement(std::string_view name, std::span<const tallyline::XmlAttribute> attributes) override
    {
        record += "\x01" + std::string(name);
        for (const tallyline::XmlAttribute& attribute : attributes)
            record += "\x02" + std::string(attribute.name) + "\x03" + std::string(attribute.value);
        inText_ = false;
    }
    void endElement() override
    {
        record += "\x04";
        inText_ = false;
    }
    void characters(std::string_view text) override
    {
        if (!inText_)
            record += "\x05";
        record += text;
        inText_ = true;
    }

    std::string record;

private:
    bool inText_ = false;
};

// The verdict and the events, or nullopt for text that is not well-formed.
std::optional<std::string> scan(std::string_view input, std::size_t pieceBytes)
{
    RecordedEvents events;
    tallyline::XmlScanner scanner(events);
    tallyline::Utf8ChunkRepair repair;
    bool wellFormed = true;
    for (std::size_t offset = 0; offset < input.size(); offset += pieceBytes)
        wellFormed = wellFormed && scanner.feed(repair.repair(input.substr(offset, pieceBytes)));
    wellFormed = wellFormed && scanner.feed(repair.finish()) && scanner.finish();
    if (!wellFormed)
        return std::nullopt;
    return events.record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t pieceBytes = 1 + data[0] % 17;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (scan(input, input.size() + 1) != scan(input, pieceBytes))
        std::abort();
    return 0;
}
