// The shape between a morph's start and end: every coordinate, colour,
// width and matrix moves linearly with the ratio.
#include "swf/format/morph_shape.h"

#include <cmath>

namespace swf {

namespace {

double Mix(double a, double b, double t) { return a + (b - a) * t; }
int32_t MixInt(int32_t a, int32_t b, double t) { return int32_t(std::lround(Mix(a, b, t))); }
uint8_t MixByte(uint8_t a, uint8_t b, double t) { return uint8_t(std::lround(Mix(a, b, t))); }

Rgba MixColor(Rgba a, Rgba b, double t) {
    return {MixByte(a.r, b.r, t), MixByte(a.g, b.g, t), MixByte(a.b, b.b, t), MixByte(a.a, b.a, t)};
}

Matrix MixMatrix(const Matrix& a, const Matrix& b, double t) {
    return {Mix(a.a, b.a, t), Mix(a.b, b.b, t), Mix(a.c, b.c, t), Mix(a.d, b.d, t), Mix(a.tx, b.tx, t),
            Mix(a.ty, b.ty, t)};
}

FillStyle MixFill(const FillStyle& a, const FillStyle& b, double t) {
    FillStyle fill = a;
    fill.color = MixColor(a.color, b.color, t);
    fill.gradient.matrix = MixMatrix(a.gradient.matrix, b.gradient.matrix, t);
    fill.gradient.focalPoint = Mix(a.gradient.focalPoint, b.gradient.focalPoint, t);
    for (size_t i = 0; i < fill.gradient.stops.size() && i < b.gradient.stops.size(); ++i) {
        fill.gradient.stops[i].ratio = MixByte(a.gradient.stops[i].ratio, b.gradient.stops[i].ratio, t);
        fill.gradient.stops[i].color = MixColor(a.gradient.stops[i].color, b.gradient.stops[i].color, t);
    }
    fill.bitmapMatrix = MixMatrix(a.bitmapMatrix, b.bitmapMatrix, t);
    return fill;
}

ShapePath MixPath(const ShapePath& a, const ShapePath& b, double t) {
    ShapePath path = a;
    path.startX = MixInt(a.startX, b.startX, t);
    path.startY = MixInt(a.startY, b.startY, t);
    for (size_t i = 0; i < path.segments.size(); ++i) {
        PathSegment& s = path.segments[i];
        const PathSegment& e = b.segments[i];
        s.controlX = MixInt(s.controlX, e.controlX, t);
        s.controlY = MixInt(s.controlY, e.controlY, t);
        s.x = MixInt(s.x, e.x, t);
        s.y = MixInt(s.y, e.y, t);
    }
    return path;
}

}  // namespace

Shape InterpolateMorph(const MorphShape& morph, double t) {
    const Shape& a = morph.start;
    const Shape& b = morph.end;
    Shape shape;
    shape.bounds = {MixInt(a.bounds.xMin, b.bounds.xMin, t), MixInt(a.bounds.xMax, b.bounds.xMax, t),
                    MixInt(a.bounds.yMin, b.bounds.yMin, t), MixInt(a.bounds.yMax, b.bounds.yMax, t)};
    for (size_t i = 0; i < a.fills.size(); ++i) shape.fills.push_back(MixFill(a.fills[i], b.fills[i], t));
    for (size_t i = 0; i < a.lines.size(); ++i) {
        LineStyle line = a.lines[i];
        line.width = uint16_t(std::lround(Mix(a.lines[i].width, b.lines[i].width, t)));
        line.color = MixColor(a.lines[i].color, b.lines[i].color, t);
        line.fill = MixFill(a.lines[i].fill, b.lines[i].fill, t);
        shape.lines.push_back(line);
    }
    for (size_t i = 0; i < a.paths.size(); ++i) shape.paths.push_back(MixPath(a.paths[i], b.paths[i], t));
    return shape;
}

}  // namespace swf
