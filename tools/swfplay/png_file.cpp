#include "tools/swfplay/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

void WritePng(const swf::cSurface& surface, const std::string& path) {
    std::vector<uint8_t> rgba(size_t(surface.width) * surface.height * 4);
    uint8_t* out = rgba.data();
    for (int y = 0; y < surface.height; ++y) {
        const uint8_t* p = surface.pixels + size_t(y) * surface.stride;
        for (int x = 0; x < surface.width; ++x, p += 4, out += 4) {
            uint32_t a = p[3];
            for (int c = 0; c < 3; ++c) out[c] = a == 0 ? 0 : uint8_t(std::min<uint32_t>(255, (p[2 - c] * 255 + a / 2) / a));
            out[3] = uint8_t(a);
        }
    }
    if (!stbi_write_png(path.c_str(), surface.width, surface.height, 4, rgba.data(), surface.width * 4))
        throw std::runtime_error("could not write " + path);
}
