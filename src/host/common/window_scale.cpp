#include "host/common/window_scale.h"

#include <cstdint>

namespace tallyline::host {

int scaleForDpi(int logical, unsigned dpi)
{
    const std::int64_t effectiveDpi = dpi == 0 ? kBaseDpi : dpi;
    // Integer division truncates toward zero, also for origins left of or above the
    // primary monitor.
    return static_cast<int>(static_cast<std::int64_t>(logical) * effectiveDpi / kBaseDpi);
}

WindowFrame scaleFrameForDpi(const WindowFrame& logical, unsigned dpi)
{
    return WindowFrame{
        .x = scaleForDpi(logical.x, dpi),
        .y = scaleForDpi(logical.y, dpi),
        .width = scaleForDpi(logical.width, dpi),
        .height = scaleForDpi(logical.height, dpi),
    };
}

} // namespace tallyline::host
