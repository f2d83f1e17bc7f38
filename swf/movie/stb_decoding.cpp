// PNG and GIF pictures (DefineBitsJPEG2/3 from version 8) through stb_image.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb/stb_image.h>

#include "swf/format/movie_error.h"
#include "swf/movie/bitmap_decoding.h"

#include <climits>
#include <cstring>

namespace swf {

bool IsPngOrGif(const uint8_t* data, size_t size) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return (size >= 8 && std::memcmp(data, png, 8) == 0) || (size >= 6 && std::memcmp(data, "GIF8", 4) == 0);
}

Picture DecodePngOrGif(const uint8_t* data, size_t size) {
    if (size > INT_MAX) ThrowDamaged("a picture is too large.");
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, int(size), &width, &height, &channels))
        ThrowDamaged("a PNG or GIF picture could not be decoded.");
    CheckBitmapSize(uint32_t(width), uint32_t(height));
    uint8_t* rgba = stbi_load_from_memory(data, int(size), &width, &height, &channels, 4);
    if (!rgba) ThrowDamaged("a PNG or GIF picture could not be decoded.");
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        uint32_t a = rgba[i + 3];
        picture.pixels[i + 0] = uint8_t((rgba[i + 2] * a + 127) / 255);
        picture.pixels[i + 1] = uint8_t((rgba[i + 1] * a + 127) / 255);
        picture.pixels[i + 2] = uint8_t((rgba[i + 0] * a + 127) / 255);
        picture.pixels[i + 3] = uint8_t(a);
    }
    stbi_image_free(rgba);
    return picture;
}

}  // namespace swf
