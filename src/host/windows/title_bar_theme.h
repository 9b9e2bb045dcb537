#pragma once

#include <cstdint>
#include <optional>

namespace tallyline::host {

// The value of the title bar's immersive dark mode for the user's "AppsUseLightTheme"
// setting: dark when it is 0, light for any other value, and nullopt (leave the title
// bar as Windows draws it) when the setting could not be read.
std::optional<bool> immersiveDarkModeFor(std::optional<std::uint32_t> appsUseLightTheme);

} // namespace tallyline::host
