// A device context for drawing on a control outside WM_PAINT: the parent's
// window DC with its origin at the control and clipped to it. Released with
// the object.
#pragma once

#include <windows.h>

#include "ui/control.h"

class cControlDC {
public:
    explicit cControlDC(const TControl& control);
    cControlDC(const cControlDC&) = delete;
    cControlDC& operator=(const cControlDC&) = delete;
    ~cControlDC();

    HDC Handle() const { return dc; }

private:
    HWND window = nullptr;
    HDC dc = nullptr;
};
