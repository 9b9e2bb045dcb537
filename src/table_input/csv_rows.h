#pragma once

#include "table_input/raw_rows.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallyline {

// Picks ',', ';' or '\t' from the first eight lines: the candidate seen most often
// outside quotes, ties going to the earlier of comma, semicolon, tab.
char detectDelimiter(std::string_view text);

// Splits decoded text into records. Quotes may hold delimiters, line breaks and doubled
// quotes; a quote that is never closed takes the rest of the text without error. Blank
// records are dropped. Throws TableInputError past the header plus 200000 data rows.
// The fields are written over the text's own buffer, so the largest file is never held
// twice. A large text is read in two runs of records at once where a second thread is
// to be had.
RawRows parseCsvRows(std::string text);

// The first line feed at or after `from` that ends a record, found by the quotes before
// it; none when every later line feed lies inside quotes.
std::optional<std::size_t> recordBoundaryFrom(std::string_view text, std::size_t from);

// parseCsvRows with the records after the line feed at `boundary` read on a second
// thread: the same rows, whatever the boundary, as long as it ends a record.
RawRows parseCsvRowsSplitAt(std::string text, std::size_t boundary);

} // namespace tallyline
