// Pixels per inch. Forms are designed at 96; a form made for another density
// gets its designed lengths and its fonts scaled, so that it keeps its look
// on a high-density screen instead of shrinking.
#pragma once

#include "ui/control.h"

constexpr int designDpi = 96;

// The system's density: the one that windows not tied to a monitor use.
int SystemDpi();

// A length designed at 96 pixels per inch, at `dpi` (rounded).
int ScaleToDpi(int designed, int dpi);
TBounds ScaleToDpi(TBounds designed, int dpi);
