#include "host/windows/window_theme.h"

#include "host/windows/title_bar_theme.h"

#include <dwmapi.h>

namespace tallyline::host {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; the MinGW headers do not name it yet.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

} // namespace

std::optional<std::uint32_t> readAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status
        = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void applyTitleBarTheme(HWND window)
{
    const std::optional<bool> dark = immersiveDarkModeFor(readAppsUseLightTheme());
    if (!dark)
        return;
    const BOOL enable = *dark ? TRUE : FALSE;
    // A Windows without the attribute refuses it; the title bar then stays as it is.
    DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &enable, sizeof(enable));
}

} // namespace tallyline::host
