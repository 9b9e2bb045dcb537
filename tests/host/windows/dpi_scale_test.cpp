/*
 * Tests scaleForDpi and scaleFrameForDpi: lengths become logical × dpi / 96 truncated toward zero,
 * DPI 0 leaves them unchanged, extreme ints survive, and a frame's origin and size scale alike.
 */
#include "host/windows/dpi_scale.h"

#include <gtest/gtest.h>

using namespace tallyline::host;

TEST(DpiScale, LengthsAreMultipliedByDpiOver96AndTruncated)
{
    struct Case {
        int logical;
        unsigned dpi;
        int want;
    };
    // E.g. 10 at 144 DPI: 10 × 144 = 1440, and 1440 / 96 = 15 exactly; 10 at 120 gives 1200 / 96 =
    // 12.5, truncated to 12.
    const Case cases[] = {
        {1280, 96, 1280},
        {10, 144, 15},
        {1280, 144, 1920},
        {720, 144, 1080},
        {10, 120, 12},  // 12.5
        {10, 168, 17},  // 17.5
        {1, 143, 1},    // 1.49
        {96, 100, 100}, // 100 / 96 has no exact binary fraction
        {720, 100, 750},
        {1280, 110, 1466}, // 1466.67
        {7, 97, 7},        // 7.07
        {0, 288, 0},
        {1280, 480, 6400},
        {-10, 144, -15},
        {-1, 120, -1}, // -1.25 truncates toward zero
        {-7, 110, -8}, // -8.02
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.logical << " at " << c.dpi << " DPI");
        EXPECT_EQ(scaleForDpi(c.logical, c.dpi), c.want);
    }
}

TEST(DpiScale, UnknownDpiOpensTheWindowAtOneHundredPercent)
{
    EXPECT_EQ(scaleForDpi(1280, 0), 1280);
}

// Passes only if the product is formed without 32-bit overflow, for both INT_MAX and INT_MIN.
TEST(DpiScale, LargeValuesDoNotOverflowOnTheWay)
{
    // 2^31 - 1 times 96 overflows 32 bits before the division.
    EXPECT_EQ(scaleForDpi(2147483647, 96), 2147483647);
    EXPECT_EQ(scaleForDpi(-2147483647 - 1, 96), -2147483647 - 1);
}

TEST(DpiScale, FrameScalesOriginAndSize)
{
    const WindowFrame logical{.x = 10, .y = 10, .width = 1280, .height = 720};
    EXPECT_EQ(scaleFrameForDpi(logical, 96), logical);
    EXPECT_EQ(scaleFrameForDpi(logical, 144), (WindowFrame{.x = 15, .y = 15, .width = 1920, .height = 1080}));
    // At 120 DPI the origin 10 becomes 12.5 and truncates to 12, while 1280 and 720 scale exactly
    // to 1600 and 900.
    EXPECT_EQ(scaleFrameForDpi(logical, 120), (WindowFrame{.x = 12, .y = 12, .width = 1600, .height = 900}));
    EXPECT_EQ(scaleFrameForDpi(logical, 168), (WindowFrame{.x = 17, .y = 17, .width = 2240, .height = 1260}));
}
