#include "swf/render/span_blender.h"

#include <cstring>

namespace swf {
namespace {

// A pixel as one little-endian word: B, G, R, A from the lowest byte.
uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

uint32_t Pack(const Color& c) {
    return uint32_t(c.b) | uint32_t(c.g) << 8 | uint32_t(c.r) << 16 | uint32_t(c.a) << 24;
}

// a · b / 255, rounded.
uint32_t Multiply(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Every channel times k / 255, rounded, two channels per multiply.
uint32_t Scale(uint32_t p, uint32_t k) {
    uint32_t rb = (p & 0x00FF00FFu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied source over destination. No channel of a premultiplied
// source exceeds its alpha, so the sum cannot carry into its neighbour.
uint32_t Over(uint32_t src, uint32_t dst) { return src + Scale(dst, 255 - (src >> 24)); }

// Spans of a shape's next row mostly lie under this one: asking for those
// pixels now hides the wait for memory behind this row's work.
void PrefetchBelow(const uint8_t* p, ptrdiff_t stride, unsigned len) {
    for (unsigned offset = 0; offset < len * 4; offset += 64) {
        __builtin_prefetch(p + stride + offset, 1);
    }
}

// Opaque runs are copied 16 pixels at a time from a block of the colour.
void Fill(uint8_t* p, uint32_t src, unsigned len) {
    constexpr unsigned kBlock = 16;
    uint32_t block[kBlock];
    for (uint32_t& pixel : block) {
        pixel = src;
    }
    unsigned i = 0;
    for (; i + kBlock <= len; i += kBlock) {
        std::memcpy(p + i * 4, block, sizeof block);
    }
    std::memcpy(p + i * 4, block, (len - i) * 4);
}

void BlendRun(uint8_t* p, uint32_t src, unsigned len) {
    if ((src >> 24) == 255) {
        Fill(p, src, len);
        return;
    }
    const uint32_t keep = 255 - (src >> 24);
    for (unsigned i = 0; i < len; ++i) {
        Store(p + i * 4, src + Scale(Load(p + i * 4), keep));
    }
}

}  // namespace

bool cSpanBlender::Fit(int& x, int y, unsigned& len, unsigned& skipped) const {
    skipped = 0;
    if (y < 0 || y >= surface_.height || x >= surface_.width) {
        return false;
    }
    if (x < 0) {
        if (unsigned(-x) >= len) {
            return false;
        }
        skipped = unsigned(-x);
        len -= skipped;
        x = 0;
    }
    if (x + int(len) > surface_.width) {
        len = unsigned(surface_.width - x);
    }
    return len > 0;
}

const uint8_t* cSpanBlender::Covers(int x, int y, unsigned len, const uint8_t* covers, uint8_t cover) {
    if (!clip_) {
        return covers;
    }
    if (scratch_.size() < len) {
        scratch_.resize(len);
    }
    const uint8_t* mask = clip_ + ptrdiff_t(y) * surface_.width + x;
    for (unsigned i = 0; i < len; ++i) {
        scratch_[i] = uint8_t(Multiply(covers ? covers[i] : cover, mask[i]));
    }
    return scratch_.data();
}

void cSpanBlender::blend_solid_hspan(int x, int y, unsigned len, const Color& c, const uint8_t* covers) {
    unsigned skipped;
    if (!Fit(x, y, len, skipped)) {
        return;
    }
    covers = Covers(x, y, len, covers + skipped, 0);
    uint32_t src = Pack(c);
    uint8_t* p = Row(y) + x * 4;
    if (y + 1 < surface_.height) {
        PrefetchBelow(p, surface_.stride, len);
    }
    unsigned i = 0;
    while (i < len) {
        // Runs of full coverage take the colour whole.
        unsigned run = i;
        while (run < len && covers[run] == 255) {
            ++run;
        }
        if (run > i) {
            BlendRun(p + i * 4, src, run - i);
            i = run;
            continue;
        }
        if (covers[i]) {
            Store(p + i * 4, Over(Scale(src, covers[i]), Load(p + i * 4)));
        }
        ++i;
    }
}

void cSpanBlender::blend_hline(int x, int y, unsigned x2, const Color& c, uint8_t cover) {
    // AGG passes the last column as unsigned; it is never left of the first.
    int last = int(x2);
    unsigned len = last >= x ? unsigned(last - x + 1) : 0;
    unsigned skipped;
    if (!Fit(x, y, len, skipped)) {
        return;
    }
    const uint8_t* covers = Covers(x, y, len, nullptr, cover);
    uint32_t src = Pack(c);
    uint8_t* p = Row(y) + x * 4;
    if (!covers) {
        BlendRun(p, Scale(src, cover), len);
        return;
    }
    for (unsigned i = 0; i < len; ++i) {
        Store(p + i * 4, Over(Scale(src, covers[i]), Load(p + i * 4)));
    }
}

void cSpanBlender::blend_color_hspan(int x, int y, unsigned len, const Color* colors, const uint8_t* covers,
                                     uint8_t cover) {
    unsigned skipped;
    if (!Fit(x, y, len, skipped)) {
        return;
    }
    colors += skipped;
    covers = Covers(x, y, len, covers ? covers + skipped : nullptr, cover);
    uint8_t* p = Row(y) + x * 4;
    if (y + 1 < surface_.height) {
        PrefetchBelow(p, surface_.stride, len);
    }
    for (unsigned i = 0; i < len; ++i) {
        uint32_t k = covers ? covers[i] : cover;
        if (k == 0) {
            continue;
        }
        uint32_t src = Pack(colors[i]);
        if (k != 255) {
            src = Scale(src, k);
        } else if ((src >> 24) == 255) {
            Store(p + i * 4, src);
            continue;
        }
        Store(p + i * 4, Over(src, Load(p + i * 4)));
    }
}

}  // namespace swf
