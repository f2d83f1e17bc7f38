#include <cstddef>

#include "imaging/bitmap.h"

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
