#include "swf/render/shape_edges.h"

#include "swf/render/affine.h"
#include "swf/render/row_centres.h"

#include <algorithm>

namespace swf {
namespace {

// Twips to pixels when a line keeps its width whatever the scale.
constexpr double kUnscaled = 1.0 / 20;
constexpr double kWidest = 1e6;

int StyleNumber(uint32_t oneBased, size_t count) {
    return oneBased == 0 || oneBased > count || oneBased > kMaxStyles ? -1 : int(oneBased - 1);
}

// A line in a stretched or skewed shape is stroked in the shape's own space,
// so that it stretches with the shape, and at least one pixel thin in every
// direction. Hairlines, lines that keep their width, and lines in shapes that
// are only turned and scaled are stroked on the surface.
StrokeStyle StyleFor(const LineStyle& line, const Matrix& toSurface) {
    StrokeStyle stroke;
    stroke.startCap = line.startCap;
    stroke.endCap = line.endCap;
    stroke.join = line.join;
    stroke.miterLimit = std::max(1.0, line.miterLimit);
    double least = LeastScale(toSurface);
    Matrix fromSurface;
    if (line.width == 0 || line.noHScale || line.noVScale || IsConformal(toSurface) || least <= 0 ||
        !Invert(toSurface, &fromSurface)) {
        stroke.halfWidth = StrokePixelWidth(line, toSurface) / 2;
        return stroke;
    }
    stroke.halfWidth = std::min(std::max(double(line.width), 1 / least), kWidest / MostScale(toSurface)) / 2;
    stroke.toSurface = toSurface;
    stroke.arcTolerance = 0.1 / MostScale(toSurface);
    return stroke;
}

}  // namespace

double StrokePixelWidth(const LineStyle& line, const Matrix& toSurface) {
    if (line.width == 0) {
        return 1;
    }
    double scale = line.noHScale && line.noVScale ? kUnscaled
                   : line.noHScale                ? YAxisScale(toSurface)
                   : line.noVScale                ? XAxisScale(toSurface)
                                                  : AxisScale(toSurface);
    return std::clamp(line.width * scale, 1.0, kWidest);
}

int SingleFillStyle(const Shape& shape) {
    int only = kNoFill;
    for (const ShapePath& path : shape.paths) {
        int left = StyleNumber(path.fill0, shape.fills.size());
        int right = StyleNumber(path.fill1, shape.fills.size());
        if (left == right || path.segments.empty()) {
            continue;
        }
        for (int style : {left, right}) {
            if (style < 0 || style == only) {
                continue;
            }
            if (only != kNoFill) {
                return kManyFills;
            }
            only = style;
        }
    }
    return only;
}

// Calls add(left, right) for every path with a fill, its points in points_.
template <class Add>
bool cShapeEdges::ForEachFilledPath(const Shape& shape, const Matrix& toSurface, Add add) {
    bool any = false;
    for (const ShapePath& path : shape.paths) {
        int left = StyleNumber(path.fill0, shape.fills.size());
        int right = StyleNumber(path.fill1, shape.fills.size());
        if (left == right || path.segments.empty()) {
            continue;  // no fill, or the same on both sides: the edge is inside
        }
        FlattenPath(path, toSurface, points_);
        if (centreRows_ > 0) {
            StepAtRowCentres(points_, centreRows_, steps_);
            if (points_.empty()) continue;
        }
        add(left, right);
        any = true;
    }
    return any;
}

bool cShapeEdges::AddFills(const Shape& shape, const Matrix& toSurface, Rasterizer& raster) {
    raster.reset();
    raster.filling_rule(shape.nonZero ? agg::fill_non_zero : agg::fill_even_odd);
    return ForEachFilledPath(shape, toSurface, [&](int left, int right) {
        raster.styles(left, right);
        raster.move_to_d(points_[0].x, points_[0].y);
        for (size_t i = 1; i < points_.size(); ++i) {
            raster.line_to_d(points_[i].x, points_[i].y);
        }
    });
}

bool cShapeEdges::AddFills(const Shape& shape, const Matrix& toSurface, SingleStyleRasterizer& raster) {
    raster.reset();
    raster.filling_rule(shape.nonZero ? agg::fill_non_zero : agg::fill_even_odd);
    return ForEachFilledPath(shape, toSurface, [&](int left, int) {
        if (left >= 0) {
            raster.move_to_d(points_[0].x, points_[0].y);
            for (size_t i = 1; i < points_.size(); ++i) {
                raster.line_to_d(points_[i].x, points_[i].y);
            }
            return;
        }
        raster.move_to_d(points_.back().x, points_.back().y);
        for (size_t i = points_.size() - 1; i-- > 0;) {
            raster.line_to_d(points_[i].x, points_[i].y);
        }
    });
}

bool cShapeEdges::AddStroke(const Shape& shape, const Matrix& toSurface, uint32_t line,
                            SingleStyleRasterizer& raster) {
    raster.reset();
    // A line's outlines overlap where it crosses itself or meets its other
    // paths; the non-zero rule paints each pixel once.
    raster.filling_rule(agg::fill_non_zero);
    const LineStyle& lineStyle = shape.lines[line - 1];
    StrokeStyle stroke = StyleFor(lineStyle, toSurface);
    bool inShapeSpace = stroke.toSurface != Matrix();
    Matrix fromSurface;
    if (inShapeSpace) {
        Invert(toSurface, &fromSurface);
    }
    bool any = false;
    for (const ShapePath& path : shape.paths) {
        if (path.line != line || path.segments.empty()) {
            continue;
        }
        // Curves are flattened on the surface, where their size is known,
        // then taken back to the shape for stroking.
        FlattenPath(path, toSurface, points_);
        if (inShapeSpace) {
            for (PixelPoint& p : points_) {
                p = {fromSurface.a * p.x + fromSurface.c * p.y + fromSurface.tx,
                     fromSurface.b * p.x + fromSurface.d * p.y + fromSurface.ty};
            }
        }
        bool closed = !lineStyle.noClose && path.segments.size() > 1 && path.segments.back().x == path.startX &&
                      path.segments.back().y == path.startY;
        stroker_.Stroke(points_, closed, stroke, raster);
        any = true;
    }
    return any;
}

}  // namespace swf
