/*
 * Tests an incremental XML scanner by feeding each document through scanInPieces. Its
 * RecordedEvents sink turns the start, end and character callbacks into one string, so each result
 * can be compared with an expected line. Every well-formed case must give the same record whether
 * it is fed whole, one byte at a time or three bytes at a time. Pieces are widened to whole UTF-8
 * characters. Every malformed case must fail, either in feed or in finish. A large document checks
 * tokens cut at many piece sizes, and a last test checks the two error messages of checkPartText.
 */
#include "table_input/table_input_error.h"
#include "table_input/xml_part_scan.h"
#include "table_input/xml_scanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tallyline {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// The events as one line of text: "<name a=v>" for a start, "</>" for an end and the
// characters as they come, joined, between them.
class RecordedEvents : public XmlEvents {
public:
    // Records "<name", then " name=value" for each attribute in the order given, then ">". Values
    // appear exactly as the scanner hands them over, with no quotes, so the expected strings show
    // decoded text: y='&lt;&#x41;&#66;' is expected as y=<AB.
    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        record_ += "<" + std::string(name);
        for (const XmlAttribute& attribute : attributes)
            record_ += " " + std::string(attribute.name) + "=" + std::string(attribute.value);
        record_ += ">";
    }
    void endElement() override { record_ += "</>"; }
    // Text is appended with no separator, so text that arrives in several callbacks records the
    // same as text that arrives in one. Piece feeding may split text this way.
    void characters(std::string_view text) override { record_ += text; }
    const std::string& record() const { return record_; }

private:
    std::string record_;
};

// Scans the text in pieces of `pieceBytes` (whole characters each), or whole when 0;
// nullopt when it is not well-formed.
std::optional<std::string> scanInPieces(std::string_view text, std::size_t pieceBytes)
{
    RecordedEvents events;
    XmlScanner scanner(events);
    std::size_t offset = 0;
    while (offset < text.size()) {
        // With pieceBytes 0 the whole text is one piece. Otherwise the piece ends pieceBytes
        // further on, clipped to the end of the text.
        std::size_t end = pieceBytes == 0 ? text.size() : std::min(text.size(), offset + pieceBytes);
        // Bytes of the form 10xxxxxx are UTF-8 continuation bytes, and the end moves past them.
        // With pieceBytes 1 at "\xC3\xA9", end first lands on 0xA9, moves one byte further, and
        // the piece is two bytes long.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end; // never inside a character
        // A refused piece ends the scan at once, and finish is not called after it.
        if (!scanner.feed(text.substr(offset, end - offset)))
            return std::nullopt;
        offset = end;
    }
    // finish must follow the last piece. For the empty case the loop never runs, so only finish
    // can refuse it.
    if (!scanner.finish())
        return std::nullopt;
    return events.record();
}

TEST(XmlScanner, ReportsTheContentOfWellFormedDocuments)
{
    const struct {
        const char* name;
        std::string text;
        const char* want;
    } cases[] = {
        {"empty element", "<a/>", "<a></>"},
        {"declaration, comments, instructions and space around the root",
            "<?xml version=\"1.0\" encoding='UTF-8' standalone=\"yes\" ?>\n<!-- c --><?pi "
            "data?>\n<a/>\n<!---->\t<?pi?>",
            "<a></>"},
        {"byte order mark", "\xEF\xBB\xBF<?xml version=\"1.1\"?><a/>", "<a></>"},
        {"attributes in order, references decoded", R"(<a x="1" y='&lt;&#x41;&#66;' z="a>b"/>)",
            "<a x=1 y=<AB z=a>b></>"},
        {"nested elements and text", "<a>x<b>y</b>z</a>", "<a>x<b>y</>z</>"},
        {"predefined entities", "<a>&amp;&lt;&gt;&apos;&quot;</a>", "<a>&<>'\"</>"},
        {"character references, leading zeros allowed", "<a>&#x00041;&#0066;&#x1F600;</a>", "<a>AB\xF0\x9F\x98\x80</>"},
        {"CDATA as text, markup inside kept", "<a><![CDATA[<b>&amp;]]]></a>", "<a><b>&amp;]</>"},
        {"line ends become line feeds", "<a x=\"1\r\n2\r3\">a\r\nb\rc<![CDATA[d\r\ne]]></a>",
            "<a x=1\n2\n3>a\nb\ncd\ne</>"},
        {"one or two brackets in text", "<a>]]] ]]</a>", "<a>]]] ]]</>"},
        {"space around the equals sign and before the end", "<a x = \"1\"\n></a >", "<a x=1></>"},
        {"names of other scripts, prefixes kept", "<x:\xC3\xA9l\xC3\xA8ve \xE6\x97\xA5:a=\"1\"/>",
            "<x:\xC3\xA9l\xC3\xA8ve \xE6\x97\xA5:a=1></>"},
        {"instruction whose target only begins with xml", "<?xml-stylesheet href=\"a\"?><a/>", "<a></>"},
        {"tab, line feed and carriage return allowed", "<a>\t\n</a>", "<a>\t\n</>"},
    };
    // Each case runs whole, in one-byte pieces and in three-byte pieces, so its tokens are also
    // seen cut at many positions. The traces name the case and the piece size on a failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t pieceBytes : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(pieceBytes);
            EXPECT_EQ(scanInPieces(c.text, pieceBytes), c.want);
        }
    }
}

TEST(XmlScanner, RefusesWhatXml10Forbids)
{
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"only a declaration", "<?xml version=\"1.0\"?>"},
        {"raw control character", "<a>a\vb</a>"},
        {"raw NUL", std::string("<a>a\0b</a>", 8)},
        {"raw U+FFFE", "<a>\xEF\xBF\xBE</a>"},
        {"raw U+FFFF in an attribute", "<a x=\"\xEF\xBF\xBF\"/>"},
        {"reference to U+0001", "<a>&#1;</a>"},
        {"reference to NUL", "<a>&#0;</a>"},
        {"reference to a surrogate", "<a>&#xD800;</a>"},
        {"reference beyond U+10FFFF", "<a>&#x110000;</a>"},
        {"reference with a capital X", "<a>&#X41;</a>"},
        {"reference without digits", "<a>&#;</a>"},
        {"reference without semicolon", "<a>&amp</a>"},
        {"undefined entity", "<a>&xxe;</a>"},
        {"undefined entity in an attribute", "<a x=\"&xxe;\"/>"},
        {"bare ampersand", "<a>a & b</a>"},
        {"mismatched end tag", "<a><b></a></b>"},
        {"unclosed element", "<a><b></b>"},
        {"end tag without start", "<a/></a>"},
        {"second root", "<a/><b/>"},
        {"text before the root", "x<a/>"},
        {"text after the root", "<a/>x"},
        {"reference outside the root", "&#32;<a/>"},
        {"second byte order mark", "\xEF\xBB\xBF\xEF\xBB\xBF<a/>"},
        {"byte order mark after the declaration", "<?xml version=\"1.0\"?>\xEF\xBB\xBF<a/>"},
        {"declaration after space", " <?xml version=\"1.0\"?><a/>"},
        {"declaration after a comment", "<!--c--><?xml version=\"1.0\"?><a/>"},
        {"declaration inside the root", "<a><?xml version=\"1.0\"?></a>"},
        {"declaration in capitals", "<?XML version=\"1.0\"?><a/>"},
        {"declaration without version", "<?xml encoding=\"UTF-8\"?><a/>"},
        {"declaration with version 2.0", "<?xml version=\"2.0\"?><a/>"},
        {"declaration out of order", "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?><a/>"},
        {"declaration with another pseudo-attribute", "<?xml version=\"1.0\" other=\"x\"?><a/>"},
        {"standalone neither yes nor no", "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>"},
        {"duplicate attribute", "<a x=\"1\" x=\"2\"/>"},
        {"duplicate among many attributes",
            "<a a=\"\" b=\"\" c=\"\" d=\"\" e=\"\" f=\"\" g=\"\" h=\"\" i=\"\" e=\"\"/>"},
        {"attributes without space between", "<a x=\"1\"y=\"2\"/>"},
        {"attribute without quotes", "<a x=1/>"},
        {"attribute without value", "<a x/>"},
        {"less-than sign in an attribute", "<a x=\"<\"/>"},
        {"name starting with a digit", "<1a/>"},
        {"name starting with a hyphen", "<-a/>"},
        {"space after the opening bracket", "< a/>"},
        {"double hyphen in a comment", "<a><!-- a -- b --></a>"},
        {"comment ending in three hyphens", "<a><!-- a ---></a>"},
        {"unclosed comment", "<a/><!-- a"},
        {"CDATA outside the root", "<![CDATA[x]]><a/>"},
        {"CDATA end in text", "<a>]]></a>"},
        {"unknown markup declaration", "<a><!ELEMENT a ANY></a>"},
        {"instruction without a target", "<a><? x?></a>"},
        {"instruction target glued to its data", "<a><?pi\"x\"?></a>"},
        {"unclosed start tag", "<a"},
        {"slash not closing the tag", "<a / >"},
    };
    // Every case must give nullopt at every piece size, whether the refusal comes from a feed or
    // from finish.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t pieceBytes : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(pieceBytes);
            EXPECT_EQ(scanInPieces(c.text, pieceBytes), std::nullopt);
        }
    }
}

TEST(XmlScanner, ReadsTokensThatPiecesCutAnywhere)
{
    // Long tokens of every kind, fed in pieces of many sizes, read as they do whole.
    const std::string longValue(100000, 'v');
    // Each run of 70000 or 100000 bytes is longer than the largest piece size, 65536, so every
    // such token spans several pieces at every size tried.
    const std::string text = "<?xml version=\"1.0\"?><!--" + std::string(70000, 'c') + "--><root a=\"" + longValue
        + "\" b='>'>" + std::string(70000, 't') + "&#x00000000041;&amp;\r\n\xC3\xA9\xE6\x97\xA5" + "<![CDATA["
        + std::string(70000, 'd') + "]]>" + "<?pi " + std::string(70000, 'p') + "?></root>";
    const std::optional<std::string> whole = scanInPieces(text, 0);
    ASSERT_TRUE(whole);
    // The declaration, the comment and the instruction give no events. The reference with many
    // leading zeros gives "A", "&amp;" gives "&", CR LF gives "\n", and the ">" in attribute b is
    // kept.
    EXPECT_EQ(*whole,
        "<root a=" + longValue + " b=>>" + std::string(70000, 't') + "A&\n\xC3\xA9\xE6\x97\xA5"
            + std::string(70000, 'd') + "</>");
    // Each result must equal the whole-text result. 4095, 4096 and 4097 place cuts just before, at
    // and just after 4096-byte boundaries.
    for (const std::size_t pieceBytes : {1, 2, 7, 4095, 4096, 4097, 65536})
        EXPECT_EQ(scanInPieces(text, pieceBytes), whole) << pieceBytes;
}

TEST(CheckPartText, RefusesDeclarationsBeforeAnythingElse)
{
    // The end tag without a start would fail the scan on its own, yet the declaration message is
    // expected, so a declaration is reported ahead of other faults. A lowercase "doctype" counts
    // as a declaration too.
    EXPECT_THAT([] { checkPartText("</a><!doctype a><a/>", "styles"); },
        ThrowsMessage<TableInputError>(StrEq("The XLSX file contains unsupported XML declarations.")));
    // A raw vertical tab is refused with a message built from the part name passed as the second
    // argument.
    EXPECT_THAT([] { checkPartText("<a>\v</a>", "styles"); },
        ThrowsMessage<TableInputError>(StrEq("The XLSX file contains invalid styles.")));
    // "!DOCTYPE" that does not follow "<" is only text, so it is accepted.
    EXPECT_NO_THROW(checkPartText("<a>!DOCTYPE <b>!</b></a>", "styles"));
}

} // namespace
} // namespace tallyline
