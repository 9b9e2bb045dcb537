// The resources built into tallydesk.exe: version information, manifest and icon.

#include "host/windows/resources/resource_ids.h"
#include "tallydesk_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

namespace {

// The program under test is looked for in the test program's own folder.
std::wstring tallydeskPath()
{
    return testProgramFolder() + L"tallydesk.exe";
}

// Converts a zero-terminated wide string into a 512-byte buffer that starts zeroed; the text,
// terminator included, has to fit there.
std::string utf8(const wchar_t* text)
{
    char buffer[512]{};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof(buffer), nullptr, nullptr);
    return buffer;
}

// The program loaded for its resources only.
class ResourceModule {
public:
    // Loaded as a data file and image resource, so none of the program's code runs and its imports
    // are not resolved; only resource lookups work on this handle.
    ResourceModule()
        : module_(
            LoadLibraryExW(tallydeskPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    { }
    ~ResourceModule()
    {
        if (module_ != nullptr)
            FreeLibrary(module_);
    }
    HMODULE get() const { return module_; }

    // The returned view points into the loaded image and is valid only while this object lives; a
    // missing resource gives an empty view.
    std::string_view bytes(const wchar_t* name, const wchar_t* type) const
    {
        const HRSRC resource = FindResourceW(module_, name, type);
        if (resource == nullptr)
            return {};
        const HGLOBAL loaded = LoadResource(module_, resource);
        return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module_, resource)};
    }

private:
    HMODULE module_;
};

#pragma pack(push, 2)
// Packing to 2 makes this 14 bytes, the size of one entry in a group icon directory, which follows
// the directory's 6-byte header.
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// The colour of one pixel of an icon, as 0xAARRGGBB.
DWORD iconPixel(HICON icon, int x, int y)
{
    // GetIconInfo hands back new copies of the colour and mask bitmaps, which is why both are
    // deleted before returning.
    ICONINFO info{};
    GetIconInfo(icon, &info);
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<std::size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, bitmap.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // Rows are stored top first, so pixel (x, y) is at y * width + x; for a 32-pixel icon, (4, 16)
    // is element 516.
    return pixels[static_cast<std::size_t>(y) * bitmap.bmWidth + x];
}

} // namespace

TEST(TallydeskResources, VersionInformationCarriesTheProductsNames)
{
    const std::wstring path = tallydeskPath();
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()));

    const WORD* translation = nullptr;
    UINT length = 0;
    // The first translation pair names the StringFileInfo block, formatted below as two four-digit
    // hex numbers.
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", (void**)&translation, &length));
    // length is in bytes, so at least 4 means one language and code page pair is present.
    ASSERT_GE(length, 4u);
    wchar_t block[64];
    swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);

    struct Case {
        const wchar_t* name;
        const char* want;
    };
    const Case cases[] = {
        {L"ProductName", "Tallyline"},
        {L"CompanyName", "corvane"},
        {L"FileDescription", "Tallyline by corvane"},
        {L"FileVersion", "1.0.1+2"},
        {L"ProductVersion", "1.0.1+2"},
        {L"InternalName", "tallydesk"},
        {L"OriginalFilename", "tallydesk.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.name));
        const wchar_t* value = nullptr;
        UINT valueLength = 0;
        ASSERT_TRUE(VerQueryValueW(data.data(), (std::wstring(block) + c.name).c_str(), (void**)&value, &valueLength));
        EXPECT_EQ(utf8(value), c.want);
    }

    VS_FIXEDFILEINFO* fixed = nullptr;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", (void**)&fixed, &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1)); // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(2, 1)); // .1.2
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(TallydeskResources, ManifestAsksForTheInvokersRightsPerMonitorDpiAndWindowsTen)
{
    const ResourceModule program;
    ASSERT_NE(program.get(), nullptr);
    // The manifest is resource 1 of type RT_MANIFEST; the checks look for substrings of its XML.
    const std::string manifest(program.bytes(MAKEINTRESOURCEW(1), RT_MANIFEST));
    EXPECT_THAT(manifest, HasSubstr("<requestedExecutionLevel level=\"asInvoker\""));
    EXPECT_THAT(manifest, HasSubstr(">PerMonitorV2</dpiAwareness>"));
    EXPECT_THAT(manifest, HasSubstr("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"));
}

TEST(TallydeskResources, IconHoldsSeveralSizesOfTheTimerInTheBrandBlue)
{
    const ResourceModule program;
    ASSERT_NE(program.get(), nullptr);
    const std::string_view group = program.bytes(MAKEINTRESOURCEW(tallyline::host::kApplicationIconId), RT_GROUP_ICON);
    // The group directory starts with three WORDs, the third being the entry count at byte offset
    // 4.
    ASSERT_GE(group.size(), 6u);
    WORD count = 0;
    std::memcpy(&count, group.data() + 4, sizeof(count));
    // The size must equal the header plus exactly count entries, so the loop below never reads
    // past the resource.
    ASSERT_EQ(group.size(), 6u + count * sizeof(GroupIconEntry));

    std::set<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group.data() + 6 + i * sizeof(GroupIconEntry), sizeof(entry));
        // A width byte of 0 stands for 256 in icon directories.
        sizes.insert(entry.width == 0 ? 256 : entry.width);
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.bitCount, 32);
    }
    EXPECT_THAT(sizes, IsSupersetOf({16, 24, 32, 48, 256}));

    for (const int size : {16, 32, 256}) {
        SCOPED_TRACE(size);
        // Picks the entry that best fits the requested size, then loads that RT_ICON image by the
        // id it returns.
        const int id = LookupIconIdFromDirectoryEx(
            reinterpret_cast<BYTE*>(const_cast<char*>(group.data())), TRUE, size, size, LR_DEFAULTCOLOR);
        const std::string_view image = program.bytes(MAKEINTRESOURCEW(id), RT_ICON);
        ASSERT_FALSE(image.empty());
        const HICON icon = CreateIconFromResourceEx(reinterpret_cast<BYTE*>(const_cast<char*>(image.data())),
            static_cast<DWORD>(image.size()), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        // The rounded corner is clear; the left edge of the square, beside the dial, is
        // the brand blue #0681AE without any white of the timer mixed in.
        EXPECT_EQ(iconPixel(icon, 0, 0) >> 24, 0u);
        // The sample point lies one eighth across and halfway down, so it scales with the icon:
        // (2, 8) at 16, (4, 16) at 32 and (32, 128) at 256.
        EXPECT_EQ(iconPixel(icon, size / 8, size / 2), 0xFF0681AEu);
        DestroyIcon(icon);
    }
}
