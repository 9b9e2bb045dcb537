#pragma once

#include "table_input/loaded_table.h"

#include <cstddef>
#include <string>

namespace tallyline {

// The limit for the built-in sample and any caller that gives none, and the limit for
// files the user picks.
inline constexpr std::size_t defaultMaxBytes = 15728640;
inline constexpr std::size_t userFileMaxBytes = 20971520;

// "The file is larger than 20 MB." for the user-file limit (whole MiB, rounded down).
std::string fileTooLargeMessage(std::size_t maxBytes);

// Turns a file's bytes into a table: empty and size checks, then a workbook (by a
// .xlsx/.xlsm name or a leading "PK") or delimited text. A file of exactly `maxBytes`
// bytes is accepted. Throws TableInputError with the message to show.
LoadedTable loadTable(std::string bytes, const std::string& fileName, std::size_t maxBytes = defaultMaxBytes);

} // namespace tallyline
