/*
 * Builds one Shape from pen moves: each segment goes to the open fill path, the open line path, or
 * both, and a path is started at the pen when none is open. Fill and line paths are separate, so a
 * new line style or a MoveTo breaks the stroke without touching the fill. Bounds grow with every
 * stored segment, widened by half the line width. AsShape shows an open fill as closed through a
 * cached copy that any change discards.
 */
#include "swf/movie/drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace swf {

void cDrawing::SetLineStyle(const LineStyle& style) {
    closedView_.reset();
    // At the cap the call does nothing, so lines keep the style they had.
    if (shape_.lines.size() >= kMaxStyles) return;
    shape_.lines.push_back(style);
    line_ = uint32_t(shape_.lines.size());
    // The next segment starts a new line path that carries the new style.
    linePath_ = 0;
}

void cDrawing::ClearLineStyle() {
    closedView_.reset();
    line_ = 0;
    linePath_ = 0;
}

void cDrawing::BeginFill(const FillStyle& fill) {
    // The old fill is closed while fill_ still names it; FillIndex gives 0 when styles are full,
    // and then nothing is filled.
    CloseFill();
    closedView_.reset();
    fill_ = FillIndex(fill);
    fillStartX_ = penX_, fillStartY_ = penY_;
}

void cDrawing::EndFill() {
    CloseFill();
    fill_ = 0;
}

void cDrawing::MoveTo(int32_t x, int32_t y) {
    // Closing first ends the fill at its old start; the pen then moves without drawing.
    CloseFill();
    penX_ = fillStartX_ = x;
    penY_ = fillStartY_ = y;
    linePath_ = 0;
}

void cDrawing::LineTo(int32_t x, int32_t y) {
    PathSegment segment;
    segment.x = x, segment.y = y;
    Add(segment);
}

void cDrawing::CurveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y) {
    PathSegment segment;
    segment.curve = true;
    segment.controlX = controlX, segment.controlY = controlY;
    segment.x = x, segment.y = y;
    Add(segment);
}

void cDrawing::Clear() { *this = cDrawing(); }

void cDrawing::Add(const PathSegment& segment) {
    // A dropped segment also leaves the pen where it was.
    if (segments_ >= kMaxSegments) return;
    closedView_.reset();
    if (fill_) AddTo(fillPath_, fill_, 0, segment);
    if (line_) AddTo(linePath_, 0, line_, segment);
    penX_ = segment.x, penY_ = segment.y;
}

void cDrawing::AddTo(size_t& path, uint32_t fill, uint32_t line, const PathSegment& segment) {
    if (path == 0) {
        ShapePath fresh;
        fresh.fill1 = fill;
        fresh.line = line;
        fresh.startX = penX_, fresh.startY = penY_;
        shape_.paths.push_back(fresh);
        path = shape_.paths.size();
    }
    ShapePath& target = shape_.paths[path - 1];
    int32_t margin = line ? shape_.lines[line - 1].width / 2 : 0;
    const PathSegment* last = target.segments.empty() ? nullptr : &target.segments.back();
    IncludeSegment(last ? last->x : target.startX, last ? last->y : target.startY, segment, margin);
    target.segments.push_back(segment);
    ++segments_;
}

// The closing edge is stroked like any other.
void cDrawing::CloseFill() {
    if (fillPath_ == 0) return;
    if (penX_ != fillStartX_ || penY_ != fillStartY_) LineTo(fillStartX_, fillStartY_);
    fillPath_ = 0;
}

// A fill still open shows as if it were closed now.
const Shape& cDrawing::AsShape() const {
    if (fillPath_ == 0) return shape_;
    if (!closedView_) {
        // The copy is closed, not this drawing, so the fill stays open for later segments.
        cDrawing closed = *this;
        closed.CloseFill();
        closedView_ = std::make_shared<const Shape>(std::move(closed.shape_));
    }
    return *closedView_;
}

// A curve's box is its ends' and that of the one point where it turns on
// each axis, if it turns between them.
void cDrawing::IncludeSegment(int32_t fromX, int32_t fromY, const PathSegment& segment, int32_t margin) {
    Include(fromX, fromY, margin);
    Include(segment.x, segment.y, margin);
    if (!segment.curve) return;
    auto turn = [](double p0, double c, double p1) {
        // Where the curve's derivative on this axis is zero: for ends 0 and 0 and control 100, t =
        // -100 / -200 = 0.5, and the curve reaches 50 there. A zero denominator gives -1, outside
        // (0, 1).
        double denominator = p0 - 2 * c + p1;
        if (denominator == 0) return -1.0;
        return (p0 - c) / denominator;
    };
    auto at = [](double p0, double c, double p1, double t) {
        return (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * c + t * t * p1;
    };
    for (double t : {turn(fromX, segment.controlX, segment.x), turn(fromY, segment.controlY, segment.y)}) {
        if (t > 0 && t < 1) {
            Include(at(fromX, segment.controlX, segment.x, t), at(fromY, segment.controlY, segment.y, t), margin);
        }
    }
}

void cDrawing::Include(double x, double y, int32_t margin) {
    // Floor and ceiling keep a fractional turning point inside the integer box.
    auto low = [&](double v) { return int32_t(std::floor(v)) - margin; };
    auto high = [&](double v) { return int32_t(std::ceil(v)) + margin; };
    Rect& b = shape_.bounds;
    if (!hasBounds_) {
        b = {low(x), high(x), low(y), high(y)};
        hasBounds_ = true;
        return;
    }
    b.xMin = std::min(b.xMin, low(x)), b.xMax = std::max(b.xMax, high(x));
    b.yMin = std::min(b.yMin, low(y)), b.yMax = std::max(b.yMax, high(y));
}

// Each fill is a style of its own, even in a colour used before: two fills
// that overlap must not cancel out where the even-odd rule meets them.
uint32_t cDrawing::FillIndex(const FillStyle& fill) {
    if (shape_.fills.size() >= kMaxStyles) return 0;
    shape_.fills.push_back(fill);
    return uint32_t(shape_.fills.size());
}

}  // namespace swf
