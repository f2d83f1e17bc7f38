/*
 * Implements a windowless drawing surface. Paint prepares the font and colours and then calls
 * OnPaint, whatever device context it is given.
 */
#include "ui/paint_box.h"

#include <utility>

TPaintBox::TPaintBox(TWinControl* parent, PaintBoxArgs args)
    : TControl(parent, args.bounds, args.align),
      OnPaint(std::move(args.onPaint)),
      color(args.color),
      font(std::move(args.font)) {
    enabled = args.enabled;
}

void TPaintBox::Paint(HDC dc) {
    // Without an OnPaint nothing is drawn, not even the background.
    if (!OnPaint)
        return;
    // The font and colours are selected first, so OnPaint starts with the box's font, text colour
    // and background colour.
    SelectObject(dc, font.Handle());
    SetTextColor(dc, ColorToRGB(font.Color()));
    SetBkColor(dc, ColorToRGB(color));
    OnPaint(dc);
}

void TPaintBox::FillBackground(HDC dc, const RECT& area) const {
    // Each call creates its own brush and deletes it after filling.
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}
