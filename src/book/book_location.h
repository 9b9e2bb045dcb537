#pragma once

#include <filesystem>

namespace tallyline {

// Where the book lives unless another is chosen: the user's data folder,
// $XDG_DATA_HOME/tallyline/book.sqlite (~/.local/share when unset), or on Windows the
// application data folder, %APPDATA%\tallyline\book.sqlite. Empty when neither the
// variables nor a home folder say where that is.
std::filesystem::path defaultBookPath();

} // namespace tallyline
