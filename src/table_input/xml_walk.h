#pragma once

#include "table_input/table_input_error.h"
#include "table_input/walk_budget.h"
#include "table_input/xlsx_limits.h"
#include "table_input/xml_characters.h"

#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace tallyline {


inline bool hasLocalName(pugi::xml_node node, std::string_view name)
{
    return node.type() == pugi::node_element && localName(node.name()) == name;
}

// What a walk does after visiting a node.
enum class Walk { into, over, stop };

// Calls `visit` for every node below `top` in document order, without recursion, so
// that any depth of nesting is safe. `visit` returns a Walk to go into the node's
// children, to pass over them, or to stop; a visitor returning bool goes into every
// node while it returns true.
template <typename Visit>
void walkDescendants(pugi::xml_node top, WalkBudget& budget, Visit&& visit)
{
    pugi::xml_node node = top.first_child();
    while (node) {
        budget.spend();
        Walk next = Walk::into;
        if constexpr (std::is_same_v<decltype(visit(node)), bool>)
            next = visit(node) ? Walk::into : Walk::stop;
        else
            next = visit(node);
        if (next == Walk::stop)
            return;
        if (next == Walk::into) {
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
        }
        // Up until a node has a next sibling, but never above `top`.
        for (;;) {
            if (const pugi::xml_node sibling = node.next_sibling()) {
                node = sibling;
                break;
            }
            node = node.parent();
            if (node == top)
                return;
        }
    }
}

// The first element below `top`, in document order, with the given local name; an empty
// node when there is none.
inline pugi::xml_node firstDescendant(pugi::xml_node top, std::string_view name, WalkBudget& budget)
{
    pugi::xml_node found;
    walkDescendants(top, budget, [&](pugi::xml_node node) {
        if (!hasLocalName(node, name))
            return true;
        found = node;
        return false;
    });
    return found;
}

// Appends the text of an element: every text and CDATA section below it, in document
// order. Comments and processing instructions add nothing. Throws TableInputError when
// `out` would grow past `maxOutBytes`.
inline void appendTextOf(pugi::xml_node element, std::string& out, std::size_t maxOutBytes, WalkBudget& budget)
{
    const auto append = [&](const char* text) {
        const std::size_t length = std::strlen(text);
        if (length > maxOutBytes || out.size() > maxOutBytes - length)
            throw TableInputError(xlsx_messages::tooLarge);
        out.append(text, length);
    };
    // An element's first text is kept in the element itself (see parsePart), ahead of
    // its children.
    append(element.value());
    walkDescendants(element, budget, [&](pugi::xml_node node) {
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_element || type == pugi::node_pcdata || type == pugi::node_cdata)
            append(node.value());
        return true;
    });
}

} // namespace tallyline
