#include "table_input/csv_rows.h"

#include "table_input/table_input_error.h"
#include "table_input/table_limits.h"
#include "table_input/usable_cores.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tallyline {

namespace {

// The first eight lines, with the carriage return before each line feed removed.
std::string delimiterSample(std::string_view text)
{
    std::string sample;
    std::size_t start = 0;
    for (int line = 0; line < 8; ++line) {
        const std::size_t feed = text.find('\n', start);
        std::string_view piece
            = text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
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

// How many bytes of `text` are `a` or `b`, sixteen at a time: counting is a pass over
// the whole file before it is read, and a byte loop costs as much as the reading.
std::size_t countBytes(std::string_view text, char a, char b)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i as = _mm_set1_epi8(a);
    const __m128i bs = _mm_set1_epi8(b);
    while (end - p >= 16) {
        // Each byte lane counts down from zero by one per match, so 255 blocks at most
        // before the lanes are added up.
        __m128i lanes = _mm_setzero_si128();
        for (int block = 0; block < 255 && end - p >= 16; ++block, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            lanes = _mm_sub_epi8(lanes, _mm_or_si128(_mm_cmpeq_epi8(bytes, as), _mm_cmpeq_epi8(bytes, bs)));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums))
            + static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; p < end; ++p)
        count += (*p == a || *p == b) ? 1 : 0;
    return count;
}

// At most one field per delimiter and line feed, plus the last one: reserving that
// keeps the field list from being copied as it grows.
std::size_t mostFields(std::string_view text, char delimiter)
{
    return countBytes(text, delimiter, '\n') + 1;
}

// The first delimiter, quote or line feed at or after `p`, or `end`. Most fields are
// shorter than sixteen bytes, so one comparison of a block usually finds it.
const char* nextStopByte(const char* p, const char* end, char delimiter)
{
#if defined(__SSE2__)
    const __m128i delimiters = _mm_set1_epi8(delimiter);
    const __m128i quotes = _mm_set1_epi8('"');
    const __m128i feeds = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i stops
            = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, delimiters), _mm_cmpeq_epi8(block, quotes)),
                _mm_cmpeq_epi8(block, feeds));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops)))
            return p + std::countr_zero(mask);
    }
#endif
    while (p < end && *p != delimiter && *p != '"' && *p != '\n')
        ++p;
    return p;
}

// Walks the text once, handing every field to `rows`. When `rows` overwrites the text
// itself, each piece is taken at or after the write position, since quotes, delimiters
// and line ends are only ever dropped. Rows past the limit are refused as they come,
// counting only the rows of this run.
void splitRecords(std::string_view text, char delimiter, RawRows& rows)
{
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
        const char* run = nextStopByte(p, end, delimiter);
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

// Below this a second thread costs more than it saves.
constexpr std::size_t minBytesForTwoThreads = 1 << 20;

// The records before the line feed at `boundary` on the calling thread, those after it
// on a second one, each compacting its own run of the shared buffer; then the later
// rows move after the earlier. Where no thread can be started, the later run is read
// after the earlier on this one.
void splitRecordsInTwo(RawRows& rows, char delimiter, std::size_t boundary)
{
    const std::string_view text = rows.source();
    const std::string_view earlier = text.substr(0, boundary);
    const std::string_view later = text.substr(boundary + 1);
    const std::size_t earlierFields = mostFields(earlier, delimiter);
    const std::size_t laterFields = mostFields(later, delimiter);
    rows.reserveFields(earlierFields + laterFields);
    RawRows part = RawRows::overwritingPartOf(rows, boundary + 1);
    part.reserveFields(laterFields);

    std::exception_ptr laterError;
    const auto readLater = [&] {
        try {
            splitRecords(later, delimiter, part);
        } catch (...) {
            laterError = std::current_exception();
        }
    };
    std::optional<std::thread> second;
    try {
        second.emplace(readLater);
    } catch (const std::system_error&) {
    }
    std::exception_ptr earlierError;
    try {
        splitRecords(earlier, delimiter, rows);
    } catch (...) {
        earlierError = std::current_exception();
    }
    if (second)
        second->join();
    else if (!earlierError)
        readLater();
    if (earlierError)
        std::rethrow_exception(earlierError);
    if (laterError)
        std::rethrow_exception(laterError);
    rows.appendPart(std::move(part));
    // Each run checked only its own rows; this is the same limit over both together.
    if (rows.rowCount() > maxHeldDelimitedRows + 1)
        throw TableInputError(tooManyRowsMessage);
}

} // namespace

std::optional<std::size_t> recordBoundaryFrom(std::string_view text, std::size_t from)
{
    if (from >= text.size())
        return std::nullopt;
    // Inside quotes every quote either closes them or pairs with the next, and outside
    // every quote opens them, so an even count of quotes before a byte means the reader
    // arrives there outside quotes.
    bool insideQuotes = countBytes(text.substr(0, from), '"', '"') % 2 != 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"')
            insideQuotes = !insideQuotes;
        else if (text[i] == '\n' && !insideQuotes)
            return i;
    }
    return std::nullopt;
}

RawRows parseCsvRowsSplitAt(std::string text, std::size_t boundary)
{
    assert(boundary < text.size() && text[boundary] == '\n');
    const char delimiter = detectDelimiter(text);
    RawRows rows = RawRows::overwriting(std::move(text));
    splitRecordsInTwo(rows, delimiter, boundary);
    rows.finish();
    return rows;
}

RawRows parseCsvRows(std::string text)
{
    if (text.size() >= minBytesForTwoThreads && usableCores() > 1) {
        if (const auto boundary = recordBoundaryFrom(text, text.size() / 2))
            return parseCsvRowsSplitAt(std::move(text), *boundary);
    }
    const char delimiter = detectDelimiter(text);
    RawRows rows = RawRows::overwriting(std::move(text));
    rows.reserveFields(mostFields(rows.source(), delimiter));
    splitRecords(rows.source(), delimiter, rows);
    rows.finish();
    return rows;
}

} // namespace tallyline
