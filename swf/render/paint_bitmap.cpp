// Bitmap pixels: each pixel's centre is mapped into the picture. Outside it
// the picture repeats, or its edge pixels stretch on ("clipped"). Smoothed
// fills blend the four nearest picture pixels; others take the nearest.

#include "swf/render/bitmap.h"
#include "swf/render/paint.h"

#include <cmath>
#include <cstdint>

namespace swf {
namespace {

// Far positions only need their place in the picture; keep the casts exact.
constexpr double kFar = 1e9;

class cPicture {
public:
    explicit cPicture(const Paint& paint)
        : pixels_(paint.bitmap->Pixels()), stride_(paint.bitmap->Stride()),
          width_(paint.bitmap->Width()), height_(paint.bitmap->Height()), repeat_(paint.repeat) {}

    const uint8_t* At(int64_t x, int64_t y) const { return Pixel(Column(x), Row(y)); }
    // A pixel by its place (Column and Row).
    const uint8_t* Pixel(int64_t column, int64_t row) const { return pixels_ + row * stride_ + column * 4; }

    int64_t Column(int64_t x) const { return Place(x, width_); }
    int64_t Row(int64_t y) const { return Place(y, height_); }
    // The place of x + 1 (or y + 1) from the place of x: a repeating picture
    // wraps without another division.
    int64_t NextColumn(int64_t x, int64_t placed) const { return Next(x, placed, width_); }
    int64_t NextRow(int64_t y, int64_t placed) const { return Next(y, placed, height_); }

private:
    int64_t Place(int64_t v, int64_t size) const {
        if (v >= 0 && v < size) return v;  // the usual case needs no division
        if (repeat_) {
            v %= size;
            return v < 0 ? v + size : v;
        }
        return v < 0 ? 0 : size - 1;
    }
    int64_t Next(int64_t v, int64_t placed, int64_t size) const {
        if (repeat_) return placed + 1 == size ? 0 : placed + 1;
        return Place(v + 1, size);
    }

    const uint8_t* pixels_;
    int64_t stride_, width_, height_;
    bool repeat_;
};

int64_t Fixed8(double v) {
    v = v < -kFar ? -kFar : v > kFar ? kFar : v;
    return int64_t(std::floor(v * 256));
}

// Premultiplied BGRA bytes to a colour.
Color FromBgra(const uint8_t* p) { return Color(p[2], p[1], p[0], p[3]); }

Color Nearest(const cPicture& picture, double u, double v) {
    return FromBgra(picture.At(Fixed8(u) >> 8, Fixed8(v) >> 8));
}

Color Bilinear(const cPicture& picture, double u, double v) {
    int64_t fu = Fixed8(u - 0.5), fv = Fixed8(v - 0.5);
    int64_t x = fu >> 8, y = fv >> 8;
    unsigned wx = unsigned(fu & 255), wy = unsigned(fv & 255);
    const int64_t column = picture.Column(x), nextColumn = picture.NextColumn(x, column);
    const int64_t row = picture.Row(y), nextRow = picture.NextRow(y, row);
    const uint8_t* p00 = picture.Pixel(column, row);
    const uint8_t* p10 = picture.Pixel(nextColumn, row);
    const uint8_t* p01 = picture.Pixel(column, nextRow);
    const uint8_t* p11 = picture.Pixel(nextColumn, nextRow);
    unsigned w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy);
    unsigned w01 = (256 - wx) * wy, w11 = wx * wy;
    uint8_t out[4];
    for (int i = 0; i < 4; ++i) {
        out[i] = uint8_t((p00[i] * w00 + p10[i] * w10 + p01[i] * w01 + p11[i] * w11 + 32768) >> 16);
    }
    return FromBgra(out);
}

// The colour transform works on straight colours: undo the premultiplication,
// transform, and premultiply again.
Color Transformed(Color c, const ColorTransform& transform) {
    auto straight = [&c](uint8_t v) {
        unsigned s = c.a ? (v * 255u + c.a / 2) / c.a : 0;
        return uint8_t(s > 255 ? 255 : s);
    };
    Rgba s = transform.Apply(Rgba{straight(c.r), straight(c.g), straight(c.b), c.a});
    auto pre = [&s](uint8_t v) { return uint8_t((v * s.a + 127) / 255); };
    return Color(pre(s.r), pre(s.g), pre(s.b), s.a);
}

}  // namespace

void PaintBitmapSpan(const Paint& paint, Color* span, int x, int y, unsigned len) {
    cPicture picture(paint);
    const Matrix& m = paint.fromSurface;
    double px = x + 0.5, py = y + 0.5;
    double u0 = m.a * px + m.c * py + m.tx, v0 = m.b * px + m.d * py + m.ty;
    for (unsigned i = 0; i < len; ++i) {
        double u = u0 + m.a * i, v = v0 + m.b * i;
        span[i] = paint.smoothed ? Bilinear(picture, u, v) : Nearest(picture, u, v);
    }
    if (!paint.transform.IsIdentity()) {
        for (unsigned i = 0; i < len; ++i) {
            span[i] = Transformed(span[i], paint.transform);
        }
    }
}

}  // namespace swf
