#include "swf/render/stroker.h"

#include <algorithm>
#include <cmath>

// Only +, -, ×, ÷ and square roots here: they round the same everywhere, so
// the pictures are byte-identical on every platform. Arcs come from halving
// angles (the normalised sum of two unit vectors) rather than from sine and
// cosine.

namespace swf {
namespace {

// How far an arc's straight pieces may fall inside the true arc, in pixels.
constexpr double kArcTolerance = 0.1;
constexpr int kMaxArcDepth = 7;

PixelPoint operator+(PixelPoint p, PixelPoint q) { return {p.x + q.x, p.y + q.y}; }
PixelPoint operator-(PixelPoint p, PixelPoint q) { return {p.x - q.x, p.y - q.y}; }
PixelPoint operator*(PixelPoint p, double k) { return {p.x * k, p.y * k}; }
double Dot(PixelPoint p, PixelPoint q) { return p.x * q.x + p.y * q.y; }
double Cross(PixelPoint p, PixelPoint q) { return p.x * q.y - p.y * q.x; }
double Length(PixelPoint p) { return std::sqrt(Dot(p, p)); }
PixelPoint Unit(PixelPoint p) { return p * (1 / Length(p)); }
// Left of the direction on a y-down surface.
PixelPoint Normal(PixelPoint dir) { return {dir.y, -dir.x}; }

bool Same(PixelPoint p, PixelPoint q) { return std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9; }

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
    if (line_.size() > 2 && closed && Same(line_.front(), line_.back())) {
        line_.pop_back();
    } else {
        closed = false;
    }
    if (line_.size() < 2) {
        AddDot();
        return;
    }
    size_t n = line_.size();
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        AddSegment(line_[i], line_[(i + 1) % n]);
    }
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
        PixelPoint prev = line_[(i + n - 1) % n], at = line_[i], next = line_[(i + 1) % n];
        AddJoin(at, Unit(at - prev), Unit(next - at));
    }
    if (!closed) {
        AddCap(line_[0], Unit(line_[0] - line_[1]), style_.startCap);
        AddCap(line_[n - 1], Unit(line_[n - 1] - line_[n - 2]), style_.endCap);
    }
}

void cStroker::AddSegment(PixelPoint from, PixelPoint to) {
    PixelPoint side = Normal(Unit(to - from)) * style_.halfWidth;
    piece_ = {from + side, to + side, to - side, from - side};
    Emit();
}

void cStroker::AddJoin(PixelPoint at, PixelPoint dirIn, PixelPoint dirOut) {
    double turn = Cross(dirIn, dirOut);
    if (std::fabs(turn) < 1e-12 && Dot(dirIn, dirOut) > 0) {
        return;  // straight on: the two quadrilaterals meet exactly
    }
    // The gap opens on the side away from the turn.
    double outer = turn > 0 ? 1 : -1;
    PixelPoint n0 = Normal(dirIn) * outer, n1 = Normal(dirOut) * outer;
    double hw = style_.halfWidth;
    switch (style_.join) {
    case LineStyle::Join::Round:
        piece_ = {at, at + n0 * hw};
        if (Dot(n0, n1) < -0.999999) {
            // Turning right back: a half circle ahead of the corner.
            int depth = ArcDepth(0);
            AddArc(at, n0, dirIn, depth);
            AddArc(at, dirIn, n1, depth);
        } else {
            AddArc(at, n0, n1, ArcDepth(Dot(n0, n1)));
        }
        Emit();
        return;
    case LineStyle::Join::Bevel:
        piece_ = {at, at + n0 * hw, at + n1 * hw};
        Emit();
        return;
    case LineStyle::Join::Miter: {
        PixelPoint a = at + n0 * hw, b = at + n1 * hw;
        PixelPoint sum = n0 + n1;
        double sumLength = Length(sum);
        // Unit vector from the corner towards the miter's tip.
        PixelPoint towardsTip = sumLength > 1e-9 ? sum * (1 / sumLength) : dirIn;
        double reach = style_.miterLimit * hw;
        double tip = sumLength > 1e-9 ? hw * 2 / sumLength : reach + 1;  // hw / cos(half angle)
        if (tip <= reach) {
            piece_ = {at, a, at + towardsTip * tip, b};
        } else {
            // Cut the miter where it reaches `reach` from the corner.
            double along = Dot(dirIn, towardsTip);
            double start = Dot(n0 * hw, towardsTip);
            if (along <= 1e-9 || reach <= start) {
                piece_ = {at, a, b};
            } else {
                double k = (reach - start) / along;
                piece_ = {at, a, a + dirIn * k, b - dirOut * k, b};
            }
        }
        Emit();
        return;
    }
    }
}

void cStroker::AddCap(PixelPoint at, PixelPoint dirOut, LineStyle::Cap cap) {
    PixelPoint side = Normal(dirOut) * style_.halfWidth;
    switch (cap) {
    case LineStyle::Cap::None:
        return;
    case LineStyle::Cap::Square: {
        PixelPoint ahead = dirOut * style_.halfWidth;
        piece_ = {at + side, at + side + ahead, at - side + ahead, at - side};
        Emit();
        return;
    }
    case LineStyle::Cap::Round: {
        PixelPoint n = Normal(dirOut);
        int depth = ArcDepth(0);
        piece_ = {at + n * style_.halfWidth};
        AddArc(at, n, dirOut, depth);
        AddArc(at, dirOut, n * -1, depth);
        Emit();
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
    AddCap(line_[0], right * -1, style_.startCap);
    AddCap(line_[0], right, style_.endCap);
}

// Appends the arc around `at` from unit vector `from` (its first point is
// already in the piece) to `to`, the short way, halving the angle `depth`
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
    piece_.push_back(at + to * style_.halfWidth);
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
        if (hw * (1 - cosHalf) <= kArcTolerance) {
            break;
        }
        c = cosHalf;
        ++depth;
    }
    return depth;
}

// Adds the piece, turned round if needed so that every piece winds the same way.
void cStroker::Emit() {
    double area = 0;
    for (size_t i = 0, n = piece_.size(); i < n; ++i) {
        area += Cross(piece_[i], piece_[(i + 1) % n]);
    }
    if (area < 0) {
        std::reverse(piece_.begin(), piece_.end());
    }
    raster_->move_to_d(piece_[0].x, piece_[0].y);
    for (size_t i = 1; i < piece_.size(); ++i) {
        raster_->line_to_d(piece_[i].x, piece_[i].y);
    }
    raster_->line_to_d(piece_[0].x, piece_[0].y);
}

}  // namespace swf
