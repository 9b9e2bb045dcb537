#include "table_input/raw_rows.h"

#include "table_input/huge_pages.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

namespace tallyline {

std::span<const RawField> RawRows::rowFields(std::size_t row) const
{
    assert(row < rowEnds_.size());
    const std::size_t begin = rowFieldBegin(row);
    return std::span<const RawField>(fields_).subspan(begin, rowEnds_[row] - begin);
}

std::vector<std::string> RawRows::rowTexts(std::size_t row) const
{
    std::vector<std::string> texts;
    for (const RawField& field : rowFields(row)) {
        if (texts.size() <= field.column)
            texts.resize(field.column + 1);
        texts[field.column] = std::string(fieldText(field));
    }
    return texts;
}

RawRows RawRows::overwriting(std::string source)
{
    RawRows rows;
    rows.text_ = std::move(source);
    rows.overwriting_ = true;
    return rows;
}

void RawRows::finish()
{
    if (overwriting_) {
        text_.resize(textEnd_);
        overwriting_ = false;
    }
}

void RawRows::reserveFields(std::size_t count)
{
    fields_.reserve(count);
    adviseHugePages(fields_.data(), fields_.capacity() * sizeof(RawField));
}

void RawRows::appendToField(std::string_view piece)
{
    if (overwriting_) {
        assert(piece.data() >= text_.data() + textEnd_);
        std::memmove(text_.data() + textEnd_, piece.data(), piece.size());
    } else {
        text_.append(piece);
    }
    textEnd_ += piece.size();
}

void RawRows::truncateTo(std::size_t end)
{
    textEnd_ = end;
    if (!overwriting_)
        text_.resize(end);
}

namespace {

// Most fields start with a letter or digit; only the others need the full test.
bool fieldIsBlank(std::string_view text)
{
    if (text.empty())
        return true;
    const auto first = static_cast<unsigned char>(text.front());
    const bool plainFirst = first > 0x20 && first < 0x80;
    return !plainFirst && isBlank(text);
}

} // namespace

void RawRows::endField(std::uint32_t column)
{
    pendingRowWidth_ = std::max<std::size_t>(pendingRowWidth_, std::size_t{column} + 1);
    if (fieldIsBlank(pendingFieldText())) {
        discardField();
        return;
    }
    fields_.push_back({column, static_cast<std::uint32_t>(textEnd_)});
    fieldStartOffset_ = textEnd_;
}

void RawRows::discardField()
{
    truncateTo(fieldStartOffset_);
}

bool RawRows::endRow()
{
    truncateTo(fieldStartOffset_);
    const std::size_t width = std::exchange(pendingRowWidth_, 0);
    if (fields_.size() == rowStartField_)
        return false;
    if (rowEnds_.empty())
        firstRowWidth_ = width;
    rowEnds_.push_back(static_cast<std::uint32_t>(fields_.size()));
    rowStartField_ = fields_.size();
    return true;
}

} // namespace tallyline
