/*
 * Maps an unread setting to nullopt, 0 to true (dark) and any other value to false (light).
 */
#include "host/windows/title_bar_theme.h"

namespace tallyline::host {

std::optional<bool> immersiveDarkModeFor(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

} // namespace tallyline::host
