// A fill style made ready for one placement on the surface: its colours
// after the colour transform, and for gradients and bitmaps the map from
// surface pixels back into the style's own space.
#pragma once

#include "swf/format/geometry.h"
#include "swf/format/shape.h"
#include "swf/render/gradient_cache.h"
#include "swf/render/gradient_table.h"
#include "swf/render/raster.h"

#include <vector>

namespace swf {

struct Paint {
    enum class Kind : uint8_t { Solid, Gradient, Bitmap };

    Kind kind = Kind::Solid;
    Color color;  // premultiplied, for solid paints

    // Surface pixel to gradient unit square (-1..1) or to bitmap pixels.
    Matrix fromSurface;

    FillStyle::Type gradientType = FillStyle::Type::LinearGradient;
    Gradient::Spread spread = Gradient::Spread::Pad;
    double focalPoint = 0;
    const GradientTable* table = nullptr;  // owned by the gradient cache

    const cBitmap* bitmap = nullptr;
    bool repeat = true;
    bool smoothed = true;
    ColorTransform transform;  // applied to bitmap pixels as they are read
};

// Makes `style` ready to draw through `toSurface` (shape space to pixels).
void PreparePaint(const FillStyle& style, const Matrix& toSurface, const ColorTransform& transform,
                  cGradientCache& gradients, Paint& paint);

// A premultiplied colour through a colour transform, which works on
// straight colour: the premultiplication is undone, then done again.
Rgba TransformPremultiplied(Rgba premultiplied, const ColorTransform& transform);

// Premultiplied colours of `len` pixels of row `y` from column `x`.
void PaintGradientSpan(const Paint& paint, Color* span, int x, int y, unsigned len);
void PaintBitmapSpan(const Paint& paint, Color* span, int x, int y, unsigned len);

// The style table that AGG's compound renderer asks for colours: style
// number i is paints[i].
class cPaintStyles {
public:
    explicit cPaintStyles(const std::vector<Paint>& paints) : paints_(paints) {}

    bool is_solid(unsigned style) const { return paints_[style].kind == Paint::Kind::Solid; }
    const Color& color(unsigned style) const { return paints_[style].color; }
    void generate_span(Color* span, int x, int y, unsigned len, unsigned style) const {
        const Paint& paint = paints_[style];
        if (paint.kind == Paint::Kind::Gradient) {
            PaintGradientSpan(paint, span, x, y, len);
        } else {
            PaintBitmapSpan(paint, span, x, y, len);
        }
    }

private:
    const std::vector<Paint>& paints_;
};

// Mask shapes only say where: every style is full coverage.
class cCoverageStyles {
public:
    using Gray = agg::gray8;

    bool is_solid(unsigned) const { return true; }
    const Gray& color(unsigned) const { return full_; }
    void generate_span(Gray*, int, int, unsigned, unsigned) const {}

private:
    Gray full_{255, 255};
};

}  // namespace swf
