/*
 * Out-of-line RawRows members: row access, the two overwriting constructors, merging a part, and
 * closing a row. A field stores only its end offset and starts where the previous field ended, so
 * appendPart and endRow keep text offsets and field indices moving together.
 */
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
        // Gaps become empty strings; the list is as long as the last kept column plus one, not the
        // row's full width.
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

RawRows RawRows::overwritingPartOf(RawRows& whole, std::size_t begin)
{
    assert(whole.overwriting_ && begin <= whole.text_.size());
    RawRows part;
    part.wholeText_ = &whole.text_;
    part.overwriting_ = true;
    part.textBegin_ = begin;
    part.textEnd_ = begin;
    // The part's write position and field start begin at `begin` in the shared buffer, so its
    // field ends are offsets into the whole text until appendPart shifts them.
    part.fieldStartOffset_ = begin;
    return part;
}

void RawRows::appendPart(RawRows&& part)
{
    assert(overwriting_ && part.wholeText_ == &text_ && part.textBegin_ >= textEnd_);
    assert(part.fieldStartOffset_ == part.textEnd_ && pendingRowWidth_ == 0 && fieldStartOffset_ == textEnd_);
    const std::size_t partBytes = part.textEnd_ - part.textBegin_;
    // Closes the gap between the whole's last text and the part's first; the ranges may overlap,
    // hence memmove. For example, if the whole ends at 900 and the part covers 1000 to 1500, 500
    // bytes move to 900, the shift is 100, and a field ending at 1200 now ends at 1100.
    std::memmove(text_.data() + textEnd_, text_.data() + part.textBegin_, partBytes);
    const auto shift = static_cast<std::uint32_t>(part.textBegin_ - textEnd_);
    const auto fieldsBefore = static_cast<std::uint32_t>(fields_.size());
    fields_.reserve(fields_.size() + part.fields_.size());
    for (const RawField& field : part.fields_)
        fields_.push_back({field.column, field.end - shift});
    if (rowEnds_.empty())
        firstRowWidth_ = part.firstRowWidth_;
    rowEnds_.reserve(rowEnds_.size() + part.rowEnds_.size());
    for (const std::uint32_t rowEnd : part.rowEnds_)
        rowEnds_.push_back(rowEnd + fieldsBefore);
    textEnd_ += partBytes;
    fieldStartOffset_ = textEnd_;
    rowStartField_ = fields_.size();
}

void RawRows::finish()
{
    if (overwriting_) {
        // Drops the unread rest of the source beyond the last written text.
        text_.resize(textEnd_);
        overwriting_ = false;
    }
}

void RawRows::reserveFields(std::size_t count)
{
    fields_.reserve(count);
    adviseHugePages(fields_.data(), fields_.capacity() * sizeof(RawField));
}

bool RawRows::endRow()
{
    // Discards the text of any field still open when the row closes, and the row's width is reset
    // whether or not the row is kept.
    truncateTo(fieldStartOffset_);
    const std::size_t width = std::exchange(pendingRowWidth_, 0);
    if (fields_.size() == rowStartField_)
        return false;
    // Blank leading rows are dropped before this check, so the width comes from the first kept
    // row.
    if (rowEnds_.empty())
        firstRowWidth_ = width;
    rowEnds_.push_back(static_cast<std::uint32_t>(fields_.size()));
    rowStartField_ = fields_.size();
    return true;
}

} // namespace tallyline
