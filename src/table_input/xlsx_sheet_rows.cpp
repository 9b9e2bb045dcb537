#include "table_input/xlsx_sheet_rows.h"

#include "table_input/table_limits.h"
#include "table_input/xlsx_cell_values.h"
#include "table_input/xlsx_limits.h"
#include "table_input/xlsx_shared_strings.h"
#include "table_input/xlsx_styles.h"
#include "table_input/xml_page_allocator.h"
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
        // Room for what a part of this size usually yields (a cell takes some 30 bytes of
        // XML and yields a short text), so that the buffers are not copied as they grow.
        const std::size_t partBytes = worksheet_.textSize();
        rows_.reserveFields(partBytes / 32);
        rows_.text().reserve(partBytes / 2);
        adviseHugePages(rows_.text().data(), rows_.text().capacity());
        walkDescendants(worksheet_.document(), budget_, [&](pugi::xml_node node) {
            if (!hasLocalName(node, "row"))
                return Walk::into;
            // Rows inside rows are rows too, but an ordinary row holds none, and its
            // cells need not be walked twice.
            const bool holdsRows = readRow(node);
            if (rows_.rowCount() > maxWorkbookRows)
                return Walk::stop;
            return holdsRows ? Walk::into : Walk::over;
        });
        return std::move(rows_);
    }

private:
    // What a cell's subtree holds besides its value, which only odd files have.
    struct Nesting {
        bool rows = false;
        bool cells = false;
    };

    // Reads one row; true when a row is nested inside it.
    bool readRow(pugi::xml_node row)
    {
        std::size_t nextColumn = 0;
        bool holdsRows = false;
        walkDescendants(row, budget_, [&](pugi::xml_node node) {
            if (node.type() != pugi::node_element)
                return Walk::into;
            const std::string_view name = localName(node.name());
            holdsRows = holdsRows || name == "row";
            if (name != "c")
                return Walk::into;
            const CellAttributes attributes = cellAttributesOf(node);
            const std::optional<std::size_t> referenced = columnIndexOf(attributes.reference);
            const std::size_t column = referenced ? *referenced : nextColumn;
            nextColumn = column + 1;
            const Nesting nesting = column < maxSheetColumns ? readCell(node, attributes, column) : scanNesting(node);
            holdsRows = holdsRows || nesting.rows;
            return nesting.rows || nesting.cells ? Walk::into : Walk::over;
        });
        cells_.moveRowTo(rows_);
        return holdsRows;
    }

    // The three attributes a cell is read by, in one pass over its attributes (the first
    // of each name counts, as a lookup by name would find it).
    struct CellAttributes {
        const char* reference = "";
        const char* type = "";
        const char* style = "";
    };

    static CellAttributes cellAttributesOf(pugi::xml_node cell)
    {
        CellAttributes found;
        bool reference = false;
        bool type = false;
        bool style = false;
        for (pugi::xml_attribute attribute = cell.first_attribute(); attribute; attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            if (name[0] == '\0' || name[1] != '\0')
                continue;
            if (name[0] == 'r' && !reference) {
                found.reference = attribute.value();
                reference = true;
            } else if (name[0] == 't' && !type) {
                found.type = attribute.value();
                type = true;
            } else if (name[0] == 's' && !style) {
                found.style = attribute.value();
                style = true;
            }
        }
        return found;
    }

    Nesting scanNesting(pugi::xml_node cell)
    {
        Nesting nesting;
        walkDescendants(cell, budget_, [&](pugi::xml_node node) {
            nesting.rows = nesting.rows || hasLocalName(node, "row");
            nesting.cells = nesting.cells || hasLocalName(node, "c");
            return true;
        });
        return nesting;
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

    // Stores the cell's text under its column, walking its subtree once for the value
    // (or the inline string's texts) and for anything nested.
    Nesting readCell(pugi::xml_node cell, const CellAttributes& attributes, std::size_t column)
    {
        const std::string_view type = attributes.type;
        const bool inlineString = type == "inlineStr";
        const std::size_t begin = cells_.text().size();
        if (!inlineString) {
            // Almost every cell holds nothing or one childless value element: read it
            // without a walk.
            const pugi::xml_node only = cell.first_child();
            const bool plainValue = !only
                || (only.type() == pugi::node_element && !only.first_child() && !only.next_sibling() && localName(only.name()) == "v");
            if (plainValue) {
                budget_.spend();
                appendValueText(attributes, only);
                cells_.set(column, begin);
                return {};
            }
        }
        Nesting nesting;
        pugi::xml_node value;
        walkDescendants(cell, budget_, [&](pugi::xml_node node) {
            if (node.type() != pugi::node_element)
                return true;
            const std::string_view name = localName(node.name());
            nesting.rows = nesting.rows || name == "row";
            nesting.cells = nesting.cells || name == "c";
            if (inlineString && name == "t")
                appendTextOf(node, cells_.text(), cells_.text().size() + allowance(), budget_);
            if (!value && name == "v")
                value = node;
            return true;
        });
        if (!inlineString)
            appendValueText(attributes, value);
        cells_.set(column, begin);
        return nesting;
    }

    void appendValueText(const CellAttributes& attributes, pugi::xml_node value)
    {
        const std::string_view type = attributes.type;
        if (type == "e")
            return; // error values are dropped
        const std::string_view valueText = textOf(value);
        if (type == "s") {
            const std::optional<std::int64_t> index = readInteger(trimText(valueText));
            const bool known = index && *index >= 0 && static_cast<std::uint64_t>(*index) < sharedStrings_.size();
            if (known)
                append(sharedStrings_.at(static_cast<std::size_t>(*index)));
        } else if (type == "b") {
            append(valueText == "1" ? "TRUE" : "FALSE");
        } else {
            const NumberFormatKind kind = valueText.empty() ? NumberFormatKind::plain
                                                            : dateStyles_.kindOf(readInteger(attributes.style));
            if (kind == NumberFormatKind::plain)
                append(valueText);
            else
                append(formatSerial(valueText, kind, date1904_));
        }
    }

    // The text of the value element. Almost every value is one run of text kept in the
    // element itself, which is read where it stands; anything else is joined in a buffer.
    std::string_view textOf(pugi::xml_node value)
    {
        if (!value)
            return {};
        if (!value.first_child())
            return value.value();
        value_.clear();
        appendTextOf(value, value_, allowance(), budget_);
        return value_;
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
