#pragma once

#include <string>

namespace tallyline {

// The invoice's number as a file name: characters other than letters, digits, "-", "_"
// and "." become "-", so that no number leads out of the folder.
std::string documentFileStem(const std::string& number);

} // namespace tallyline
