/*
 * Builds an indented UTF-8 XML document in one string. start opens an element on its own line and
 * pushes its name; end pops the name and closes it; element writes a leaf with its text inline;
 * take hands the text over once every started element has been ended. Each open element indents by
 * two spaces, and text and attribute values are escaped as they are written.
 */
#include "documents/xml_writer.h"

#include <stdexcept>

namespace tallyline {

// Every document starts with the declaration.
XmlWriter::XmlWriter()
    : out_("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
{ }

// Control bytes below 0x20 other than tab, newline and carriage return are dropped, because XML
// 1.0 cannot carry them. A carriage return becomes &#13; so that parsers do not normalise it away,
// and bytes from 0x80 up pass through unchanged as UTF-8.
std::string XmlWriter::escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
        case '\t':
            out += c;
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
        }
    }
    return out;
}

// Writes no newline, so callers add their own. Attributes are written in the order given, with
// only their values escaped.
void XmlWriter::openTag(std::string_view name, const Attributes& attributes)
{
    out_.append(open_.size() * 2, ' ');
    out_ += '<';
    out_ += name;
    for (const auto& [key, value] : attributes) {
        out_ += ' ';
        out_ += key;
        out_ += "=\"";
        out_ += escaped(value);
        out_ += '"';
    }
    out_ += '>';
}

void XmlWriter::start(std::string_view name, const Attributes& attributes)
{
    openTag(name, attributes);
    out_ += '\n';
    open_.emplace_back(name);
}

void XmlWriter::end()
{
    // An unbalanced end throws rather than write a closing tag for the wrong element.
    if (open_.empty())
        throw std::logic_error("XmlWriter::end without an open element");
    const std::string name = std::move(open_.back());
    open_.pop_back();
    out_.append(open_.size() * 2, ' ');
    out_ += "</" + name + ">\n";
}

// Written at the current depth without pushing onto open_.
void XmlWriter::element(std::string_view name, std::string_view text, const Attributes& attributes)
{
    openTag(name, attributes);
    out_ += escaped(text);
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

std::string XmlWriter::take()
{
    if (!open_.empty())
        throw std::logic_error("XmlWriter::take with " + open_.back() + " still open");
    // out_ is moved from, so take is meant to be called once.
    return std::move(out_);
}

} // namespace tallyline
