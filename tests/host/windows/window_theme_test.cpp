// Reading the app theme setting from the registry, under wine.

#include "host/windows/window_theme.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tallyline::host;

namespace {

// Every test writes this value under HKEY_CURRENT_USER and expects readAppsUseLightTheme to report
// it, so these names must match the ones the reader uses.
constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kValueName[] = L"AppsUseLightTheme";

// Restores the user's setting, or its absence, when a test ends.
class SavedSetting {
public:
    // A value the reader cannot read, whether missing or of another type, is saved as nullopt and
    // so is deleted rather than rewritten at the end.
    SavedSetting() { saved_ = readAppsUseLightTheme(); }
    ~SavedSetting()
    {
        if (saved_)
            setDword(*saved_);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kValueName);
    }

    static void setDword(DWORD value)
    {
        // The data is the four bytes of value, stored as REG_DWORD, the type the first test
        // expects to be read back.
        RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kValueName, REG_DWORD, &value, sizeof(value));
    }

private:
    std::optional<std::uint32_t> saved_;
};

} // namespace

TEST(WindowTheme, SettingIsReadAsItIsStored)
{
    SavedSetting restore;
    // 7 checks that the number comes back as stored rather than being reduced to 0 or 1.
    for (const DWORD value : {0u, 1u, 7u}) {
        SCOPED_TRACE(value);
        SavedSetting::setDword(value);
        EXPECT_EQ(readAppsUseLightTheme(), std::optional<std::uint32_t>(value));
    }
}

TEST(WindowTheme, MissingSettingCannotBeRead)
{
    SavedSetting restore;
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kValueName);
    EXPECT_EQ(readAppsUseLightTheme(), std::nullopt);
}

TEST(WindowTheme, SettingOfAnotherTypeCannotBeRead)
{
    SavedSetting restore;
    const wchar_t text[] = L"0";
    // sizeof(text) counts the closing null. Though "0" would parse as a number, a REG_SZ value
    // must read as nullopt, so the stored type decides, not the text.
    RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kValueName, REG_SZ, text, sizeof(text));
    EXPECT_EQ(readAppsUseLightTheme(), std::nullopt);
}
