#include "table_input/raw_rows.h"

#include "text/unicode_text.h"

#include <cassert>

namespace tallyline {

std::span<const RawField> RawRows::rowFields(std::size_t row) const
{
    assert(row < rowEnds_.size());
    const std::size_t begin = row == 0 ? 0 : rowEnds_[row - 1];
    return std::span<const RawField>(fields_).subspan(begin, rowEnds_[row] - begin);
}

std::string_view RawRows::fieldText(const RawField& field) const
{
    const auto index = static_cast<std::size_t>(&field - fields_.data());
    assert(index < fields_.size());
    const std::size_t start = fieldStart(index);
    return std::string_view(text_).substr(start, field.end - start);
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

RawRows RawRows::fromLists(const std::vector<std::vector<std::string>>& rows)
{
    RawRows raw;
    for (const auto& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            raw.appendToField(row[column]);
            raw.endField(static_cast<std::uint32_t>(column));
        }
        raw.endRow();
    }
    return raw;
}

void RawRows::endField(std::uint32_t column)
{
    if (isBlank(std::string_view(text_).substr(fieldStartOffset_))) {
        discardField();
        return;
    }
    fields_.push_back({column, static_cast<std::uint32_t>(text_.size())});
    fieldStartOffset_ = text_.size();
}

void RawRows::discardField()
{
    text_.resize(fieldStartOffset_);
}

bool RawRows::endRow()
{
    text_.resize(fieldStartOffset_);
    if (fields_.size() == rowStartField_)
        return false;
    rowEnds_.push_back(static_cast<std::uint32_t>(fields_.size()));
    rowStartField_ = fields_.size();
    return true;
}

} // namespace tallyline
