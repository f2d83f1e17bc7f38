// A shape's outlines handed to the compound rasteriser: its fill edges with
// the style on each side, or the stroke of one line style.
#pragma once

#include "swf/format/geometry.h"
#include "swf/format/shape.h"
#include "swf/render/path_flattener.h"
#include "swf/render/raster.h"
#include "swf/render/stroker.h"

#include <vector>

namespace swf {

// The rasteriser keeps style numbers in 16 bits; styles past this many are
// not drawn.
constexpr size_t kMaxStyles = 32000;

// A line's width on the surface: scaled as the line style allows, and never
// thinner than one pixel (hairlines are exactly one).
double StrokePixelWidth(const LineStyle& line, const Matrix& toSurface);

// The one fill style (0-based) that all of a shape's filled edges carry,
// kNoFill when none is filled, kManyFills when they carry several.
constexpr int kNoFill = -1;
constexpr int kManyFills = -2;
int SingleFillStyle(const Shape& shape);

class cShapeEdges {
public:
    // Hard edges: fills and strokes take the pixels whose centres they cover, on a
    // surface `rows` high. Zero measures area again.
    void SampleRowCentres(int rows) {
        centreRows_ = rows;
        stroker_.SampleRowCentres(rows);
    }
    // Every path's edges with style fill0 - 1 on their left and fill1 - 1 on
    // their right. False when no path has a fill.
    bool AddFills(const Shape& shape, const Matrix& toSurface, Rasterizer& raster);
    // The same for a shape whose edges all carry one style (see
    // SingleFillStyle): the edges with it on their right run backwards.
    bool AddFills(const Shape& shape, const Matrix& toSurface, SingleStyleRasterizer& raster);
    // The stroke of every path drawn with line style `line` (1-based). False
    // when no path uses the line.
    bool AddStroke(const Shape& shape, const Matrix& toSurface, uint32_t line, SingleStyleRasterizer& raster);

private:
    template <class Add>
    bool ForEachFilledPath(const Shape& shape, const Matrix& toSurface, Add add);

    std::vector<PixelPoint> points_;
    std::vector<PixelPoint> steps_;
    int centreRows_ = 0;
    cStroker stroker_;
};

}  // namespace swf
