#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace tallyline {

// One parsed workbook part. The document points into the part's own text, so the two
// live and die together.
class XmlPart {
public:
    XmlPart() = default;
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    pugi::xml_node root() const { return document_.document_element(); }
    const pugi::xml_document& document() const { return document_; }
    // The size of the text the document was parsed from, which bounds the work spent on it.
    std::size_t textSize() const { return textSize_; }

private:
    std::string text_;
    std::size_t textSize_ = 0;
    pugi::xml_document document_;

    friend std::unique_ptr<const XmlPart> parsePart(std::string bytes, std::string_view wording);
};

// Parses one of the small parts into a tree, as UTF-8 whatever its declaration says,
// malformed bytes becoming U+FFFD. A document type or entity declaration anywhere in the
// text, in any letter case and even inside a comment, is refused before parsing, so
// entities are never expanded and nothing outside the file is ever read. A part that is
// not one well-formed XML 1.0 document fails with "The XLSX file contains invalid
// <wording>.".
std::unique_ptr<const XmlPart> parsePart(std::string bytes, std::string_view wording);

} // namespace tallyline
