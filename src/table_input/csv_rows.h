#pragma once

#include "table_input/raw_rows.h"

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
// twice.
RawRows parseCsvRows(std::string text);

} // namespace tallyline
