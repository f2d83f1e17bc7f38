// A font description and the GDI font made from it. The GDI object is created
// on first use and deleted with the TFont.
#pragma once

#include <windows.h>

#include <string>

#include "ui/color.h"

class TFont {
public:
    TFont() = default;
    TFont(std::string name, int height, TColor color);
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);
    ~TFont();

    const std::string& Name() const { return name; }
    int Height() const { return height; }  // negative: character height in pixels
    TColor Color() const { return color; }
    void SetColor(TColor newColor) { color = newColor; }

    HFONT Handle() const;

private:
    std::string name = "MS Sans Serif";
    int height = -11;
    TColor color = clWindowText;
    mutable HFONT handle = nullptr;
};
