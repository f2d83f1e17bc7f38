// The font of the system's controls (buttons, check boxes, radio buttons,
// labels): the face of the system's GUI font at its designed size of 11
// pixels at 96 pixels per inch (8 points), scaled to the form's density.
#pragma once

#include <windows.h>

// Made once per density and kept for the life of the program, like a stock object.
HFONT ControlFont(int dpi);
