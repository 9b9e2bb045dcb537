#pragma once

// Logical window coordinates scaled for a monitor.

namespace tallyline::host_linux {

struct WindowFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowFrame&) const = default;
};

// Each of origin and size multiplied by dpi / 96 and truncated to whole pixels, as the
// Windows host does: at 144 DPI, (10, 10) 1280 x 720 becomes (15, 15) 1920 x 1080.
WindowFrame scaleForMonitor(WindowFrame logical, unsigned int dpi);

} // namespace tallyline::host_linux
