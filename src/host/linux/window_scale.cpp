/*
 * Scales in floating point and truncates each value toward zero; a DPI of 0 makes every value 0.
 */
#include "host/linux/window_scale.h"

namespace tallyline::host_linux {

WindowFrame scaleForMonitor(WindowFrame logical, unsigned int dpi)
{
    const double scale = dpi / 96.0;
    const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
    return WindowFrame{
        .x = scaled(logical.x),
        .y = scaled(logical.y),
        .width = scaled(logical.width),
        .height = scaled(logical.height),
    };
}

} // namespace tallyline::host_linux
