#pragma once

// What the commands share for their output: terminal columns and the files they write.

#include <cstddef>
#include <string>
#include <string_view>

namespace tallyline {

// Code points, which is close enough to terminal columns for the texts of a timesheet.
std::size_t displayWidth(std::string_view text);

// The text followed by spaces up to `width` columns; a longer text stays whole.
std::string padded(std::string_view text, std::size_t width);

// Replaces the file's contents. Throws OutputFileError.
void writeFile(const std::string& path, const std::string& text);

// Today's date in the local time zone, as YYYY-MM-DD.
std::string todayKey();

} // namespace tallyline
