/*
 * Checks a picture's size against the player's limits, inflates zlib data into a buffer of a fixed
 * length, and premultiplies decoded BGRA pixels by a separate alpha plane.
 */
#include "swf/format/movie_error.h"
#include "swf/movie/bitmap_decoding.h"

#include <zlib.h>

#include <algorithm>

namespace swf {

bool BitmapSizeAllowed(uint32_t width, uint32_t height) {
    // The product is taken in 64 bits so it cannot wrap; 4096 by 4096 is 16777216 pixels, one past
    // the limit, and is refused though each side fits.
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           uint64_t(width) * height <= kMaxBitmapPixels;
}

void CheckBitmapSize(uint32_t width, uint32_t height) {
    if (width == 0 || height == 0) ThrowDamaged("a picture has no pixels.");
    if (!BitmapSizeAllowed(width, height)) throw cMovieError("A picture in this movie is larger than this player draws.");
}

std::vector<uint8_t> InflateExactly(const uint8_t* data, size_t dataSize, size_t size) {
    std::vector<uint8_t> out(size);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw cMovieError("Out of memory while decompressing a picture.");
    stream.next_in = const_cast<uint8_t*>(data);
    stream.avail_in = uInt(std::min<size_t>(dataSize, UINT32_MAX));
    stream.next_out = out.data();
    stream.avail_out = uInt(size);
    int result = inflate(&stream, Z_FINISH);
    // The stream is ended before the result is checked, so it is freed before any throw; any other
    // result, such as a stream that stops early, keeps what was inflated.
    inflateEnd(&stream);
    if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_MEM_ERROR)
        ThrowDamaged("a picture's compressed data is corrupt.");
    return out;
}

void ApplyAlphaPlane(Picture& picture, const uint8_t* zlibData, size_t size) {
    size_t pixels = size_t(picture.width) * picture.height;
    std::vector<uint8_t> alpha = InflateExactly(zlibData, size, pixels);
    uint8_t* p = picture.pixels.data();
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        uint32_t a = alpha[i];
        // Rounds to nearest: a byte of 200 under alpha 128 gives (25600 + 127) / 255 = 100.
        for (int c = 0; c < 3; ++c) p[c] = uint8_t((p[c] * a + 127) / 255);
        p[3] = uint8_t(a);
    }
}

}  // namespace swf
