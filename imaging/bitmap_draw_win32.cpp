/*
 * Paints the bitmap onto a Windows device context with StretchDIBits, either at its own size or
 * scaled to a given rectangle. The stored header is handed to GDI in place, as a BITMAPINFO. Each
 * method returns false only when GDI reports GDI_ERROR.
 */
#include <cstddef>

#include "imaging/bitmap.h"

// The header reaches GDI through a cast, not a copy, so the build stops if BitmapInfoHeader
// differs from BITMAPINFOHEADER in size or in where biCompression and biClrUsed lie.
static_assert(sizeof(BitmapInfoHeader) == sizeof(BITMAPINFOHEADER), "header layout");
static_assert(offsetof(BitmapInfoHeader, biCompression) == offsetof(BITMAPINFOHEADER, biCompression), "header layout");
static_assert(offsetof(BitmapInfoHeader, biClrUsed) == offsetof(BITMAPINFOHEADER, biClrUsed), "header layout");
static_assert(offsetof(BITMAPINFO, bmiColors) == sizeof(BITMAPINFOHEADER), "colour table follows the header");

bool cBitmap::Draw(HDC dc, int x, int y, DWORD rop) const {
    auto info = reinterpret_cast<const BITMAPINFO*>(&header);
    int width = header.biWidth;
    int height = header.biHeight;
    int lines = StretchDIBits(dc, x, y, width, height, 0, 0, width, height, bits, info, DIB_RGB_COLORS, rop);
    return lines != static_cast<int>(GDI_ERROR);
}

bool cBitmap::StretchDraw(HDC dc, int x, int y, int width, int height, DWORD rop) const {
    auto info = reinterpret_cast<const BITMAPINFO*>(&header);
    // Averages the source pixels, so that a scale of 150% does not double
    // every other row and column.
    int oldMode = SetStretchBltMode(dc, HALFTONE);
    POINT oldOrigin = {};
    // HALFTONE stretching needs the brush origin set after the mode is chosen. The caller's origin
    // is saved here and restored below, together with the old mode, so the device context is left
    // as it was found.
    SetBrushOrgEx(dc, 0, 0, &oldOrigin);
    int lines = StretchDIBits(dc, x, y, width, height, 0, 0, header.biWidth, header.biHeight, bits, info,
                              DIB_RGB_COLORS, rop);
    SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    SetStretchBltMode(dc, oldMode);
    return lines != static_cast<int>(GDI_ERROR);
}
