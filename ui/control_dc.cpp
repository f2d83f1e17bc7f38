/*
 * Gets a device context for drawing on a control outside WM_PAINT. A control with its own window
 * gets that window's DC. A windowless control borrows its parent's window DC, clipped to its
 * bounds and with the origin moved to its top left corner.
 */
#include "ui/control_dc.h"

cControlDC::cControlDC(const TControl& control) {
    const TWinControl* owner = control.HasWindow() ? static_cast<const TWinControl*>(&control)
                                                   : control.Parent();
    window = owner->Handle();
    dc = GetDC(window);
    // The clip rectangle is set while the origin is still the parent's, so the bounds are taken in
    // the parent's client coordinates. The origin is moved only after that.
    if (!control.HasWindow()) {
        TBounds area = control.Bounds();
        IntersectClipRect(dc, area.left, area.top, area.left + area.width, area.top + area.height);
        SetViewportOrgEx(dc, area.left, area.top, nullptr);
    }
}

cControlDC::~cControlDC() { ReleaseDC(window, dc); }
