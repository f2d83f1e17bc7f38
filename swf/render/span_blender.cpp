#include "swf/render/span_blender.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// pixels now hides the wait for memory behind this row's work. Most spans are
// an edge's few pixels, which the processor's own prefetching serves.
void PrefetchBelow(const uint8_t* p, ptrdiff_t stride, unsigned len) {
    if (len < 16) {
        return;
    }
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

#if defined(__SSE2__)
// Four pixels at a time, with the same rounding as Scale and Over, so that
// every target draws the same picture.

// Each channel of two pixels (16 bits a channel) times its k / 255.
__m128i ScaleHalf(__m128i channels, __m128i k) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(channels, k), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels, the first two scaled by `kLow` and the last two by `kHigh`
// (each a factor per 16-bit channel).
__m128i Scale4(__m128i pixels, __m128i kLow, __m128i kHigh) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(ScaleHalf(_mm_unpacklo_epi8(pixels, zero), kLow),
                            ScaleHalf(_mm_unpackhi_epi8(pixels, zero), kHigh));
}

// Four factors (one a 32-bit lane) spread over the channels of their pixel.
void SpreadFactors(__m128i perPixel, __m128i& low, __m128i& high) {
    __m128i words = _mm_packs_epi32(perPixel, perPixel);  // k0 k1 k2 k3 k0 k1 k2 k3
    words = _mm_unpacklo_epi16(words, words);              // k0 k0 k1 k1 k2 k2 k3 k3
    low = _mm_unpacklo_epi32(words, words);
    high = _mm_unpackhi_epi32(words, words);
}

__m128i Over4(__m128i src, __m128i dst) {
    __m128i keepLow, keepHigh;
    SpreadFactors(_mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(src, 24)), keepLow, keepHigh);
    return _mm_add_epi32(src, Scale4(dst, keepLow, keepHigh));
}

// Four coverages (bytes) as four 32-bit lanes.
__m128i CoverLanes(const uint8_t* covers) {
    uint32_t four;
    std::memcpy(&four, covers, 4);
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero), zero);
}

bool AllOpaque(__m128i pixels) {
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, alpha), alpha)) == 0xFFFF;
}

// RGBA colours (as AGG keeps them) to BGRA pixels: red and blue trade places.
__m128i SwapRedBlue(__m128i rgba) {
    const __m128i greenAlpha = _mm_and_si128(rgba, _mm_set1_epi32(int(0xFF00FF00u)));
    const __m128i red = _mm_and_si128(rgba, _mm_set1_epi32(0xFF));
    const __m128i blue = _mm_and_si128(_mm_srli_epi32(rgba, 16), _mm_set1_epi32(0xFF));
    return _mm_or_si128(greenAlpha, _mm_or_si128(_mm_slli_epi32(red, 16), blue));
}
#endif

void BlendRun(uint8_t* p, uint32_t src, unsigned len) {
    if ((src >> 24) == 255) {
        Fill(p, src, len);
        return;
    }
    const uint32_t keep = 255 - (src >> 24);
    unsigned i = 0;
#if defined(__SSE2__)
    const __m128i source = _mm_set1_epi32(int(src));
    const __m128i k = _mm_set1_epi16(short(keep));
    for (; i + 4 <= len; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(p + i * 4);
        _mm_storeu_si128(at, _mm_add_epi32(source, Scale4(_mm_loadu_si128(at), k, k)));
    }
#endif
    for (; i < len; ++i) {
        Store(p + i * 4, src + Scale(Load(p + i * 4), keep));
    }
}

// Colours, each with its coverage, over the pixels.
void BlendColors(uint8_t* p, const Color* colors, const uint8_t* covers, unsigned len) {
    unsigned i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(Color) == 4, "AGG keeps a colour in four bytes");
    for (; i + 4 <= len; i += 4) {
        uint32_t fourCovers;
        std::memcpy(&fourCovers, covers + i, 4);
        if (fourCovers == 0) continue;
        __m128i src = SwapRedBlue(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colors + i)));
        __m128i* at = reinterpret_cast<__m128i*>(p + i * 4);
        if (fourCovers != 0xFFFFFFFFu) {
            __m128i low, high;
            SpreadFactors(CoverLanes(covers + i), low, high);
            src = Scale4(src, low, high);
        } else if (AllOpaque(src)) {
            _mm_storeu_si128(at, src);
            continue;
        }
        _mm_storeu_si128(at, Over4(src, _mm_loadu_si128(at)));
    }
#endif
    for (; i < len; ++i) {
        const uint32_t k = covers[i];
        if (k == 0) continue;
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

// One colour over the pixels, each pixel with its coverage.
void BlendSolid(uint8_t* p, uint32_t src, const uint8_t* covers, unsigned len) {
    const bool opaque = (src >> 24) == 255;
    unsigned i = 0;
#if defined(__SSE2__)
    const __m128i source = _mm_set1_epi32(int(src));
    for (; i + 4 <= len; i += 4) {
        uint32_t fourCovers;
        std::memcpy(&fourCovers, covers + i, 4);
        if (fourCovers == 0) continue;
        __m128i* at = reinterpret_cast<__m128i*>(p + i * 4);
        if (fourCovers == 0xFFFFFFFFu && opaque) {
            _mm_storeu_si128(at, source);
            continue;
        }
        __m128i covered = source;
        if (fourCovers != 0xFFFFFFFFu) {
            __m128i low, high;
            SpreadFactors(CoverLanes(covers + i), low, high);
            covered = Scale4(source, low, high);
        }
        _mm_storeu_si128(at, Over4(covered, _mm_loadu_si128(at)));
    }
#endif
    for (; i < len; ++i) {
        const uint32_t k = covers[i];
        if (k == 0) continue;
        if (k == 255 && opaque) {
            Store(p + i * 4, src);
        } else {
            Store(p + i * 4, Over(k == 255 ? src : Scale(src, k), Load(p + i * 4)));
        }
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

const uint8_t* cSpanBlender::MaskedCovers(int x, int y, unsigned len, const uint8_t* covers, uint8_t cover) {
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
    uint8_t* p = Row(y) + x * 4;
    if (y + 1 < surface_.height) {
        PrefetchBelow(p, surface_.stride, len);
    }
    BlendSolid(p, Pack(c), covers, len);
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
    if (!covers) {
        // One coverage for the whole span: spelled out, so that one loop serves.
        if (scratch_.size() < len) {
            scratch_.resize(len);
        }
        std::memset(scratch_.data(), cover, len);
        covers = scratch_.data();
    }
    BlendColors(p, colors, covers, len);
}

}  // namespace swf
