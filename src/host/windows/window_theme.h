#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace tallyline::host {

// The user's "AppsUseLightTheme" setting, or nullopt when it cannot be read (older
// Windows, or a user who never changed the app theme).
std::optional<std::uint32_t> readAppsUseLightTheme();

// Makes the window's title bar follow the system's app theme. When the setting cannot
// be read the title bar is left as Windows draws it.
void applyTitleBarTheme(HWND window);

} // namespace tallyline::host
