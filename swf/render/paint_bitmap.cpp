// Bitmap pixels: each pixel's centre is mapped into the picture. Outside it
// the picture repeats, or its edge pixels stretch on ("clipped"). Smoothed
// fills blend the four nearest picture pixels; others take the nearest.
//
// A row walks through the picture in 32.32 fixed point: one addition a pixel,
// and a repeating picture keeps the walk inside it, so no pixel divides.

#include "swf/render/bitmap.h"
#include "swf/render/paint.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace swf {
namespace {

constexpr double kOne = 4294967296.0;  // 1 in 32.32 fixed point
// Positions within this distance of the picture fit 32.32 with room to step.
constexpr double kNear = 1073741824.0;

// One axis of the picture: its size, and how a sample's whole part becomes a
// column (or row) and the one after it.
class cAxis {
public:
    cAxis(int64_t size, bool repeat) : size_(size), repeat_(repeat) {}

    int64_t Size() const { return size_; }
    bool Repeats() const { return repeat_; }

    // A repeating walk stays inside the picture, so only the edge wraps.
    void Place(int64_t whole, int64_t& first, int64_t& second) const {
        if (repeat_) {
            first = whole;
            second = whole + 1 == size_ ? 0 : whole + 1;
        } else {
            first = Clamp(whole);
            second = Clamp(whole + 1);
        }
    }

private:
    int64_t Clamp(int64_t v) const { return v < 0 ? 0 : v >= size_ ? size_ - 1 : v; }

    int64_t size_;
    bool repeat_;
};

double Wrapped(double v, double size) {
    v = std::fmod(v, size);
    return v < 0 ? v + size : v;
}

// The positions of a row's pixels along one axis, in 32.32 fixed point.
class cAxisWalk {
public:
    cAxisWalk(const cAxis& axis, double start, double step, unsigned len) {
        if (!std::isfinite(start) || !std::isfinite(step)) {
            start = step = 0;  // a matrix that maps nowhere shows the first pixel
        }
        if (axis.Repeats()) {
            // Whole pictures further on look the same: start in the first.
            limit_ = axis.Size() * int64_t(kOne);
            position_ = Wrap(int64_t(std::floor(Wrapped(start, double(axis.Size())) * kOne)));
            step_ = Wrap(int64_t(std::llround(Wrapped(step, double(axis.Size())) * kOne)));
        } else if (std::fabs(start) < kNear && std::fabs(start + step * len) < kNear) {
            position_ = int64_t(std::floor(start * kOne));
            step_ = int64_t(std::llround(step * kOne));
        } else {
            // A row from far away: each pixel on its own, held near the
            // picture, where every further position shows the same edge.
            far_ = true;
            start_ = start;
            farStep_ = step;
            farLimit_ = double(axis.Size()) + 2;
        }
    }

    int64_t Position(unsigned i) const {
        if (!far_) return position_;
        double v = start_ + farStep_ * i;
        v = v > -2 ? v : -2;
        v = v < farLimit_ ? v : farLimit_;
        return int64_t(std::floor(v * kOne));
    }

    // A walk near the picture as plain numbers, for the loops that keep it
    // in registers.
    bool Near() const { return !far_; }
    struct Plain {
        int64_t position, step;
        int64_t end;  // where a repeating walk wraps; never, for a clipped one
        void Step() {
            position += step;
            if (position >= end) position -= end;
        }
    };
    Plain Plainly() const { return {position_, step_, limit_ ? limit_ : INT64_MAX}; }

    void Step() {
        if (far_) return;
        position_ += step_;
        if (limit_ && position_ >= limit_) position_ -= limit_;
    }

private:
    int64_t Wrap(int64_t v) const { return v >= limit_ ? v - limit_ : v; }

    int64_t position_ = 0, step_ = 0;
    int64_t limit_ = 0;  // a repeating walk's end: the picture's size
    bool far_ = false;
    double start_ = 0, farStep_ = 0, farLimit_ = 0;
};

// The four pixels around a smoothed sample, and the sample's place between
// them in 256ths.
struct Corners {
    uint32_t p00, p10, p01, p11;  // BGRA, the top row first
    unsigned wx, wy;
};

// Each channel blends its row's two pixels by wx, then the two rows by wy,
// rounding after each: in 16 bits, so that four channels of two pixels blend
// at once where the processor can.
uint32_t Blend(const Corners& c) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        auto channel = [shift](uint32_t p) { return (p >> shift) & 255; };
        const uint32_t top = (channel(c.p00) * (256 - c.wx) + channel(c.p10) * c.wx + 128) >> 8;
        const uint32_t bottom = (channel(c.p01) * (256 - c.wx) + channel(c.p11) * c.wx + 128) >> 8;
        out |= ((top * (256 - c.wy) + bottom * c.wy + 128) >> 8) << shift;
    }
    return out;
}

Color FromBgra(uint32_t bgra) {
    return Color(uint8_t(bgra >> 16), uint8_t(bgra >> 8), uint8_t(bgra), uint8_t(bgra >> 24));
}

// The same stored as one word: red and blue trade places.
void StoreBgraAsColor(uint32_t bgra, Color* out) {
    const uint32_t rgba = (bgra & 0xFF00FF00u) | (bgra >> 16 & 0xFFu) | (bgra & 0xFFu) << 16;
    std::memcpy(static_cast<void*>(out), &rgba, 4);
}

#if defined(__SSE2__)
// Two pixels' channels as eight 16-bit lanes, the first pixel's low.
__m128i Lanes(uint32_t first, uint32_t second) {
    const __m128i both = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(first)), _mm_cvtsi32_si128(int(second)));
    return _mm_unpacklo_epi8(both, _mm_setzero_si128());
}

// Weight w of the first pixel in its four lanes, of the second in theirs.
__m128i Weights(unsigned first, unsigned second) {
    return _mm_unpacklo_epi64(_mm_set1_epi16(short(first)), _mm_set1_epi16(short(second)));
}

// (a * (256 - w) + b * w + 128) >> 8 in every lane.
__m128i Mix(__m128i a, __m128i b, __m128i w) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), w);
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, w)),
                                      _mm_set1_epi16(128));
    return _mm_srli_epi16(sum, 8);
}

// Blend for two samples at once, straight into AGG's colours (red first).
void BlendTwo(const Corners& a, const Corners& b, Color* out) {
    const __m128i wx = Weights(a.wx, b.wx), wy = Weights(a.wy, b.wy);
    const __m128i top = Mix(Lanes(a.p00, b.p00), Lanes(a.p10, b.p10), wx);
    const __m128i bottom = Mix(Lanes(a.p01, b.p01), Lanes(a.p11, b.p11), wx);
    __m128i bgra = Mix(top, bottom, wy);
    // Red and blue trade places within each pixel's lanes.
    bgra = _mm_shufflehi_epi16(_mm_shufflelo_epi16(bgra, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    static_assert(sizeof(Color) == 4, "AGG keeps a colour in four bytes");
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(bgra, bgra));
}
#endif

class cSampler {
public:
    explicit cSampler(const Paint& paint)
        : pixels_(paint.bitmap->Pixels()), stride_(paint.bitmap->Stride()),
          columns_(paint.bitmap->Width(), paint.repeat), rows_(paint.bitmap->Height(), paint.repeat) {}

    const cAxis& Columns() const { return columns_; }
    const cAxis& Rows() const { return rows_; }

    uint32_t NearestBgra(int64_t u, int64_t v) const {
        int64_t column, row, unused;
        columns_.Place(u >> 32, column, unused);
        rows_.Place(v >> 32, row, unused);
        return Load(column, row);
    }
    Color Nearest(int64_t u, int64_t v) const { return FromBgra(NearestBgra(u, v)); }

    // (u, v) is the top left of the four pixels, half a pixel before the
    // sample; the fraction's top 8 bits weigh them.
    Corners Around(int64_t u, int64_t v) const {
        int64_t column, nextColumn, row, nextRow;
        columns_.Place(u >> 32, column, nextColumn);
        rows_.Place(v >> 32, row, nextRow);
        return {Load(column, row), Load(nextColumn, row), Load(column, nextRow), Load(nextColumn, nextRow),
                unsigned(u >> 24) & 255, unsigned(v >> 24) & 255};
    }

#if defined(__SSE2__)
    // The four pixels around (u, v) in 16-bit lanes: the left column's top and
    // bottom pixels, then the right column's. Touching pixels of a row are
    // read together.
    void Columns(int64_t u, int64_t v, __m128i& left, __m128i& right) const {
        int64_t column, nextColumn, row, nextRow;
        columns_.Place(u >> 32, column, nextColumn);
        rows_.Place(v >> 32, row, nextRow);
        const uint8_t* top = pixels_ + row * stride_;
        const uint8_t* bottom = pixels_ + nextRow * stride_;
        __m128i topPair, bottomPair;
        if (nextColumn == column + 1) {
            topPair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + column * 4));
            bottomPair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + column * 4));
        } else {
            topPair = _mm_unpacklo_epi32(Lane(top + column * 4), Lane(top + nextColumn * 4));
            bottomPair = _mm_unpacklo_epi32(Lane(bottom + column * 4), Lane(bottom + nextColumn * 4));
        }
        const __m128i corners = _mm_unpacklo_epi32(topPair, bottomPair);
        left = _mm_unpacklo_epi8(corners, _mm_setzero_si128());
        right = _mm_unpackhi_epi8(corners, _mm_setzero_si128());
    }
#endif

private:
    const uint8_t* Pixel(int64_t column, int64_t row) const { return pixels_ + row * stride_ + column * 4; }

#if defined(__SSE2__)
    static __m128i Lane(const uint8_t* pixel) {
        int bgra;
        std::memcpy(&bgra, pixel, 4);
        return _mm_cvtsi32_si128(bgra);
    }
#endif

    uint32_t Load(int64_t column, int64_t row) const {
        uint32_t bgra;
        std::memcpy(&bgra, Pixel(column, row), 4);
        return bgra;
    }

    const uint8_t* pixels_;
    int64_t stride_;
    cAxis columns_, rows_;
};

Color Transformed(Color c, const ColorTransform& transform) {
    const Rgba s = TransformPremultiplied(Rgba{c.r, c.g, c.b, c.a}, transform);
    return Color(s.r, s.g, s.b, s.a);
}

// The walks near the picture stay in registers: the common case.
void SampleNearestNear(const cSampler& sampler, const cAxisWalk& us, const cAxisWalk& vs, Color* span,
                       unsigned len) {
    cAxisWalk::Plain u = us.Plainly(), v = vs.Plainly();
    for (unsigned i = 0; i < len; ++i) {
        StoreBgraAsColor(sampler.NearestBgra(u.position, v.position), span + i);
        u.Step();
        v.Step();
    }
}

void SampleNearest(const cSampler& sampler, cAxisWalk& us, cAxisWalk& vs, Color* span, unsigned len) {
    if (us.Near() && vs.Near()) {
        SampleNearestNear(sampler, us, vs, span, len);
        return;
    }
    for (unsigned i = 0; i < len; ++i) {
        span[i] = sampler.Nearest(us.Position(i), vs.Position(i));
        us.Step();
        vs.Step();
    }
}

#if defined(__SSE2__)
// Two samples a loop, each blended along its row pair first and then between
// the rows, rounding as Blend does. The walks stay in registers. A picture
// drawn larger than it is gives several samples in a row the same four
// pixels: those are read once.
void SampleSmoothedNear(const cSampler& sampler, const cAxisWalk& us, const cAxisWalk& vs, Color* span,
                        unsigned len) {
    cAxisWalk::Plain u = us.Plainly(), v = vs.Plainly();
    __m128i left = _mm_setzero_si128(), right = _mm_setzero_si128();
    int64_t readColumn = INT64_MIN, readRow = INT64_MIN;
    auto rowPair = [&]() {
        const int64_t column = u.position >> 32, row = v.position >> 32;
        if (column != readColumn || row != readRow) {
            sampler.Columns(u.position, v.position, left, right);
            readColumn = column;
            readRow = row;
        }
        const __m128i rows = Mix(left, right, _mm_set1_epi16(short((u.position >> 24) & 255)));
        u.Step();
        v.Step();
        return rows;
    };
    for (unsigned i = 0; i < len; i += 2) {
        const unsigned firstWy = unsigned(v.position >> 24) & 255;
        const __m128i first = rowPair();
        const unsigned secondWy = unsigned(v.position >> 24) & 255;
        const __m128i second = i + 1 < len ? rowPair() : first;
        __m128i bgra = Mix(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second),
                           Weights(firstWy, secondWy));
        bgra = _mm_shufflehi_epi16(_mm_shufflelo_epi16(bgra, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        const __m128i packed = _mm_packus_epi16(bgra, bgra);
        if (i + 1 < len) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(span + i), packed);
        } else {
            _mm_storeu_si32(span + i, packed);
        }
    }
}
#endif

void SampleSmoothed(const cSampler& sampler, cAxisWalk& us, cAxisWalk& vs, Color* span, unsigned len) {
#if defined(__SSE2__)
    if (us.Near() && vs.Near()) {
        SampleSmoothedNear(sampler, us, vs, span, len);
        return;
    }
#endif
    auto next = [&](unsigned i) {
        Corners c = sampler.Around(us.Position(i), vs.Position(i));
        us.Step();
        vs.Step();
        return c;
    };
    unsigned i = 0;
#if defined(__SSE2__)
    for (; i + 2 <= len; i += 2) {
        const Corners first = next(i);
        BlendTwo(first, next(i + 1), span + i);
    }
#endif
    for (; i < len; ++i) {
        span[i] = FromBgra(Blend(next(i)));
    }
}

}  // namespace

void PaintBitmapSpan(const Paint& paint, Color* span, int x, int y, unsigned len) {
    const cSampler sampler(paint);
    const Matrix& m = paint.fromSurface;
    // Smoothing blends the pixels around the sample: start half a pixel back.
    const double back = paint.smoothed ? 0.5 : 0;
    const double px = x + 0.5, py = y + 0.5;
    cAxisWalk us(sampler.Columns(), m.a * px + m.c * py + m.tx - back, m.a, len);
    cAxisWalk vs(sampler.Rows(), m.b * px + m.d * py + m.ty - back, m.b, len);
    if (paint.smoothed) {
        SampleSmoothed(sampler, us, vs, span, len);
    } else {
        SampleNearest(sampler, us, vs, span, len);
    }
    if (!paint.transform.IsIdentity()) {
        for (unsigned i = 0; i < len; ++i) {
            span[i] = Transformed(span[i], paint.transform);
        }
    }
}

}  // namespace swf
