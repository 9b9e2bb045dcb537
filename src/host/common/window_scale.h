#pragma once

// Logical window coordinates scaled for a monitor, the same on every platform.

namespace tallyline::host {

// The DPI at which one logical pixel is one physical pixel (100 % scaling).
inline constexpr unsigned kBaseDpi = 96;

struct WindowFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowFrame&) const = default;
};

// Multiplies a logical length or coordinate by dpi / 96 and truncates toward zero.
// Computed in integers, so that factors such as 110 / 96 that have no exact binary
// fraction cannot lose a pixel to rounding (432 at 110 DPI is 495, not 494). A DPI of 0
// (a monitor the engine could not measure) is taken as 96, so that the window never
// opens with no size at all.
int scaleForDpi(int logical, unsigned dpi);

// The window's origin and size in physical pixels for a monitor of the given DPI.
WindowFrame scaleFrameForDpi(const WindowFrame& logical, unsigned dpi);

} // namespace tallyline::host
