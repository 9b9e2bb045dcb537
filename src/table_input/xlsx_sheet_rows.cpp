#include "table_input/xlsx_sheet_rows.h"

#include "table_input/table_limits.h"
#include "table_input/xlsx_cell_values.h"
#include "table_input/xlsx_limits.h"
#include "table_input/xlsx_shared_strings.h"
#include "table_input/xlsx_styles.h"
#include "table_input/xml_part.h"
#include "table_input/xml_walk.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <cstring>

namespace tallyline {

namespace {

// The cells of the row being read, each a stretch of one text buffer, found by column
// through a table the width of a sheet that is reset after each row.
class RowCells {
public:
    RowCells()
        : slotByColumn_(maxSheetColumns, -1)
    {
    }

    std::string& text() { return text_; }
    std::size_t textSize() const { return text_.size(); }

    // Gives the column the text appended since `begin`.
    void set(std::size_t column, std::size_t begin)
    {
        const Slot slot {static_cast<std::uint32_t>(column), begin, text_.size()};
        std::int32_t& index = slotByColumn_[column];
        if (index >= 0) {
            slots_[static_cast<std::size_t>(index)] = slot;
            return;
        }
        index = static_cast<std::int32_t>(slots_.size());
        slots_.push_back(slot);
    }

    // Hands the row to `rows` in column order and starts the next one.
    void moveRowTo(RawRows& rows)
    {
        const auto byColumn = [](const Slot& a, const Slot& b) { return a.column < b.column; };
        if (!std::is_sorted(slots_.begin(), slots_.end(), byColumn))
            std::sort(slots_.begin(), slots_.end(), byColumn);
        for (const Slot& slot : slots_) {
            rows.appendToField(std::string_view(text_).substr(slot.begin, slot.end - slot.begin));
            rows.endField(slot.column);
            slotByColumn_[slot.column] = -1;
        }
        rows.endRow();
        slots_.clear();
        text_.clear();
    }

private:
    struct Slot {
        std::uint32_t column = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<std::int32_t> slotByColumn_;
    std::vector<Slot> slots_;
    std::string text_;
};

class SheetReader {
public:
    SheetReader(const XmlPart& worksheet, const SharedStrings& sharedStrings, const DateStyles& dateStyles, bool date1904)
        : worksheet_(worksheet)
        , sharedStrings_(sharedStrings)
        , dateStyles_(dateStyles)
        , date1904_(date1904)
        , budget_(worksheet.textSize())
    {
    }

    RawRows read()
    {
        walkDescendants(worksheet_.document(), budget_, [&](pugi::xml_node node) {
            if (hasLocalName(node, "row"))
                readRow(node);
            return rows_.rowCount() <= maxWorkbookRows;
        });
        return std::move(rows_);
    }

private:
    void readRow(pugi::xml_node row)
    {
        std::size_t nextColumn = 0;
        walkDescendants(row, budget_, [&](pugi::xml_node cell) {
            if (!hasLocalName(cell, "c"))
                return true;
            const std::optional<std::size_t> referenced = columnIndexOf(cell.attribute("r").value());
            const std::size_t column = referenced ? *referenced : nextColumn;
            nextColumn = column + 1;
            if (column < maxSheetColumns) {
                const std::size_t begin = cells_.text().size();
                appendCellText(cell);
                cells_.set(column, begin);
            }
            return true;
        });
        cells_.moveRowTo(rows_);
    }

    // What the row's text buffer may still grow by.
    std::size_t allowance() const
    {
        const std::size_t used = rows_.text().size() + cells_.textSize();
        return used < maxWorkbookTextBytes ? maxWorkbookTextBytes - used : 0;
    }

    void append(std::string_view text)
    {
        if (text.size() > allowance())
            throw TableInputError(xlsx_messages::tooLarge);
        cells_.text().append(text);
    }

    void appendCellText(pugi::xml_node cell)
    {
        const std::string_view type = cell.attribute("t").value();
        if (type == "inlineStr") {
            walkDescendants(cell, budget_, [&](pugi::xml_node node) {
                if (hasLocalName(node, "t"))
                    appendTextOf(node, cells_.text(), cells_.text().size() + allowance(), budget_);
                return true;
            });
            return;
        }
        if (type == "e")
            return; // error values are dropped

        value_.clear();
        if (const pugi::xml_node value = firstDescendant(cell, "v", budget_))
            appendTextOf(value, value_, allowance(), budget_);
        if (type == "s") {
            const std::optional<std::int64_t> index = readInteger(trimText(value_));
            const bool known = index && *index >= 0 && static_cast<std::uint64_t>(*index) < sharedStrings_.size();
            if (known)
                append(sharedStrings_.at(static_cast<std::size_t>(*index)));
        } else if (type == "b") {
            append(value_ == "1" ? "TRUE" : "FALSE");
        } else {
            const NumberFormatKind kind = value_.empty() ? NumberFormatKind::plain
                                                         : dateStyles_.kindOf(readInteger(cell.attribute("s").value()));
            append(kind == NumberFormatKind::plain ? value_ : formatSerial(value_, kind, date1904_));
        }
    }

    const XmlPart& worksheet_;
    const SharedStrings& sharedStrings_;
    const DateStyles& dateStyles_;
    bool date1904_;
    WalkBudget budget_;
    RawRows rows_;
    RowCells cells_;
    std::string value_;
};

} // namespace

RawRows readSheetRows(const XmlPart& worksheet, const SharedStrings& sharedStrings, const DateStyles& dateStyles, bool date1904)
{
    return SheetReader(worksheet, sharedStrings, dateStyles, date1904).read();
}

} // namespace tallyline
