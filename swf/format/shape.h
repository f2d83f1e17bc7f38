// A shape as the renderer takes it: fill and line style tables and the paths
// that use them. The reader resolves the file's style changes and NewStyles
// records into one table per shape, so every path names its styles by index.
#pragma once

#include "swf/format/geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

class cBitmap;

struct GradientStop {
    uint8_t ratio = 0;
    Rgba color;
};

struct Gradient {
    enum class Spread : uint8_t { Pad, Reflect, Repeat };
    enum class Interpolation : uint8_t { Rgb, LinearRgb };

    // Maps the gradient square (-16384..16384 twips on both axes) to shape space.
    Matrix matrix;
    Spread spread = Spread::Pad;
    Interpolation interpolation = Interpolation::Rgb;
    std::vector<GradientStop> stops;
    // Focal point of a focal radial gradient, -1..1 along the x axis.
    double focalPoint = 0;
};

struct FillStyle {
    enum class Type : uint8_t { Solid, LinearGradient, RadialGradient, FocalGradient, Bitmap };

    Type type = Type::Solid;
    Rgba color;
    Gradient gradient;
    // Bitmap fills: the picture (null when the file names a missing
    // character), its matrix (one bitmap pixel = one unit before it), and how
    // the picture is sampled outside itself and between its pixels.
    std::shared_ptr<const cBitmap> bitmap;
    Matrix bitmapMatrix;
    bool repeat = true;
    bool smoothed = true;
};

struct LineStyle {
    enum class Cap : uint8_t { Round, None, Square };
    enum class Join : uint8_t { Round, Bevel, Miter };

    uint16_t width = 0;  // twips; 0 is a hairline
    Rgba color;
    Cap startCap = Cap::Round;
    Cap endCap = Cap::Round;
    Join join = Join::Round;
    double miterLimit = 3;
    bool noHScale = false;
    bool noVScale = false;
    bool pixelHinting = false;
    bool noClose = false;
    // LINESTYLE2 may fill the stroke with any fill style in place of `color`.
    bool hasFill = false;
    FillStyle fill;
};

struct PathSegment {
    bool curve = false;
    int32_t controlX = 0, controlY = 0;  // only for curves (quadratic)
    int32_t x = 0, y = 0;                // end point
};

// A run of connected edges drawn with the same styles. Style numbers are
// 1-based indexes into the shape's tables; 0 means none.
struct ShapePath {
    uint32_t fill0 = 0;  // fill on the left of the edges' direction (y down)
    uint32_t fill1 = 0;  // fill on the right
    uint32_t line = 0;
    int32_t startX = 0, startY = 0;
    std::vector<PathSegment> segments;
};

// A box's outline, clockwise on the screen (y runs down), so that its
// inside is on the edges' right: fill1 fills it, fill0 what is around it.
inline ShapePath BoxPath(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    ShapePath path;
    path.startX = left;
    path.startY = top;
    path.segments = {{false, 0, 0, right, top}, {false, 0, 0, right, bottom}, {false, 0, 0, left, bottom},
                     {false, 0, 0, left, top}};
    return path;
}

struct Shape {
    Rect bounds;
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
    std::vector<ShapePath> paths;
    // DefineShape4's flag: fill by the non-zero rule instead of even-odd.
    bool nonZero = false;
};

}  // namespace swf
