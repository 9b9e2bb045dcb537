#include "table_input/csv_rows.h"

#include "table_input/table_input_error.h"
#include "table_input/table_limits.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tallyline {

namespace {

// The first eight lines, with the carriage return before each line feed removed.
std::string delimiterSample(std::string_view text)
{
    std::string sample;
    std::size_t start = 0;
    for (int line = 0; line < 8; ++line) {
        const std::size_t feed = text.find('\n', start);
        std::string_view piece = text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        const bool lineEndedByFeed = feed != std::string_view::npos;
        if (lineEndedByFeed && !piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        if (line > 0)
            sample.push_back('\n');
        sample.append(piece);
        if (!lineEndedByFeed)
            break;
        start = feed + 1;
    }
    return sample;
}

} // namespace

char detectDelimiter(std::string_view text)
{
    const std::string sample = delimiterSample(text);
    constexpr std::array<char, 3> candidates = {',', ';', '\t'};
    std::array<std::size_t, 3> counts = {0, 0, 0};
    bool insideQuotes = false;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const char c = sample[i];
        if (c == '"') {
            if (i + 1 < sample.size() && sample[i + 1] == '"') {
                ++i;
                continue;
            }
            insideQuotes = !insideQuotes;
            continue;
        }
        if (insideQuotes)
            continue;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (c == candidates[k])
                ++counts[k];
        }
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < candidates.size(); ++k) {
        if (counts[k] > counts[best])
            best = k;
    }
    return candidates[best];
}

namespace {

// Walks the text once, handing every field to `rows`. When `rows` overwrites the text
// itself, each piece is taken at or after the write position, since quotes, delimiters
// and line ends are only ever dropped.
void splitRecords(std::string_view text, char delimiter, RawRows& rows)
{
    // At most one field per delimiter and line feed, plus the last one: reserving that
    // keeps the field list from being copied as it grows.
    rows.reserveFields(static_cast<std::size_t>(std::count(text.begin(), text.end(), delimiter))
        + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::uint32_t column = 0;
    bool insideQuotes = false;

    const auto endField = [&] {
        rows.endField(column);
        ++column;
    };
    const auto endRow = [&] {
        const std::string_view field = rows.pendingFieldText();
        if (!field.empty() && field.back() == '\r')
            rows.removeLastPendingByte();
        rows.endField(column);
        // Checked before the row is kept, so an oversized file stops at its first row
        // past the limit instead of being held whole.
        if (rows.rowHasKeptField() && rows.rowCount() > maxHeldDelimitedRows)
            throw TableInputError(tooManyRowsMessage);
        rows.endRow();
        column = 0;
    };

    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    while (p < end) {
        if (insideQuotes) {
            const char* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
            if (!quote) {
                rows.appendToField(std::string_view(p, static_cast<std::size_t>(end - p)));
                p = end;
                break;
            }
            if (quote + 1 < end && quote[1] == '"') {
                // Keep the first quote of the pair together with the text before it.
                rows.appendToField(std::string_view(p, static_cast<std::size_t>(quote + 1 - p)));
                p = quote + 2;
            } else {
                rows.appendToField(std::string_view(p, static_cast<std::size_t>(quote - p)));
                insideQuotes = false;
                p = quote + 1;
            }
            continue;
        }
        // Outside quotes: take the plain run up to the next character that matters.
        const char* run = p;
        while (run < end && *run != delimiter && *run != '"' && *run != '\n')
            ++run;
        if (run > p)
            rows.appendToField(std::string_view(p, static_cast<std::size_t>(run - p)));
        p = run;
        if (p == end)
            break;
        const char c = *p++;
        if (c == '"')
            insideQuotes = true;
        else if (c == delimiter)
            endField();
        else
            endRow();
    }
    endRow();
}

} // namespace

RawRows parseCsvRows(std::string text)
{
    const char delimiter = detectDelimiter(text);
    RawRows rows = RawRows::overwriting(std::move(text));
    splitRecords(rows.source(), delimiter, rows);
    rows.finish();
    return rows;
}

} // namespace tallyline
