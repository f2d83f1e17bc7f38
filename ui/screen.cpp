/*
 * Maps each TCursor to a system cursor handle, and applies the screen-wide cursor as soon as it is
 * stored.
 */
#include "ui/screen.h"

TScreen Screen;

HCURSOR CursorHandle(TCursor cursor) {
    switch (cursor) {
    case crNone:
        return nullptr;
    case crHourGlass:
        return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT));
    case crHandPoint:
        return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
    case crDefault:
    // crDefault, crArrow and any unlisted value fall through to the arrow.
    case crArrow:
        break;
    }
    return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
}

void TScreen::SetCursor(TCursor newCursor) {
    cursor = newCursor;
    ::SetCursor(CursorHandle(newCursor));
}
