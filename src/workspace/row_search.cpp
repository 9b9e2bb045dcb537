/*
 * Filters the rows of a results table by a case-insensitive substring search. searchFold lowers
 * text: ASCII text byte by byte, and any other text through Qt's Unicode lower case. matchingRows
 * folds the trimmed query once and keeps a row's index as soon as one of its cells contains it.
 * cellContains compares ASCII cells in place, lowering each byte as it goes, and folds a copy only
 * of the other cells.
 */
#include "workspace/row_search.h"

#include "qt_support/qt_text.h"
#include "text/unicode_text.h"

#include <QString>

#include <algorithm>
#include <numeric>

namespace tallyline {

namespace {

bool isAscii(std::string_view text)
{
    // A byte of 0x80 or above belongs to a multi-byte UTF-8 sequence, so a single such byte sends
    // the whole text down the Unicode path.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `foldedQuery` is already lower case. Most cells are ASCII, and a table may have
// hundreds of thousands of them, so those are compared in place without a copy.
bool cellContains(std::string_view cell, std::string_view foldedQuery)
{
    if (isAscii(cell)) {
        // When the query holds a non-ASCII byte, no lowered ASCII byte can equal it, so an ASCII
        // cell never matches.
        const auto found = std::search(cell.begin(), cell.end(), foldedQuery.begin(), foldedQuery.end(),
            [](char fromCell, char fromQuery) { return asciiLower(fromCell) == fromQuery; });
        return found != cell.end();
    }
    return searchFold(cell).find(foldedQuery) != std::string::npos;
}

} // namespace

std::string searchFold(std::string_view text)
{
    if (isAscii(text)) {
        std::string folded(text);
        std::transform(folded.begin(), folded.end(), folded.begin(), asciiLower);
        return folded;
    }
    return toQString(text).toLower().toStdString();
}

std::vector<std::size_t> matchingRows(const ResultTable& table, std::string_view query)
{
    const std::string folded = searchFold(trimText(query));
    std::vector<std::size_t> rows;
    if (folded.empty()) {
        rows.resize(table.rows.size());
        // A blank query gives every index: three rows give {0, 1, 2}.
        std::iota(rows.begin(), rows.end(), std::size_t{0});
        return rows;
    }
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const auto& cells = table.rows[i];
        if (std::any_of(
                cells.begin(), cells.end(), [&](const std::string& cell) { return cellContains(cell, folded); }))
            rows.push_back(i);
    }
    return rows;
}

} // namespace tallyline
