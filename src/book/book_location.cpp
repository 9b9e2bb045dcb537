#include "book/book_location.h"

#include <cstdlib>

namespace tallyline {

namespace {

// A variable that is set and not empty.
const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

std::filesystem::path defaultBookPath()
{
    const std::filesystem::path inFolder = std::filesystem::path("tallyline") / "book.sqlite";
#ifdef _WIN32
    if (const char* appData = variable("APPDATA"))
        return std::filesystem::path(appData) / inFolder;
#endif
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    if (const char* dataHome = variable("XDG_DATA_HOME"); dataHome && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / inFolder;
    if (const char* home = variable("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / inFolder;
    return {};
}

} // namespace tallyline
