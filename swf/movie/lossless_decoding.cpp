// DefineBitsLossless and DefineBitsLossless2. Rows of the colour-mapped and
// 15-bit formats are padded to four bytes. DefineBitsLossless2's colours
// come premultiplied by their alpha, as Flash writes them; a colour above
// its alpha (a careless writer) is clamped so it cannot brighten what is
// behind it.
#include "swf/format/movie_error.h"
#include "swf/movie/bitmap_decoding.h"

#include <algorithm>

namespace swf {

namespace {

struct Bgra {
    uint8_t b = 0, g = 0, r = 0, a = 255;
};

Bgra Premultiplied(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {std::min(b, a), std::min(g, a), std::min(r, a), a};
}

size_t PaddedRow(size_t bytes) { return (bytes + 3) & ~size_t(3); }

void Put(Picture& picture, size_t index, Bgra c) {
    uint8_t* p = &picture.pixels[index * 4];
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
    p[3] = c.a;
}

void DecodeColorMapped(const LosslessHeader& h, const std::vector<uint8_t>& data, Picture& picture) {
    size_t entry = h.hasAlpha ? 4 : 3;
    size_t colors = size_t(h.colorCount) + 1;
    std::vector<Bgra> table(256);  // indexes past the table's end are transparent black
    for (Bgra& c : table) c = {0, 0, 0, 0};
    for (size_t i = 0; i < colors; ++i) {
        const uint8_t* e = &data[i * entry];
        table[i] = Premultiplied(e[0], e[1], e[2], h.hasAlpha ? e[3] : 255);
    }
    const uint8_t* rows = data.data() + colors * entry;
    size_t stride = PaddedRow(h.width);
    for (size_t y = 0; y < h.height; ++y)
        for (size_t x = 0; x < h.width; ++x) Put(picture, y * h.width + x, table[rows[y * stride + x]]);
}

void Decode15Bit(const LosslessHeader& h, const std::vector<uint8_t>& data, Picture& picture) {
    size_t stride = PaddedRow(size_t(h.width) * 2);
    auto expand = [](unsigned v) { return uint8_t(v << 3 | v >> 2); };
    for (size_t y = 0; y < h.height; ++y) {
        for (size_t x = 0; x < h.width; ++x) {
            const uint8_t* p = &data[y * stride + x * 2];
            unsigned v = unsigned(p[0]) << 8 | p[1];
            Put(picture, y * h.width + x, {expand(v & 31), expand((v >> 5) & 31), expand((v >> 10) & 31), 255});
        }
    }
}

void Decode32Bit(const LosslessHeader& h, const std::vector<uint8_t>& data, Picture& picture) {
    size_t count = size_t(h.width) * h.height;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &data[i * 4];
        Put(picture, i, Premultiplied(p[1], p[2], p[3], h.hasAlpha ? p[0] : 255));
    }
}

}  // namespace

Picture DecodeLossless(const LosslessHeader& h, const uint8_t* zlibData, size_t size) {
    CheckBitmapSize(h.width, h.height);
    size_t expected;
    switch (h.format) {
    case 3: expected = (size_t(h.colorCount) + 1) * (h.hasAlpha ? 4 : 3) + PaddedRow(h.width) * h.height; break;
    case 4: expected = PaddedRow(size_t(h.width) * 2) * h.height; break;
    case 5: expected = size_t(h.width) * h.height * 4; break;
    default: ThrowDamaged("a lossless picture has an unknown format.");
    }
    if (h.format == 4 && h.hasAlpha) ThrowDamaged("a lossless picture has an unknown format.");
    std::vector<uint8_t> data = InflateExactly(zlibData, size, expected);
    Picture picture;
    picture.width = h.width;
    picture.height = h.height;
    picture.pixels.resize(size_t(h.width) * h.height * 4);
    if (h.format == 3) DecodeColorMapped(h, data, picture);
    if (h.format == 4) Decode15Bit(h, data, picture);
    if (h.format == 5) Decode32Bit(h, data, picture);
    return picture;
}

}  // namespace swf
