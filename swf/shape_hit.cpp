#include "swf/shape_hit.h"

#include "swf/render/affine.h"

#include <vector>

namespace swf {

namespace {

// Sprites deeper than this are not looked into; timelines are bounded anyway.
constexpr int kMaxDepth = 64;
// Pieces of a quadratic curve: enough to tell inside from outside away
// from the outline itself.
constexpr int kCurvePieces = 8;

// The number of times the edges of fill style `style` (1-based) cross the
// ray from (x, y) towards +x: odd means inside by the even-odd rule.
class cCrossings {
public:
    cCrossings(double x, double y) : x_(x), y_(y) {}

    void Line(double x0, double y0, double x1, double y1) {
        if ((y0 > y_) == (y1 > y_)) return;
        double at = x0 + (y_ - y0) * (x1 - x0) / (y1 - y0);
        if (at > x_) ++count_;
    }
    bool Odd() const { return count_ % 2 == 1; }

private:
    double x_, y_;
    int count_ = 0;
};

void AddPath(const ShapePath& path, cCrossings& crossings) {
    double x = path.startX, y = path.startY;
    for (const PathSegment& segment : path.segments) {
        if (!segment.curve) {
            crossings.Line(x, y, segment.x, segment.y);
        } else {
            double px = x, py = y;
            for (int i = 1; i <= kCurvePieces; ++i) {
                double t = double(i) / kCurvePieces, u = 1 - t;
                double qx = u * u * x + 2 * u * t * segment.controlX + t * t * segment.x;
                double qy = u * u * y + 2 * u * t * segment.controlY + t * t * segment.y;
                crossings.Line(px, py, qx, qy);
                px = qx, py = qy;
            }
        }
        x = segment.x, y = segment.y;
    }
}

// A point (in the shape's own twips) is inside when some fill style holds it.
bool ShapeHolds(const Shape& shape, double x, double y) {
    if (x < shape.bounds.xMin || x > shape.bounds.xMax || y < shape.bounds.yMin || y > shape.bounds.yMax) return false;
    for (uint32_t style = 1; style <= shape.fills.size(); ++style) {
        cCrossings crossings(x, y);
        for (const ShapePath& path : shape.paths) {
            if ((path.fill0 == style) != (path.fill1 == style)) AddPath(path, crossings);
        }
        if (crossings.Odd()) return true;
    }
    return false;
}

// `x` and `y` in the space that `toSpace` maps the shape to.
bool ShapeHoldsAt(const Shape& shape, const Matrix& toSpace, double x, double y) {
    Matrix fromSpace;
    if (!Invert(toSpace, &fromSpace)) return false;
    return ShapeHolds(shape, fromSpace.a * x + fromSpace.c * y + fromSpace.tx,
                      fromSpace.b * x + fromSpace.d * y + fromSpace.ty);
}

bool TimelineHolds(const cTimelineInstance& timeline, const Matrix& toSpace, double x, double y, int depth) {
    if (depth > kMaxDepth) return false;
    if (!timeline.Drawing().Empty() && ShapeHoldsAt(timeline.Drawing().AsShape(), toSpace, x, y)) return true;
    for (const auto& [layer, object] : timeline.Objects()) {
        if (!object.visible) continue;
        Matrix matrix = toSpace * object.matrix;
        if (object.timeline) {
            if (TimelineHolds(*object.timeline, matrix, x, y, depth + 1)) return true;
            continue;
        }
        if (!object.character || object.character->kind != CharacterKind::Shape) continue;
        if (ShapeHoldsAt(static_cast<const ShapeCharacter*>(object.character)->shape, matrix, x, y)) return true;
    }
    return false;
}

}  // namespace

bool ShapesHitPoint(const cTimelineInstance& timeline, const Matrix& toSpace, double x, double y) {
    return TimelineHolds(timeline, toSpace, x, y, 0);
}

}  // namespace swf
