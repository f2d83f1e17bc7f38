#include "swf/text/glyph_path.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Quarter pieces of a cubic are close enough to quadratics at any size text
// is drawn: the error shrinks with the cube of the number of pieces.
constexpr int cubicPieces = 4;

int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

void Include(Rect& bounds, bool& empty, int32_t x, int32_t y) {
    if (empty) {
        bounds = {x, x, y, y};
        empty = false;
        return;
    }
    bounds.xMin = std::min(bounds.xMin, x);
    bounds.xMax = std::max(bounds.xMax, x);
    bounds.yMin = std::min(bounds.yMin, y);
    bounds.yMax = std::max(bounds.yMax, y);
}

}  // namespace

void cGlyphPath::MoveTo(double x, double y) {
    Close();
    ShapePath path;
    path.startX = Round(x);
    path.startY = Round(y);
    shape_.paths.push_back(path);
    penX_ = startX_ = x;
    penY_ = startY_ = y;
    open_ = true;
}

void cGlyphPath::LineTo(double x, double y) { Add(false, 0, 0, x, y); }

void cGlyphPath::QuadTo(double cx, double cy, double x, double y) { Add(true, cx, cy, x, y); }

void cGlyphPath::CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    const double x0 = penX_, y0 = penY_;
    auto at = [&](double t, double p0, double p1, double p2, double p3) {
        const double u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    };
    auto slope = [&](double t, double p0, double p1, double p2, double p3) {
        const double u = 1 - t;
        return 3 * (u * u * (p1 - p0) + 2 * u * t * (p2 - p1) + t * t * (p3 - p2));
    };
    for (int i = 1; i <= cubicPieces; ++i) {
        const double t0 = double(i - 1) / cubicPieces, t1 = double(i) / cubicPieces, h = t1 - t0;
        // The quadratic through both ends whose control point lies where the
        // tangents of the two ends meet, taken as the mean of both estimates.
        const double sx = at(t0, x0, c1x, c2x, x), sy = at(t0, y0, c1y, c2y, y);
        const double ex = at(t1, x0, c1x, c2x, x), ey = at(t1, y0, c1y, c2y, y);
        const double cx = (sx + h / 2 * slope(t0, x0, c1x, c2x, x) + ex - h / 2 * slope(t1, x0, c1x, c2x, x)) / 2;
        const double cy = (sy + h / 2 * slope(t0, y0, c1y, c2y, y) + ey - h / 2 * slope(t1, y0, c1y, c2y, y)) / 2;
        Add(true, cx, cy, ex, ey);
    }
}

void cGlyphPath::Close() {
    if (!open_) return;
    if (penX_ != startX_ || penY_ != startY_) LineTo(startX_, startY_);
    open_ = false;
}

void cGlyphPath::Add(bool curve, double cx, double cy, double x, double y) {
    if (!open_) MoveTo(penX_, penY_);
    PathSegment segment;
    segment.curve = curve;
    segment.controlX = Round(cx);
    segment.controlY = Round(cy);
    segment.x = Round(x);
    segment.y = Round(y);
    shape_.paths.back().segments.push_back(segment);
    // A curve's area is near enough that of its control polygon for telling
    // which way the contours turn.
    if (curve) {
        twiceArea_ += penX_ * cy - cx * penY_ + cx * y - x * cy;
    } else {
        twiceArea_ += penX_ * y - x * penY_;
    }
    penX_ = x;
    penY_ = y;
}

Shape cGlyphPath::Finish() {
    Close();
    Shape shape = std::move(shape_);
    shape_ = Shape();
    // With y down, a positive area means the contours turn clockwise on
    // screen, so their inside is on the right of each edge.
    const bool insideOnRight = twiceArea_ > 0;
    twiceArea_ = 0;
    shape.fills.push_back(FillStyle{});
    shape.paths.erase(std::remove_if(shape.paths.begin(), shape.paths.end(),
                                     [](const ShapePath& p) { return p.segments.empty(); }),
                      shape.paths.end());
    for (ShapePath& path : shape.paths) (insideOnRight ? path.fill1 : path.fill0) = 1;
    FitOutlineBounds(shape);
    return shape;
}

void FitOutlineBounds(Shape& outline) {
    outline.bounds = Rect();
    bool empty = true;
    for (const ShapePath& path : outline.paths) {
        Include(outline.bounds, empty, path.startX, path.startY);
        for (const PathSegment& s : path.segments) {
            if (s.curve) Include(outline.bounds, empty, s.controlX, s.controlY);
            Include(outline.bounds, empty, s.x, s.y);
        }
    }
}

}  // namespace swf
