#include "swf/render/paint.h"

#include "swf/render/affine.h"
#include "swf/render/bitmap.h"

namespace swf {
namespace {

// The gradient square's half width in twips.
constexpr double kGradientHalfSize = 16384;

Color Premultiply(Rgba c) {
    auto pre = [&c](uint8_t v) { return uint8_t((v * c.a + 127) / 255); };
    return Color(pre(c.r), pre(c.g), pre(c.b), c.a);
}

void MakeSolid(Paint& paint, Color color) {
    paint.kind = Paint::Kind::Solid;
    paint.color = color;
}

void PrepareGradient(const FillStyle& style, const Matrix& toSurface, const ColorTransform& transform,
                     cGradientCache& gradients, Paint& paint) {
    const Gradient& gradient = style.gradient;
    paint.table = &gradients.Table(gradient, transform);
    Matrix unitToSurface = toSurface * gradient.matrix *
                           Matrix{kGradientHalfSize, 0, 0, kGradientHalfSize, 0, 0};
    if (!Invert(unitToSurface, &paint.fromSurface)) {
        // Squashed flat: what shows is the gradient's outer end.
        MakeSolid(paint, (*paint.table)[255]);
        return;
    }
    paint.kind = Paint::Kind::Gradient;
    paint.gradientType = style.type;
    paint.spread = gradient.spread;
    // At ±1 the focal point would sit on the circle and every ray would
    // degenerate; keep it just inside.
    double focal = style.type == FillStyle::Type::FocalGradient ? gradient.focalPoint : 0;
    paint.focalPoint = focal < -0.998 ? -0.998 : focal > 0.998 ? 0.998 : focal;
}

void PrepareBitmap(const FillStyle& style, const Matrix& toSurface, const ColorTransform& transform,
                   Paint& paint) {
    const cBitmap* bitmap = style.bitmap.get();
    if (!bitmap || bitmap->Width() <= 0 || bitmap->Height() <= 0) {
        // A missing picture draws nothing.
        MakeSolid(paint, Color(0, 0, 0, 0));
        return;
    }
    paint.bitmap = bitmap;
    paint.repeat = style.repeat;
    paint.smoothed = style.smoothed;
    paint.transform = transform;
    if (!Invert(toSurface * style.bitmapMatrix, &paint.fromSurface)) {
        // Squashed flat: one pixel of the picture stretched over everything.
        paint.fromSurface = Matrix{0, 0, 0, 0, 0, 0};
    }
    paint.kind = Paint::Kind::Bitmap;
}

}  // namespace

Rgba TransformPremultiplied(Rgba c, const ColorTransform& transform) {
    auto straight = [&c](uint8_t v) {
        unsigned s = c.a ? (v * 255u + c.a / 2) / c.a : 0;
        return uint8_t(s > 255 ? 255 : s);
    };
    const Rgba s = transform.Apply(Rgba{straight(c.r), straight(c.g), straight(c.b), c.a});
    auto pre = [&s](uint8_t v) { return uint8_t((v * s.a + 127) / 255); };
    return {pre(s.r), pre(s.g), pre(s.b), s.a};
}

void PreparePaint(const FillStyle& style, const Matrix& toSurface, const ColorTransform& transform,
                  cGradientCache& gradients, Paint& paint) {
    switch (style.type) {
    case FillStyle::Type::Solid:
        MakeSolid(paint, Premultiply(transform.Apply(style.color)));
        return;
    case FillStyle::Type::LinearGradient:
    case FillStyle::Type::RadialGradient:
    case FillStyle::Type::FocalGradient:
        PrepareGradient(style, toSurface, transform, gradients, paint);
        return;
    case FillStyle::Type::Bitmap:
        PrepareBitmap(style, toSurface, transform, paint);
        return;
    }
}

}  // namespace swf
