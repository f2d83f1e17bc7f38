// Colours as the forms describe them: an RGB value, or a system colour with
// the top bit set (clBtnFace, clInfoBk) that is looked up when drawing.
#pragma once

#include <windows.h>

#include <cstdint>

using TColor = uint32_t;

constexpr TColor systemColorFlag = 0x80000000;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = systemColorFlag | COLOR_BTNFACE;
constexpr TColor clInfoBk = systemColorFlag | COLOR_INFOBK;
constexpr TColor clWindowText = systemColorFlag | COLOR_WINDOWTEXT;

// The RGB value to draw with.
inline COLORREF ColorToRGB(TColor color) {
    if (color & systemColorFlag)
        return GetSysColor(static_cast<int>(color & ~systemColorFlag));
    return color;
}
