#pragma once

#include "table_input/xml_scanner.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// The elements of one subtree that a streamed reader needs, in document order, each
// with the texts below it where the reader wants them. A reader whose items may nest
// (rows in rows, strings in strings) reads each outermost item from its excerpt as it
// would from a whole document, while an ordinary item costs a handful of nodes. Other
// elements leave no node, which keeps every descendant relation between kept ones.
class XmlExcerpt {
public:
    static constexpr std::uint8_t textKind = 0;

    struct Node {
        std::uint8_t kind = textKind; // the reader's own kinds; textKind for text
        std::uint32_t end = 0; // one past the last node below this one
        std::uint32_t textBegin = 0; // a text node's text, or what the reader stored with an element
        std::uint32_t textEnd = 0;
    };

    // Whether an element is open in the excerpt, that is, whether the events belong to it.
    bool recording() const { return !open_.empty(); }

    // An element starts: kept as a node of `kind` unless that is nullopt, with `texts`
    // stored beside it, parted by NUL characters, which no XML text can hold; the texts
    // below it are kept when `keepsText`.
    void startElement(
        std::optional<std::uint8_t> kind, bool keepsText = false, std::initializer_list<std::string_view> texts = {});

    // The innermost open element ends; true when that was the excerpt's first element.
    bool endElement();

    // Kept only below an element that keeps texts; adjacent texts join.
    void characters(std::string_view text);

    std::span<const Node> nodes() const { return nodes_; }
    std::string_view textOf(const Node& node) const
    {
        return std::string_view(text_).substr(node.textBegin, node.textEnd - node.textBegin);
    }

    void clear();

private:
    struct Open {
        std::int32_t node = -1; // -1 for an element that leaves no node
        bool keepsText = false;
    };

    std::vector<Node> nodes_;
    std::vector<Open> open_;
    std::size_t openTextKeepers_ = 0;
    bool textJoinable_ = false; // the last node is text and no kept element came since
    std::string text_;
};

// The events of a reader whose items may nest: each outermost item is kept as an
// excerpt while it streams by and read once it ends. The reader decides, element by
// element, what its excerpt keeps.
class ExcerptReader : public XmlEvents {
public:
    void endElement() final;
    void characters(std::string_view text) final { excerpt_.characters(text); }

protected:
    // Reads the excerpt of one outermost item, which is cleared afterwards.
    virtual void readExcerpt() = 0;

    XmlExcerpt excerpt_;
};

} // namespace tallyline
