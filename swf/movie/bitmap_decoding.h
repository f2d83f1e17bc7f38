// Pictures of the bitmap tags into premultiplied BGRA. Each decoder checks
// the picture's size before allocating and throws cMovieError when the data
// cannot be decoded.
#pragma once

#include "swf/render/bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// Pictures larger than this on a side or in all are refused: Flash Player's
// own limits, and a bound on what a hostile file can make us allocate.
constexpr uint32_t kMaxBitmapSide = 8191;
constexpr uint32_t kMaxBitmapPixels = 16777215;

bool BitmapSizeAllowed(uint32_t width, uint32_t height);
// Throws cMovieError for a size that is not allowed.
void CheckBitmapSize(uint32_t width, uint32_t height);

// Premultiplied BGRA, rows top down, before it becomes a shared cBitmap.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    std::shared_ptr<const cBitmap> Share() { return std::make_shared<const cBitmap>(width, height, std::move(pixels)); }
};

// JPEG (with the separate tables of DefineBits, which may be empty), or a
// PNG or GIF stored where JPEG is expected (version 8 and later).
Picture DecodeJpeg(const std::vector<uint8_t>& tables, const uint8_t* data, size_t size);
Picture DecodePngOrGif(const uint8_t* data, size_t size);
bool IsPngOrGif(const uint8_t* data, size_t size);

// Applies DefineBitsJPEG3/4's zlib-compressed alpha plane, one byte a pixel.
void ApplyAlphaPlane(Picture& picture, const uint8_t* zlibData, size_t size);

// DefineBitsLossless/2: format 3 (colour-mapped), 4 (15-bit) or 5 (24/32-bit).
struct LosslessHeader {
    uint8_t format = 0;
    uint16_t width = 0, height = 0;
    uint16_t colorCount = 0;  // format 3
    bool hasAlpha = false;    // DefineBitsLossless2
};
Picture DecodeLossless(const LosslessHeader& header, const uint8_t* zlibData, size_t size);

// Inflates into exactly `size` bytes; a short stream leaves zeros after it.
std::vector<uint8_t> InflateExactly(const uint8_t* data, size_t dataSize, size_t size);

}  // namespace swf
