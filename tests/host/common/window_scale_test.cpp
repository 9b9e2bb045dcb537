/*
 * Checks DPI scaling of window frames and lengths: scaling by dpi/96, truncation toward zero, 0
 * treated as 96, and no overflow.
 */
#include "host/common/window_scale.h"

#include <gtest/gtest.h>

using namespace tallyline::host;

TEST(WindowScale, FramesScaleWithTheMonitorsDpiAndAreTruncatedTowardZero)
{
    struct Case {
        const char* name;
        unsigned dpi;
        WindowFrame want;
    };
    // An origin left of the primary monitor, and a height whose scaled value is whole
    // at 110 DPI only in exact arithmetic (432 * 110 / 96 = 495).
    const WindowFrame logical{.x = -7, .y = 10, .width = 1280, .height = 432};
    // Each field is scaled on its own. At 110 DPI, x -7 gives -8.02, which truncates to -8. y 10
    // gives 11.46, which becomes 11. Width 1280 gives 1466.67, which becomes 1466.
    const Case cases[] = {
        {"96 DPI is 100 %", 96, {.x = -7, .y = 10, .width = 1280, .height = 432}},
        {"110 DPI has no exact binary factor", 110, {.x = -8, .y = 11, .width = 1466, .height = 495}},
        {"120 DPI is 125 %", 120, {.x = -8, .y = 12, .width = 1600, .height = 540}},
        {"144 DPI is 150 %", 144, {.x = -10, .y = 15, .width = 1920, .height = 648}},
        {"192 DPI is 200 %", 192, {.x = -14, .y = 20, .width = 2560, .height = 864}},
        {"an unmeasured monitor (0) is taken as 96 DPI", 0, {.x = -7, .y = 10, .width = 1280, .height = 432}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scaleFrameForDpi(logical, c.dpi), c.want);
    }
}

TEST(WindowScale, LengthsAreMultipliedByDpiOver96AndTruncated)
{
    struct Case {
        int logical;
        unsigned dpi;
        int want;
    };
    // The result is logical * dpi / 96, truncated toward zero. For example, 10 * 168 / 96 = 17.5,
    // which gives 17.
    const Case cases[] = {
        {1280, 96, 1280},
        {10, 144, 15},
        {10, 120, 12}, // 12.5
        {10, 168, 17}, // 17.5
        {1, 143, 1}, // 1.49
        {96, 100, 100}, // 100 / 96 has no exact binary fraction
        {720, 100, 750},
        {7, 97, 7}, // 7.07
        {0, 288, 0},
        {1280, 480, 6400},
        {-1, 120, -1}, // -1.25 truncates toward zero
        {1280, 0, 1280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.logical << " at " << c.dpi << " DPI");
        EXPECT_EQ(scaleForDpi(c.logical, c.dpi), c.want);
    }
}

TEST(WindowScale, LargeValuesDoNotOverflowOnTheWay)
{
    // 2^31 - 1 times 96 overflows 32 bits before the division.
    EXPECT_EQ(scaleForDpi(2147483647, 96), 2147483647);
    // The smallest int at 96 DPI must come back unchanged, so the multiply-then-divide needs a
    // type wider than 32 bits.
    EXPECT_EQ(scaleForDpi(-2147483647 - 1, 96), -2147483647 - 1);
}
