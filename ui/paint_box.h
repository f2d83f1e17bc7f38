// TPaintBox: a windowless drawing surface inside its parent. OnPaint draws
// with the origin at the box's top left corner; the same routine serves
// WM_PAINT and any other device context (cControlDC, off-screen bitmaps).
#pragma once

#include <windows.h>

#include <functional>

#include "ui/color.h"
#include "ui/control.h"
#include "ui/font.h"

struct PaintBoxArgs {
    TBounds bounds;
    TAlign align = TAlign::alNone;
    TColor color = clBtnFace;
    TFont font;
    bool enabled = true;
    std::function<void(HDC dc)> onPaint;
};

class TPaintBox : public TControl {
public:
    TPaintBox(TWinControl* parent, PaintBoxArgs args);

    TColor Color() const { return color; }
    const TFont& Font() const { return font; }
    void SetFontColor(TColor newColor) { font.SetColor(newColor); }

    // Prepares the context (font, colours) and calls OnPaint.
    void Paint(HDC dc) override;
    // Fills the rectangle with the box's colour.
    void FillBackground(HDC dc, const RECT& area) const;

    std::function<void(HDC dc)> OnPaint;

private:
    TColor color;
    TFont font;
};
