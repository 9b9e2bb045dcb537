#pragma once

#include "table_input/table_input_error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// One attribute of a start tag: its qualified name as written, and its value with
// references decoded and line ends made line feeds.
struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

// What a reader does with the content of one part as the scanner finds it. Names, values
// and texts are valid only during the call. A TableInputError thrown here stops the
// events but not the scan (see XmlScanner); anything else ends the scan.
class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    virtual void startElement(std::string_view name, std::span<const XmlAttribute> attributes) = 0;
    virtual void endElement() = 0;
    // Character data and CDATA sections, references decoded and line ends made line
    // feeds, in as many pieces as the scanner likes. Comments and processing
    // instructions give nothing.
    virtual void characters(std::string_view text) = 0;
};

// Checks one part as an XML 1.0 document while its text arrives in pieces, and reports
// its elements and texts as it goes, without keeping a document: only the names of the
// open elements and a token cut by a piece's end are held. Every well-formedness rule of
// a document without a document type declaration is checked: the character range,
// names, one root with nothing but comments, processing instructions and white space
// around it, matching tags, unique attributes, references to characters of the range
// or to the five predefined entities only, and the XML declaration's form and place.
// One leading byte order mark is skipped. A declaration of a document type is not
// well-formed here; callers refuse it before anything is scanned.
//
// When the events fail with a TableInputError, the scanner keeps that first failure and
// checks the rest of the text without events, so that a part that is not well-formed is
// reported as such even when its reader gave up first, as if it had been parsed whole.
class XmlScanner {
public:
    explicit XmlScanner(XmlEvents& events)
        : events_(events)
    { }

    // Scans the next piece, which is well-formed UTF-8 ending on a character boundary.
    // False once the text seen so far cannot begin a well-formed document (the first
    // fault wins; later pieces are ignored).
    bool feed(std::string_view piece);

    // feed for a piece the caller has found to be plain ASCII XML (isPlainAsciiXml),
    // whose characters are not looked at again.
    bool feedPlainAscii(std::string_view piece);

    // Ends the text: false when it is not one whole well-formed document.
    bool finish();

    // Throws the events' first failure, if there was one.
    void rethrowEventsFailure() const;

private:
    enum class Step : std::uint8_t { advanced, needMore, malformed };

    bool feedCharacters(std::string_view piece);
    std::size_t scan(std::string_view in, bool final);
    Step scanToken(std::string_view in, std::size_t& pos, bool final);
    Step text(std::string_view in, std::size_t& pos, bool final);
    Step emitText(std::string_view in, std::size_t begin, std::size_t end);
    void emitWithLineFeeds(std::string_view text);
    Step reference(std::string_view in, std::size_t& pos, std::string& out) const;
    void deliverCharacters(std::string_view text);
    void deliverStart(std::string_view name);
    void deliverEnd();
    Step startTag(std::string_view in, std::size_t& pos);
    Step attributeValue(std::string_view in, std::size_t& pos);
    Step decodeAttributeValue(std::string_view in, std::size_t begin, std::size_t end);
    Step endTag(std::string_view in, std::size_t& pos);
    Step comment(std::string_view in, std::size_t& pos) const;
    Step cdata(std::string_view in, std::size_t& pos);
    Step processingInstruction(std::string_view in, std::size_t& pos);
    bool xmlDeclaration(std::string_view declaration) const;
    bool uniqueAttributeNames() const;
    bool tokenStillCut(std::string_view in);
    void rememberCutToken(std::string_view token);

    XmlEvents& events_;
    std::optional<TableInputError> eventsFailure_;
    bool failed_ = false;
    bool started_ = false; // past the byte order mark
    bool atStart_ = true; // where only the XML declaration may stand
    bool rootSeen_ = false;
    std::string pending_; // the unscanned end of the text so far
    // A token cut by a piece's end is searched for its end as pieces arrive, and parsed
    // only once it is whole, so that a huge token is not parsed again for every piece.
    bool tokenCut_ = false;
    std::size_t cutSearchedTo_ = 0;
    char cutQuote_ = 0;
    std::vector<char> openNames_; // the names of the open elements, one after another
    std::vector<std::uint32_t> nameStarts_; // where each open element's name starts
    // Values with references or carriage returns are decoded into one buffer; their views
    // are made once the whole tag is read, as the buffer may move while it grows.
    struct DecodedValue {
        std::size_t attribute = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<XmlAttribute> attributes_;
    std::vector<DecodedValue> decodedValues_;
    std::string decodedValueText_;
    std::string decodedText_;
};

} // namespace tallyline
