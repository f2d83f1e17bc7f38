#include "imaging/bitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "imaging/image_error.h"
#include "imaging/pixel_block.h"

static_assert(offsetof(cBitmap, colors) == offsetof(cBitmap, header) + sizeof(BitmapInfoHeader),
              "the colour table must follow the header, as in BITMAPINFO");

cBitmap::cBitmap() : hBits(nullptr), bits(nullptr), rowBytes(0) {
    std::memset(&header, 0, sizeof header);
    std::memset(colors, 0, sizeof colors);
}

cBitmap::~cBitmap() { Free(); }

void cBitmap::Free() {
    if (!bits) return;
    FreePixelBlock(hBits);
    hBits = nullptr;
    bits = nullptr;
}

uint32_t cBitmap::RowBytes(uint32_t width, uint32_t bitCount) {
    switch (bitCount) {
    case 1: return (width + 31) / 32 * 4;
    case 4: return (width + 7) / 8 * 4;
    case 8: return (width + 3) & ~3u;
    case 24: return (3 * width + 3) & ~3u;
    default: return (width * bitCount + 31) / 32 * 4;
    }
}

uint32_t cBitmap::ColorCount() const {
    if (header.biClrUsed != 0) return header.biClrUsed;
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

uint32_t cBitmap::ImageBytes() const {
    if (header.biSizeImage != 0) return header.biSizeImage;
    return RowBytes(header.biWidth, header.biBitCount) * static_cast<uint32_t>(header.biHeight);
}

bool cBitmap::IsSupported() const {
    bool pairAccepted = false;
    switch (header.biBitCount) {
    case 1:
    case 24: pairAccepted = header.biCompression == compressionRgb; break;
    case 4: pairAccepted = header.biCompression == compressionRgb || header.biCompression == compressionRle4; break;
    case 8: pairAccepted = header.biCompression == compressionRgb || header.biCompression == compressionRle8; break;
    }
    return pairAccepted && header.biClrUsed <= 256;
}

bool cBitmap::RowBlockBytes(int32_t width, int32_t height, uint32_t bitCount, uint32_t& bytes) {
    if (width <= 0 || height <= 0) return false;
    // Computed in 64 bits, then required to fit the 32-bit sizes used elsewhere.
    uint64_t row = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
    uint64_t total = row * static_cast<uint64_t>(height);
    if (total > UINT32_MAX) return false;
    bytes = static_cast<uint32_t>(total);
    return true;
}

bool cBitmap::AllocateBlock(uint32_t size) {
    bits = AllocatePixelBlock(size, hBits);
    return bits != nullptr;
}

void cBitmap::ReplaceBlock(void* handle, uint8_t* block) {
    Free();
    hBits = handle;
    bits = block;
}

void cBitmap::AllocateBits() {
    uint32_t blockBytes = 0;
    if (!RowBlockBytes(header.biWidth, header.biHeight, header.biBitCount, blockBytes)) {
        ThrowImageError(errFormat);
    }
    rowBytes = RowBytes(header.biWidth, header.biBitCount);
    bool compressed = header.biCompression == compressionRle8 || header.biCompression == compressionRle4;
    if (compressed) blockBytes = std::max(blockBytes, header.biSizeImage);
    if (!AllocateBlock(blockBytes)) ThrowImageError(errMemory);
}

void cBitmap::Decompress() {
    switch (header.biCompression) {
    case compressionRle8: DecodeRLE8(); break;
    case compressionRle4: DecodeRLE4(); break;
    }
}
