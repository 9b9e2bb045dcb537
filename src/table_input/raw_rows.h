#pragma once

#include "text/unicode_text.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// One field of a raw row: its 0-based column and where its text ends in the row set's
// shared text buffer (it starts where the previous field of the buffer ended).
struct RawField {
    std::uint32_t column = 0;
    std::uint32_t end = 0;
    bool operator==(const RawField&) const = default;
};

// The rows a reader found, before they become a table: a list of rows, each a list of
// untrimmed field texts by column. Only fields that hold more than white space are kept;
// a column without a field reads as empty text. All texts live in one buffer so that a
// file of a million short cells is not a million allocations.
class RawRows {
public:
    std::size_t rowCount() const { return rowEnds_.size(); }
    // How many cells the first row had, blank ones included: a header row's blank
    // cells still make columns.
    std::size_t firstRowWidth() const { return firstRowWidth_; }
    std::span<const RawField> rowFields(std::size_t row) const;
    std::string_view fieldText(const RawField& field) const
    {
        return fieldTextAt(static_cast<std::size_t>(&field - fields_.data()));
    }
    // Fields by their index across all rows, and where each row's fields begin.
    const RawField* fieldData() const { return fields_.data(); }
    std::string_view fieldTextAt(std::size_t index) const
    {
        const std::size_t start = fieldStart(index);
        return std::string_view(text_).substr(start, fields_[index].end - start);
    }
    std::size_t rowFieldBegin(std::size_t row) const { return row == 0 ? 0 : rowEnds_[row - 1]; }
    // The row's fields as a positional list, for tests and small callers.
    std::vector<std::string> rowTexts(std::size_t row) const;

    // A row set that writes its texts over `source` itself, for a reader that only ever
    // appends pieces taken from `source` at or after the write position: the texts then
    // cost no second buffer. `finish` drops what is left of the source.
    static RawRows overwriting(std::string source);
    const std::string& source() const { return text_; }
    void finish();

    // A row set that writes its texts over `whole`'s source from `begin` on, so that a
    // later run of records can be read at the same time as the earlier ones. The part
    // only builds; `appendPart` then moves its rows after `whole`'s own. `whole` must
    // stay where it is while the part exists, and each writes only within its run.
    static RawRows overwritingPartOf(RawRows& whole, std::size_t begin);
    void appendPart(RawRows&& part);

    // Building: append a field's text in pieces, close it with its column, then close
    // the row. A row without a kept field is dropped and reports false.
    void appendToField(std::string_view piece);
    void endField(std::uint32_t column);
    bool endRow();
    // Fields are kept only when they hold more than white space; ends the field
    // without keeping it.
    void discardField();

    // The text of the field being built, and whether the row being built keeps a field.
    std::string_view pendingFieldText() const
    {
        return std::string_view(writeBase() + fieldStartOffset_, textEnd_ - fieldStartOffset_);
    }
    void removeLastPendingByte() { truncateTo(textEnd_ - 1); }
    // Room for this many fields, under huge pages where the system has them.
    void reserveFields(std::size_t count);
    bool rowHasKeptField() const { return fields_.size() > rowStartField_; }

    // The buffer every field points into (once finished, when built by overwriting).
    std::string& text() { return text_; }
    const std::string& text() const { return text_; }

private:
    std::size_t fieldStart(std::size_t fieldIndex) const { return fieldIndex == 0 ? 0 : fields_[fieldIndex - 1].end; }

    void truncateTo(std::size_t end);
    char* writeBase() { return wholeText_ ? wholeText_->data() : text_.data(); }
    const char* writeBase() const { return wholeText_ ? wholeText_->data() : text_.data(); }

    std::string text_;
    std::string* wholeText_ = nullptr; // a part's shared buffer
    std::size_t textBegin_ = 0; // where a part's texts start in it
    std::size_t textEnd_ = 0; // where the next piece goes
    bool overwriting_ = false;
    std::vector<RawField> fields_;
    std::vector<std::uint32_t> rowEnds_; // one past each row's last field in fields_
    std::size_t rowStartField_ = 0;
    std::size_t pendingRowWidth_ = 0;
    std::size_t firstRowWidth_ = 0;
    std::size_t fieldStartOffset_ = 0;
};

// Called for every field of a file, so defined here where the readers' loops can inline them.

inline void RawRows::appendToField(std::string_view piece)
{
    if (overwriting_) {
        assert(piece.data() >= writeBase() + textEnd_);
        std::memmove(writeBase() + textEnd_, piece.data(), piece.size());
    } else {
        text_.append(piece);
    }
    textEnd_ += piece.size();
}

inline void RawRows::truncateTo(std::size_t end)
{
    textEnd_ = end;
    if (!overwriting_)
        text_.resize(end);
}

inline void RawRows::endField(std::uint32_t column)
{
    pendingRowWidth_ = std::max<std::size_t>(pendingRowWidth_, std::size_t{column} + 1);
    if (isBlank(pendingFieldText())) {
        discardField();
        return;
    }
    fields_.push_back({column, static_cast<std::uint32_t>(textEnd_)});
    fieldStartOffset_ = textEnd_;
}

inline void RawRows::discardField()
{
    truncateTo(fieldStartOffset_);
}

} // namespace tallyline
