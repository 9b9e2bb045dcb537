#include "table_input/xml_excerpt.h"

namespace tallyline {

void XmlExcerpt::startElement(
    std::optional<std::uint8_t> kind, bool keepsText, std::initializer_list<std::string_view> texts)
{
    Open open{.keepsText = keepsText};
    if (kind) {
        open.node = static_cast<std::int32_t>(nodes_.size());
        const auto begin = static_cast<std::uint32_t>(text_.size());
        bool first = true;
        for (const std::string_view text : texts) {
            if (!first)
                text_ += '\0';
            text_.append(text);
            first = false;
        }
        nodes_.push_back({.kind = *kind, .textBegin = begin, .textEnd = static_cast<std::uint32_t>(text_.size())});
        textJoinable_ = false;
    }
    openTextKeepers_ += keepsText ? 1 : 0;
    open_.push_back(open);
}

bool XmlExcerpt::endElement()
{
    const Open open = open_.back();
    open_.pop_back();
    if (open.node >= 0) {
        nodes_[static_cast<std::size_t>(open.node)].end = static_cast<std::uint32_t>(nodes_.size());
        textJoinable_ = false;
    }
    openTextKeepers_ -= open.keepsText ? 1 : 0;
    return open_.empty();
}

void XmlExcerpt::characters(std::string_view text)
{
    if (openTextKeepers_ == 0)
        return;
    text_.append(text);
    if (textJoinable_) {
        nodes_.back().textEnd = static_cast<std::uint32_t>(text_.size());
        return;
    }
    const auto size = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({.kind = textKind,
        .end = size + 1,
        .textBegin = static_cast<std::uint32_t>(text_.size() - text.size()),
        .textEnd = static_cast<std::uint32_t>(text_.size())});
    textJoinable_ = true;
}

void XmlExcerpt::clear()
{
    nodes_.clear();
    open_.clear();
    openTextKeepers_ = 0;
    textJoinable_ = false;
    text_.clear();
}

void ExcerptReader::endElement()
{
    if (excerpt_.recording() && excerpt_.endElement()) {
        readExcerpt();
        excerpt_.clear();
    }
}

} // namespace tallyline
