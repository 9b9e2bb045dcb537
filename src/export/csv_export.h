#pragma once

#include "analysis/descriptor_and_result.h"

#include <string>
#include <string_view>

namespace tallyline {

// The whole table as CSV: header line, every row, "\r\n" after each line, no mark.
std::string tableToCsv(const ResultTable& table);

// Whether a spreadsheet would run the text as a formula: it starts with = + - @ tab or
// carriage return.
bool startsLikeFormula(std::string_view text);

// One field: an apostrophe before a leading = + - @ tab or carriage return so that a
// spreadsheet does not run it as a formula, then quotes when it holds " , \n or \r.
std::string escapeCsvCell(std::string_view text);

// Lower-case letters and digits with runs of anything else as one "-", none at the ends.
std::string fileSlug(std::string_view text);

// "tallyline-hours-by-person.csv" for the table "Hours by person".
std::string csvFileName(const ResultTable& table);

// "Hours by person saved."
std::string csvSavedMessage(const ResultTable& table);

} // namespace tallyline
