#include "table_input/xlsx_sheet_rows.h"

#include "table_input/huge_pages.h"
#include "table_input/table_limits.h"
#include "table_input/walk_budget.h"
#include "table_input/xlsx_cell_values.h"
#include "table_input/xlsx_limits.h"
#include "table_input/xlsx_shared_strings.h"
#include "table_input/xlsx_styles.h"
#include "table_input/xml_characters.h"
#include "table_input/xml_excerpt.h"
#include "table_input/xml_part_scan.h"
#include "table_input/xml_scanner.h"
#include "table_input/zip_archive.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <cassert>

namespace tallyline {

namespace {

constexpr std::size_t cellPlacementVisits = 4;

// The cells of the row being read, each a stretch of one text buffer, found by column
// through a table the width of a sheet that is reset after each row.
class RowCells {
public:
    RowCells()
        : slotByColumn_(maxSheetColumns, -1)
    { }

    std::string& text() { return text_; }
    std::size_t textSize() const { return text_.size(); }

    // Gives the column the text appended since `begin`.
    void set(std::size_t column, std::size_t begin)
    {
        const Slot slot{static_cast<std::uint32_t>(column), begin, text_.size()};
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

// What a cell's attributes ("r", "t" and "s" as written) tell its reader, read once at
// its start tag: its column, the kind of its value, and for numbers their style.
enum class CellType : std::uint8_t { number, sharedString, boolean, error, inlineString };

struct CellFacts {
    std::optional<std::size_t> column;
    std::optional<std::int64_t> style;
    CellType type = CellType::number;
};

CellType cellTypeOf(std::string_view type)
{
    if (type == "s")
        return CellType::sharedString;
    if (type == "b")
        return CellType::boolean;
    if (type == "e")
        return CellType::error;
    if (type == "inlineStr")
        return CellType::inlineString;
    return CellType::number;
}

// columnIndexOf, with the references of the first 702 columns ("A1" to "ZZ9") read
// here, as nearly all are.
std::optional<std::size_t> columnOf(std::string_view reference)
{
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (reference.size() >= 2 && upper(reference[0]) && digit(reference[1]))
        return static_cast<std::size_t>(reference[0] - 'A');
    if (reference.size() >= 3 && upper(reference[0]) && upper(reference[1]) && digit(reference[2]))
        return static_cast<std::size_t>((reference[0] - 'A' + 1) * 26 + (reference[1] - 'A'));
    return columnIndexOf(reference);
}

CellFacts cellFacts(std::span<const XmlAttribute> attributes)
{
    std::string_view reference;
    std::string_view type;
    std::string_view style;
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name.size() != 1)
            continue;
        if (attribute.name[0] == 'r')
            reference = attribute.value;
        else if (attribute.name[0] == 't')
            type = attribute.value;
        else if (attribute.name[0] == 's')
            style = attribute.value;
    }
    CellFacts facts{.column = columnOf(reference), .type = cellTypeOf(type)};
    if (facts.type == CellType::number)
        facts.style = readInteger(style);
    return facts;
}

// The elements the worksheet reader tells apart, by local name.
enum class SheetElement : std::uint8_t { row, cell, value, text, other };

SheetElement sheetElementOf(std::string_view local)
{
    if (local.size() == 1) {
        switch (local[0]) {
        case 'c':
            return SheetElement::cell;
        case 'v':
            return SheetElement::value;
        case 't':
            return SheetElement::text;
        default:
            return SheetElement::other;
        }
    }
    return local == "row" ? SheetElement::row : SheetElement::other;
}

// A row that holds only cells, each with at most one value, and elements the reader
// ignores: nearly every row of every file. It is noted as it streams by, each cell's
// three attributes and its value's text, and read once it ends, without an excerpt.
class OrdinaryRow {
public:
    struct Cell {
        CellFacts facts;
        bool hasValue = false;
        std::size_t valueBegin = 0;
        std::size_t valueEnd = 0;
    };

    bool isOpen = false; // a row is being noted

    std::span<const Cell> cells() const { return cells_; }
    std::string_view text(std::size_t begin, std::size_t end) const
    {
        return std::string_view(text_).substr(begin, end - begin);
    }
    bool inCell() const { return inCell_; }
    bool inValue() const { return inValue_; }
    std::size_t ignoredDepth() const { return ignoredDepth_; }

    // Notes the start of an element of the row; false when the row is not ordinary
    // after all, and nothing is noted.
    bool noteStart(SheetElement element, std::span<const XmlAttribute> attributes)
    {
        if (inValue_)
            return false;
        if (element == SheetElement::other) {
            // An element the reader ignores: only its end matters, unless something it
            // holds is kept.
            ++ignoredDepth_;
            return true;
        }
        if (ignoredDepth_ > 0)
            return false;
        if (element == SheetElement::cell && !inCell_) {
            startCell(attributes);
            return true;
        }
        if (element == SheetElement::value && inCell_ && !cells_.back().hasValue) {
            Cell& cell = cells_.back();
            cell.hasValue = true;
            cell.valueBegin = text_.size();
            cell.valueEnd = text_.size();
            inValue_ = true;
            return true;
        }
        return false;
    }

    // Notes an element's end: true when it ended the row.
    bool noteEnd()
    {
        if (ignoredDepth_ > 0) {
            --ignoredDepth_;
        } else if (inValue_) {
            inValue_ = false;
        } else if (inCell_) {
            inCell_ = false;
        } else {
            return true;
        }
        return false;
    }

    void characters(std::string_view text)
    {
        if (!inValue_)
            return;
        text_.append(text);
        cells_.back().valueEnd = text_.size(); // an open value too ends where its text does
    }

    void clear()
    {
        isOpen = false;
        inCell_ = false;
        inValue_ = false;
        ignoredDepth_ = 0;
        cells_.clear();
        text_.clear();
    }

private:
    void startCell(std::span<const XmlAttribute> attributes)
    {
        cells_.push_back({.facts = cellFacts(attributes)});
        inCell_ = true;
    }

    std::vector<Cell> cells_;
    std::string text_;
    bool inCell_ = false;
    bool inValue_ = false;
    std::size_t ignoredDepth_ = 0;
};

// Reads the part as it streams by, one outermost "row" element at a time. An ordinary
// row (cells each with at most one value, and elements the reader ignores) is noted as
// it streams by and read once it ends. A row that holds anything else (rows or cells
// nested in each other, inline strings, values with elements in them) is replayed into
// an excerpt at the first sign of it, which is walked as the row would be in a whole
// document.
class SheetReader : public XmlEvents {
public:
    SheetReader(const SharedStrings& sharedStrings, const DateStyles& dateStyles, bool date1904,
        std::size_t expectedPartBytes, OrdinaryRowPath ordinaryRowPath)
        : sharedStrings_(sharedStrings)
        , dateStyles_(dateStyles)
        , date1904_(date1904)
        , streamsOrdinaryRows_(ordinaryRowPath == OrdinaryRowPath::streamed)
    {
        // Room for what a part of this size usually yields (a cell takes some 30 bytes of
        // XML and yields a short text), so that the buffers are not copied as they grow.
        rows_.reserveFields(expectedPartBytes / 32);
        rows_.text().reserve(expectedPartBytes / 2);
        adviseHugePages(rows_.text().data(), rows_.text().capacity());
    }

    RawRows take() { return std::move(rows_); }
    WalkBudget& budget() { return budget_; }

    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        if (full_)
            return;
        const SheetElement element = sheetElementOf(localName(name));
        if (!excerpt_.recording()) {
            if (ordinary_.isOpen) {
                if (ordinary_.noteStart(element, attributes))
                    return;
                replayIntoExcerpt();
            } else if (element != SheetElement::row) {
                return; // nothing outside a row counts
            } else if (streamsOrdinaryRows_) {
                ordinary_.isOpen = true;
                return;
            }
        }
        switch (element) {
        case SheetElement::row:
            keep(Kind::row);
            break;
        case SheetElement::cell:
            keepCell(cellFacts(attributes));
            break;
        case SheetElement::value:
            keep(Kind::value, true);
            break;
        case SheetElement::text:
            keep(Kind::textElement, true);
            break;
        case SheetElement::other:
            excerpt_.startElement(std::nullopt);
            break;
        }
    }

    void endElement() override
    {
        if (excerpt_.recording()) {
            if (excerpt_.endElement()) {
                readExcerpt();
                clearExcerpt();
            }
        } else if (ordinary_.isOpen && ordinary_.noteEnd()) {
            readOrdinaryRow();
            ordinary_.clear();
        }
    }

    void characters(std::string_view text) override
    {
        if (excerpt_.recording())
            excerpt_.characters(text);
        else if (ordinary_.isOpen)
            ordinary_.characters(text);
    }

private:
    // The nodes the excerpt keeps: texts, and the elements the reader tells apart.
    enum class Kind : std::uint8_t { text = XmlExcerpt::textKind, row, cell, value, textElement };
    using Nodes = std::span<const XmlExcerpt::Node>;

    static Kind kindOf(const XmlExcerpt::Node& node) { return static_cast<Kind>(node.kind); }

    void keep(Kind kind, bool keepsText = false) { excerpt_.startElement(static_cast<std::uint8_t>(kind), keepsText); }

    // A cell's node, with its facts kept beside the excerpt.
    void keepCell(const CellFacts& facts)
    {
        excerptCells_.push_back({.node = excerpt_.nodes().size(), .facts = facts});
        keep(Kind::cell);
    }

    const CellFacts& factsOfCell(std::size_t node) const
    {
        const auto found = std::lower_bound(excerptCells_.begin(), excerptCells_.end(), node,
            [](const ExcerptCell& cell, std::size_t wanted) { return cell.node < wanted; });
        assert(found != excerptCells_.end() && found->node == node);
        return found->facts;
    }

    void clearExcerpt()
    {
        excerpt_.clear();
        excerptCells_.clear();
    }

    // What a cell's subtree holds besides its value, which only odd files have.
    struct Nesting {
        bool rows = false;
        bool cells = false;
    };

    // Every row of the excerpt in document order, a row nested in another included.
    void readExcerpt()
    {
        const Nodes nodes = excerpt_.nodes();
        std::size_t i = 0;
        while (i < nodes.size()) {
            budget_.spend();
            if (kindOf(nodes[i]) != Kind::row) {
                ++i;
                continue;
            }
            // Rows inside rows are rows too, but an ordinary row holds none, and its
            // cells need not be walked twice.
            const bool holdsRows = readRow(i);
            if (rows_.rowCount() > maxWorkbookRows) {
                full_ = true;
                return;
            }
            i = holdsRows ? i + 1 : nodes[i].end;
        }
    }

    // Reads one row; true when a row is nested inside it.
    bool readRow(std::size_t rowNode)
    {
        const Nodes nodes = excerpt_.nodes();
        std::size_t nextColumn = 0;
        bool holdsRows = false;
        std::size_t i = rowNode + 1;
        while (i < nodes[rowNode].end) {
            budget_.spend();
            const XmlExcerpt::Node& node = nodes[i];
            holdsRows = holdsRows || kindOf(node) == Kind::row;
            if (kindOf(node) != Kind::cell) {
                ++i;
                continue;
            }
            // Placing a cell takes the work of a few visits, which counts when rows
            // nested in rows make every cell be placed again and again.
            budget_.spend(cellPlacementVisits);
            const CellFacts& facts = factsOfCell(i);
            const std::size_t column = facts.column ? *facts.column : nextColumn;
            nextColumn = column + 1;
            const Nesting nesting = column < maxSheetColumns ? readCell(i, facts, column) : scanNesting(i);
            holdsRows = holdsRows || nesting.rows;
            i = nesting.rows || nesting.cells ? i + 1 : node.end;
        }
        cells_.moveRowTo(rows_);
        return holdsRows;
    }

    // Reads an ordinary row as readRow would read its excerpt, spending the same visits.
    // Cells in ascending columns, as writers put them, go straight into the rows; the
    // others are placed by column first.
    void readOrdinaryRow()
    {
        budget_.spend();
        const std::span<const OrdinaryRow::Cell> cells = ordinary_.cells();
        columns_.clear();
        bool ascending = true;
        std::size_t nextColumn = 0;
        for (const OrdinaryRow::Cell& cell : cells) {
            const std::size_t column = cell.facts.column ? *cell.facts.column : nextColumn;
            ascending = ascending && (columns_.empty() || column > columns_.back());
            columns_.push_back(column);
            nextColumn = column + 1;
        }
        // What the row's cells hold so far counts toward the text limit as placed cells do.
        const std::size_t rowStart = rows_.text().size();
        std::size_t rowBytes = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const OrdinaryRow::Cell& cell = cells[i];
            const bool hasText = cell.valueEnd > cell.valueBegin;
            budget_.spend(1 + cellPlacementVisits + (cell.hasValue ? (hasText ? 2 : 1) : 0));
            const std::size_t column = columns_[i];
            if (column >= maxSheetColumns)
                continue;
            std::string_view text;
            if (cell.facts.type != CellType::inlineString
                && cell.facts.type != CellType::error) { // error values are dropped
                if (hasText)
                    budget_.spend(); // the value's text, as textBelow visits it
                text = valueTextOf(cell.facts, ordinary_.text(cell.valueBegin, cell.valueEnd));
            }
            if (!ascending) {
                const std::size_t begin = cells_.text().size();
                append(text);
                cells_.set(column, begin);
                continue;
            }
            if (text.size() > remainingTextBytes(rowStart + rowBytes))
                throw TableInputError(xlsx_messages::tooLarge);
            rowBytes += text.size();
            rows_.appendToField(text);
            rows_.endField(static_cast<std::uint32_t>(column));
        }
        if (ascending)
            rows_.endRow();
        else
            cells_.moveRowTo(rows_);
        full_ = rows_.rowCount() > maxWorkbookRows;
    }

    // The row so far turns out not to be ordinary: it is given to the excerpt as if it
    // had been kept there from its start.
    void replayIntoExcerpt()
    {
        keep(Kind::row);
        const std::span<const OrdinaryRow::Cell> cells = ordinary_.cells();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            keepCell(cells[i].facts);
            const bool open = i + 1 == cells.size() && ordinary_.inCell();
            if (cells[i].hasValue) {
                keep(Kind::value, true);
                if (cells[i].valueEnd > cells[i].valueBegin)
                    excerpt_.characters(ordinary_.text(cells[i].valueBegin, cells[i].valueEnd));
                if (!(open && ordinary_.inValue()))
                    excerpt_.endElement();
            }
            if (!open)
                excerpt_.endElement();
        }
        for (std::size_t i = 0; i < ordinary_.ignoredDepth(); ++i)
            excerpt_.startElement(std::nullopt);
        ordinary_.clear();
    }

    Nesting scanNesting(std::size_t cellNode)
    {
        const Nodes nodes = excerpt_.nodes();
        Nesting nesting;
        for (std::size_t i = cellNode + 1; i < nodes[cellNode].end; ++i) {
            budget_.spend();
            nesting.rows = nesting.rows || kindOf(nodes[i]) == Kind::row;
            nesting.cells = nesting.cells || kindOf(nodes[i]) == Kind::cell;
        }
        return nesting;
    }

    // What the row's text buffer may still grow by.
    std::size_t allowance() const { return remainingTextBytes(rows_.text().size() + cells_.textSize()); }

    static std::size_t remainingTextBytes(std::size_t used)
    {
        return used < maxWorkbookTextBytes ? maxWorkbookTextBytes - used : 0;
    }

    void append(std::string_view text)
    {
        if (text.size() > allowance())
            throw TableInputError(xlsx_messages::tooLarge);
        cells_.text().append(text);
    }

    // Stores the cell's text under its column, walking its subtree once for the value
    // (the first "v" below it) or the inline string's texts, and for anything nested.
    Nesting readCell(std::size_t cellNode, const CellFacts& facts, std::size_t column)
    {
        const Nodes nodes = excerpt_.nodes();
        const bool inlineString = facts.type == CellType::inlineString;
        const std::size_t begin = cells_.text().size();
        Nesting nesting;
        std::optional<std::size_t> valueNode;
        for (std::size_t i = cellNode + 1; i < nodes[cellNode].end; ++i) {
            budget_.spend();
            const Kind kind = kindOf(nodes[i]);
            nesting.rows = nesting.rows || kind == Kind::row;
            nesting.cells = nesting.cells || kind == Kind::cell;
            if (inlineString && kind == Kind::textElement)
                appendTextBelow(i);
            if (!valueNode && kind == Kind::value)
                valueNode = i;
        }
        if (!inlineString && facts.type != CellType::error) // error values are dropped
            append(valueTextOf(facts, valueNode ? textBelow(*valueNode) : std::string_view()));
        cells_.set(column, begin);
        return nesting;
    }

    // The text a cell of a value with this text shows: valid until the next call.
    std::string_view valueTextOf(const CellFacts& facts, std::string_view valueText)
    {
        if (facts.type == CellType::sharedString) {
            const std::optional<std::int64_t> index = sharedStringIndex(valueText);
            const bool known = index && *index >= 0 && static_cast<std::uint64_t>(*index) < sharedStrings_.size();
            return known ? sharedStrings_.at(static_cast<std::size_t>(*index)) : std::string_view();
        }
        if (facts.type == CellType::boolean)
            return valueText == "1" ? "TRUE" : "FALSE";
        const NumberFormatKind kind = valueText.empty() ? NumberFormatKind::plain : dateStyles_.kindOf(facts.style);
        if (kind == NumberFormatKind::plain)
            return valueText;
        // A column of dates mostly repeats the date above it: the last one is kept.
        if (kind != formattedKind_ || valueText != formattedSerial_) {
            formatted_ = formatSerial(valueText, kind, date1904_);
            formattedSerial_.assign(valueText);
            formattedKind_ = kind;
        }
        return formatted_;
    }

    // Nearly every index is a few plain digits, read here; anything else as any integer.
    static std::optional<std::int64_t> sharedStringIndex(std::string_view text)
    {
        constexpr std::size_t plainDigits = 9;
        const bool plain = !text.empty() && text.size() <= plainDigits
            && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!plain)
            return readInteger(trimText(text));
        std::int64_t value = 0;
        for (const char c : text)
            value = value * 10 + (c - '0');
        return value;
    }

    // The texts below an element, joined. Almost every value is one text, which is read
    // where it stands; anything else is joined in a buffer.
    std::string_view textBelow(std::size_t element)
    {
        const Nodes nodes = excerpt_.nodes();
        const std::size_t end = nodes[element].end;
        if (end == element + 2 && kindOf(nodes[element + 1]) == Kind::text) {
            budget_.spend();
            return excerpt_.textOf(nodes[element + 1]);
        }
        value_.clear();
        for (std::size_t i = element + 1; i < end; ++i) {
            budget_.spend();
            if (kindOf(nodes[i]) != Kind::text)
                continue;
            const std::string_view piece = excerpt_.textOf(nodes[i]);
            if (piece.size() > allowance() - std::min(allowance(), value_.size()))
                throw TableInputError(xlsx_messages::tooLarge);
            value_.append(piece);
        }
        return value_;
    }

    void appendTextBelow(std::size_t element)
    {
        const Nodes nodes = excerpt_.nodes();
        for (std::size_t i = element + 1; i < nodes[element].end; ++i) {
            budget_.spend();
            if (kindOf(nodes[i]) == Kind::text)
                append(excerpt_.textOf(nodes[i]));
        }
    }

    const SharedStrings& sharedStrings_;
    const DateStyles& dateStyles_;
    bool date1904_;
    bool streamsOrdinaryRows_;
    WalkBudget budget_{0};
    RawRows rows_;
    RowCells cells_;
    std::string value_;
    std::string formatted_;
    std::string formattedSerial_;
    NumberFormatKind formattedKind_ = NumberFormatKind::plain;
    std::vector<std::size_t> columns_;
    XmlExcerpt excerpt_;
    struct ExcerptCell {
        std::size_t node = 0;
        CellFacts facts;
    };
    std::vector<ExcerptCell> excerptCells_; // ascending nodes
    OrdinaryRow ordinary_;
    bool full_ = false;
};

} // namespace

namespace {

thread_local SheetRowsProbe* activeProbe = nullptr;

} // namespace

SheetRowsProbe::SheetRowsProbe(OrdinaryRowPath ordinaryRowPath)
    : ordinaryRowPath_(ordinaryRowPath)
{
    assert(!activeProbe);
    activeProbe = this;
}

SheetRowsProbe::~SheetRowsProbe()
{
    activeProbe = nullptr;
}

RawRows readSheetRows(ZipArchive& archive, std::string_view path, const SharedStrings& sharedStrings,
    const DateStyles& dateStyles, bool date1904)
{
    const auto entry = archive.entries().find(std::string(path));
    const std::size_t expectedBytes = entry == archive.entries().end() ? 0 : entry->second.sizeHint;
    SheetRowsProbe* const probe = activeProbe;
    SheetReader reader(sharedStrings, dateStyles, date1904, expectedBytes,
        probe ? probe->ordinaryRowPath() : OrdinaryRowPath::streamed);
    try {
        scanRequiredPart(archive, path, xlsx_parts::sheetWording, reader, &reader.budget());
    } catch (const TableInputError&) {
        if (probe)
            probe->visitsSpent_ = reader.budget().spent();
        throw;
    }
    if (probe)
        probe->visitsSpent_ = reader.budget().spent();
    return reader.take();
}

} // namespace tallyline
