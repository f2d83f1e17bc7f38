// Building shapes and drawing them for the renderer's tests. Shapes are
// written in twips and drawn at 20 twips a pixel unless a test says
// otherwise, so 10 twips is half a pixel.
#pragma once

#include "swf/format/geometry.h"
#include "swf/format/shape.h"
#include "swf/render/draw_list.h"
#include "swf/render/surface.h"

#include <cstdint>
#include <vector>

#include <ostream>

namespace swf {
void PrintTo(const Rgba& c, std::ostream* out);
}

namespace swf::test {

constexpr double kTwipsToPixels = 1.0 / 20;

// A matrix that draws twips as pixels at `scale` times their size, moved by
// (dx, dy) pixels.
Matrix PixelMatrix(double scale = 1, double dx = 0, double dy = 0);

// A drawn picture. Pixel values are premultiplied, as the surface holds them.
class cPicture {
public:
    cPicture(int width, int height);

    cSurface Surface();
    Rgba At(int x, int y) const;
    // Sum of alpha over a column or a row, in pixels (255 = one pixel).
    double ColumnCoverage(int x) const;
    double RowCoverage(int y) const;
    bool AllEqual(Rgba colour) const;

    int width, height;
    std::vector<uint8_t> pixels;
};

cPicture Draw(const DrawList& list, int width, int height);

// A closed rectangle, clockwise on the screen, with `inside` on its right
// (its inner side) and `outside` on its left.
ShapePath Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t inside, uint32_t outside = 0,
              uint32_t line = 0);
// An open polyline drawn with line style `line`.
ShapePath Polyline(std::vector<std::pair<int32_t, int32_t>> points, uint32_t line);

FillStyle SolidFill(Rgba colour);
// A shape of one solid box, in twips.
Shape SolidBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgba colour);
// Bounds of every path's points.
Rect BoundsOf(const Shape& shape);

DrawCommand ShapeCommand(const Shape& shape, Matrix matrix = PixelMatrix(),
                         ColorTransform transform = ColorTransform());
DrawCommand MaskCommand(DrawCommand::Kind kind);

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kClear{0, 0, 0, 0};

// Channels differ by at most `tolerance`.
bool Near(Rgba a, Rgba b, int tolerance = 1);

}  // namespace swf::test
