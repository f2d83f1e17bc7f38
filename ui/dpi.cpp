/*
 * Reads the screen's density and converts lengths designed at 96 pixels per inch to other
 * densities.
 */
#include "ui/dpi.h"

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A failed or zero reading falls back to 96, so designed sizes are left unscaled.
    return dpi > 0 ? dpi : designDpi;
}

// MulDiv rounds the result. For example, 8 at 120 per inch gives 10.
int ScaleToDpi(int designed, int dpi) { return MulDiv(designed, dpi, designDpi); }

TBounds ScaleToDpi(TBounds designed, int dpi) {
    return {ScaleToDpi(designed.left, dpi), ScaleToDpi(designed.top, dpi), ScaleToDpi(designed.width, dpi),
            ScaleToDpi(designed.height, dpi)};
}
