// The Windows device-independent bitmap structures, declared here so that the
// portable code can fill them. The layout is exactly the Windows one
// (BITMAPINFOHEADER and RGBQUAD), so a header followed by its colour table is
// handed to GDI as a BITMAPINFO without copying.
#pragma once

#include <cstdint>

struct BitmapInfoHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;  // positive: rows stored bottom-up
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "BITMAPINFOHEADER is 40 bytes");

struct RgbQuad {
    uint8_t rgbBlue;
    uint8_t rgbGreen;
    uint8_t rgbRed;
    uint8_t rgbReserved;
};
static_assert(sizeof(RgbQuad) == 4, "RGBQUAD is 4 bytes");

// biCompression values.
constexpr uint32_t compressionRgb = 0;   // BI_RGB
constexpr uint32_t compressionRle8 = 1;  // BI_RLE8
constexpr uint32_t compressionRle4 = 2;  // BI_RLE4
