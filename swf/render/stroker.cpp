#include "swf/render/stroker.h"

#include "swf/render/row_centres.h"

#include <algorithm>
#include <cmath>

// Only +, -, ×, ÷ and square roots here: they round the same everywhere, so
// the pictures are byte-identical on every platform. Arcs come from halving
// angles (the normalised sum of two unit vectors) rather than from sine and
// cosine.
//
// Why the outlines fill correctly: an outline equals, edge for edge, the
// quadrilaterals of its straight pieces plus a wedge (corner point, join
// points) at each outer corner; the pieces' shared edges cancel. All of
// those wind one way, so the non-zero rule paints their union.

namespace swf {
namespace {

constexpr int kMaxArcDepth = 7;
// Keeps outlines within reach of the rasteriser's fixed point.
constexpr double kFarAway = 4.0e6;

PixelPoint operator+(PixelPoint p, PixelPoint q) { return {p.x + q.x, p.y + q.y}; }
PixelPoint operator-(PixelPoint p, PixelPoint q) { return {p.x - q.x, p.y - q.y}; }
PixelPoint operator*(PixelPoint p, double k) { return {p.x * k, p.y * k}; }
double Dot(PixelPoint p, PixelPoint q) { return p.x * q.x + p.y * q.y; }
double Cross(PixelPoint p, PixelPoint q) { return p.x * q.y - p.y * q.x; }
double Length(PixelPoint p) { return std::sqrt(Dot(p, p)); }
PixelPoint Unit(PixelPoint p) { return p * (1 / Length(p)); }
// The side of a direction that an outline runs along first.
PixelPoint Normal(PixelPoint dir) { return {dir.y, -dir.x}; }

bool Same(PixelPoint p, PixelPoint q) { return std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9; }

double SignedArea(const std::vector<PixelPoint>& points) {
    double area = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        area += Cross(points[i], points[(i + 1) % n]);
    }
    return area;
}

}  // namespace

void cStroker::Stroke(const std::vector<PixelPoint>& points, bool closed, const StrokeStyle& style,
                      SingleStyleRasterizer& raster) {
    style_ = style;
    raster_ = &raster;
    line_.clear();
    for (PixelPoint p : points) {
        if (line_.empty() || !Same(p, line_.back())) {
            line_.push_back(p);
        }
    }
    if (line_.size() > 3 && closed && Same(line_.front(), line_.back())) {
        line_.pop_back();
        StrokeClosed();
    } else if (line_.size() >= 2) {
        StrokeOpen();
    } else {
        AddDot();
    }
}

// One side forwards, the end cap, the other side backwards, the start cap.
void cStroker::StrokeOpen() {
    size_t n = line_.size();
    outline_.clear();
    AddSide(true, false);
    AddCap(line_[n - 1], Unit(line_[n - 1] - line_[n - 2]), style_.endCap);
    AddSide(false, false);
    AddCap(line_[0], Unit(line_[0] - line_[1]), style_.startCap);
    Emit();
}

// The outer ring, then the inner one the other way round. Lines that enclose
// positive area keep the outer ring winding as open outlines do.
void cStroker::StrokeClosed() {
    if (SignedArea(line_) < 0) {
        std::reverse(line_.begin(), line_.end());
    }
    outline_.clear();
    AddSide(true, true);
    Emit();
    outline_.clear();
    AddSide(false, true);
    Emit();
}

// The side on the first-run hand of the line's direction, walking the line
// forwards or backwards (walking backwards, that is the other side).
void cStroker::AddSide(bool forwards, bool closed) {
    size_t n = line_.size();
    auto at = [&](size_t i) { return forwards ? line_[i] : line_[n - 1 - i]; };
    double hw = style_.halfWidth;
    if (closed) {
        for (size_t i = 0; i < n; ++i) {
            AddJoin(at(i), Unit(at(i) - at((i + n - 1) % n)), Unit(at((i + 1) % n) - at(i)));
        }
        return;
    }
    outline_.push_back(at(0) + Normal(Unit(at(1) - at(0))) * hw);
    for (size_t i = 1; i + 1 < n; ++i) {
        AddJoin(at(i), Unit(at(i) - at(i - 1)), Unit(at(i + 1) - at(i)));
    }
    outline_.push_back(at(n - 1) + Normal(Unit(at(n - 1) - at(n - 2))) * hw);
}

void cStroker::AddJoin(PixelPoint at, PixelPoint dirIn, PixelPoint dirOut) {
    double turn = Cross(dirIn, dirOut), dot = Dot(dirIn, dirOut);
    PixelPoint a = Normal(dirIn), b = Normal(dirOut);
    double hw = style_.halfWidth;
    bool straight = std::fabs(turn) < 1e-12;
    if (straight && dot > 0) {
        outline_.push_back(at + a * hw);
        return;
    }
    if (!straight && turn < 0) {
        // The inner side of the corner: through the corner point itself.
        outline_.insert(outline_.end(), {at + a * hw, at, at + b * hw});
        return;
    }
    // The outer side (turning right back, both sides are outer).
    outline_.push_back(at + a * hw);
    switch (style_.join) {
    case LineStyle::Join::Round:
        if (dot < -0.999999) {
            int depth = ArcDepth(0);
            AddArc(at, a, dirIn, depth);
            AddArc(at, dirIn, b, depth);
        } else {
            AddArc(at, a, b, ArcDepth(dot));
        }
        return;
    case LineStyle::Join::Bevel:
        outline_.push_back(at + b * hw);
        return;
    case LineStyle::Join::Miter: {
        PixelPoint sum = a + b;
        double sumLength = Length(sum);
        // Unit vector from the corner towards the miter's tip.
        PixelPoint towardsTip = sumLength > 1e-9 ? sum * (1 / sumLength) : dirIn;
        double reach = style_.miterLimit * hw;
        double tip = sumLength > 1e-9 ? hw * 2 / sumLength : reach + 1;  // hw / cos(half angle)
        if (tip <= reach) {
            outline_.push_back(at + towardsTip * tip);
        } else {
            // Cut the miter where it reaches `reach` from the corner.
            double along = Dot(dirIn, towardsTip);
            double start = Dot(a * hw, towardsTip);
            if (along > 1e-9 && reach > start) {
                double k = (reach - start) / along;
                outline_.insert(outline_.end(), {at + a * hw + dirIn * k, at + b * hw - dirOut * k});
            }
        }
        outline_.push_back(at + b * hw);
        return;
    }
    }
}

// From the side the outline has reached round the end to the other side.
void cStroker::AddCap(PixelPoint at, PixelPoint dirOut, LineStyle::Cap cap) {
    PixelPoint side = Normal(dirOut);
    double hw = style_.halfWidth;
    switch (cap) {
    case LineStyle::Cap::None:
        return;
    case LineStyle::Cap::Square:
        outline_.insert(outline_.end(), {at + (side + dirOut) * hw, at + (dirOut - side) * hw});
        return;
    case LineStyle::Cap::Round: {
        int depth = ArcDepth(0);
        AddArc(at, side, dirOut, depth);
        AddArc(at, dirOut, side * -1, depth);
        return;
    }
    }
}

// A line of one point: its caps alone, as if it ran left to right.
void cStroker::AddDot() {
    if (line_.empty()) {
        return;
    }
    PixelPoint right{1, 0};
    outline_.clear();
    outline_.push_back(line_[0] + Normal(right) * style_.halfWidth);
    AddCap(line_[0], right, style_.endCap);
    outline_.push_back(line_[0] - Normal(right) * style_.halfWidth);
    AddCap(line_[0], right * -1, style_.startCap);
    Emit();
}

// Appends the arc around `at` from unit vector `from` (its first point is
// already in the outline) to `to`, the short way, halving the angle `depth`
// times.
void cStroker::AddArc(PixelPoint at, PixelPoint from, PixelPoint to, int depth) {
    if (depth > 0) {
        PixelPoint sum = from + to;
        double length = Length(sum);
        if (length > 1e-12) {
            PixelPoint middle = sum * (1 / length);
            AddArc(at, from, middle, depth - 1);
            AddArc(at, middle, to, depth - 1);
            return;
        }
    }
    outline_.push_back(at + to * style_.halfWidth);
}

// Halvings needed for an arc whose ends' unit vectors have the given dot
// product (below 0 only for angles up to a half turn, which callers split).
int cStroker::ArcDepth(double cosAngle) const {
    double hw = style_.halfWidth;
    int depth = 0;
    double c = std::clamp(cosAngle, -1.0, 1.0);
    // A piece over angle φ falls inside the arc by hw · (1 - cos(φ / 2)).
    while (depth < kMaxArcDepth) {
        double cosHalf = std::sqrt((1 + c) / 2);
        if (hw * (1 - cosHalf) <= style_.arcTolerance) {
            break;
        }
        c = cosHalf;
        ++depth;
    }
    return depth;
}

void cStroker::Emit() {
    if (outline_.size() < 3) {
        return;
    }
    const Matrix& m = style_.toSurface;
    surfaceOutline_.clear();
    for (PixelPoint p : outline_) {
        surfaceOutline_.push_back({std::clamp(m.a * p.x + m.c * p.y + m.tx, -kFarAway, kFarAway),
                                   std::clamp(m.b * p.x + m.d * p.y + m.ty, -kFarAway, kFarAway)});
    }
    surfaceOutline_.push_back(surfaceOutline_.front());
    if (centreRows_ > 0) {
        StepAtRowCentres(surfaceOutline_, centreRows_, steps_);
        if (surfaceOutline_.empty()) return;
    }
    raster_->move_to_d(surfaceOutline_[0].x, surfaceOutline_[0].y);
    for (size_t i = 1; i < surfaceOutline_.size(); ++i) {
        raster_->line_to_d(surfaceOutline_[i].x, surfaceOutline_[i].y);
    }
}

}  // namespace swf
