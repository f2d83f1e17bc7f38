// The screen: its size and the application-wide cursor. A cursor other than
// crDefault set here overrides every control's own cursor, as long as it is set.
#pragma once

#include <windows.h>

enum TCursor : int {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crHourGlass = -11,
    crHandPoint = -21,
};

// The system cursor for a TCursor; null for crNone.
HCURSOR CursorHandle(TCursor cursor);

class TScreen {
public:
    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }

    TCursor Cursor() const { return cursor; }
    // Takes effect at once: crDefault shows the arrow again.
    void SetCursor(TCursor newCursor);

private:
    TCursor cursor = crDefault;
};

extern TScreen Screen;
