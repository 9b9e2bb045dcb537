#pragma once

// A small XML writer: elements nest by start and end, text and attribute values are
// escaped here, so that no value a user typed can change the document's structure.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallyline {

class XmlWriter {
public:
    using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

    // Starts the document with its declaration.
    XmlWriter();

    void start(std::string_view name, const Attributes& attributes = {});
    void end();
    // <name attributes>text</name>, on one line.
    void element(std::string_view name, std::string_view text, const Attributes& attributes = {});
    // The document, once every element is ended.
    std::string take();

    // Text as XML takes it: markup characters escaped, and the control characters XML 1.0
    // cannot hold left out.
    static std::string escaped(std::string_view text);

private:
    void openTag(std::string_view name, const Attributes& attributes);

    std::string out_;
    std::vector<std::string> open_;
};

} // namespace tallyline
