/*
 * Wraps zlib's one-call compress and uncompress around malloc'd buffers that the caller frees.
 * Compress returns null with size 0 on failure, and DecompressAlloc turns any Decompress exception
 * into null. Decompress throws on a zlib error or when the output is shorter than fullSize.
 */
#include "pak/zip.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>

uint8_t* cZip::Compress(const uint8_t* source, uint32_t sourceSize, uint32_t* compressedSize) {
    *compressedSize = 0;
    // zlib's documented worst case for one compress call.
    uLongf length = uLongf(sourceSize) + sourceSize / 1000 + 12;
    // For example, 10000 source bytes reserve 10000 + 10 + 12 = 10022 bytes.
    auto* buffer = static_cast<uint8_t*>(std::malloc(length));
    if (!buffer) return nullptr;
    if (compress(buffer, &length, source, sourceSize) != Z_OK) {
        std::free(buffer);
        return nullptr;
    }
    *compressedSize = uint32_t(length);
    return buffer;
}

uint8_t* cZip::DecompressAlloc(const uint8_t* source, uint32_t sourceSize, uint32_t fullSize) {
    // A zero-sized entry still gets one byte, because malloc(0) may return null and that would
    // read as failure.
    auto* buffer = static_cast<uint8_t*>(std::malloc(fullSize == 0 ? 1 : fullSize));
    if (!buffer) return nullptr;
    try {
        Decompress(source, sourceSize, fullSize, buffer);
    } catch (...) {
        std::free(buffer);
        return nullptr;
    }
    return buffer;
}

void cZip::Decompress(const uint8_t* source, uint32_t sourceSize, uint32_t fullSize, uint8_t* destination) {
    // length carries the buffer capacity into uncompress and the produced size back out.
    uLongf length = fullSize;
    switch (uncompress(destination, &length, source, sourceSize)) {
    case Z_OK: break;
    case Z_BUF_ERROR: throw std::runtime_error("Buffer size too small for decompression.");
    case Z_MEM_ERROR: throw std::runtime_error("Memory allocation error during decompression.");
    case Z_DATA_ERROR: throw std::runtime_error("Compressed data is corrupted.");
    default: throw std::runtime_error("Unknown error encountered during decompression.");
    }
    // A stream that ends short of the size its slot promises is damaged; the
    // rest of the buffer would otherwise pass for content.
    if (length != fullSize) throw std::runtime_error("Compressed data is corrupted.");
}
