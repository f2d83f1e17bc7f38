/*
 * Helpers the renderer tests share. cPicture owns a byte buffer of four bytes a pixel that the
 * renderer draws into through a cSurface view and that tests read back as Rgba. Draw renders one
 * list with a fresh cRenderer. The box and polyline builders make paths in twips, and SolidBox
 * refers to its single fill as index 1. ShapeCommand keeps the shape's address, so a shape must
 * outlive every render of its command.
 */
#include "swf/render/render_fixture.h"

#include "swf/render/renderer.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace swf {

// Failed comparisons print colours readably.
void PrintTo(const Rgba& c, std::ostream* out) {
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace test {

Matrix PixelMatrix(double scale, double dx, double dy) {
    // Twips are scaled by 1/20 times scale, and dx, dy are added after scaling, so they are
    // pixels: with dy 5, twip y 0 lands on pixel row 5.
    return {scale * kTwipsToPixels, 0, 0, scale * kTwipsToPixels, dx, dy};
}

// The pixels start as all zero, so a fresh picture is fully clear. Widening to size_t before
// multiplying keeps the byte count from overflowing int.
cPicture::cPicture(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}

// The stride is width * 4 bytes: rows are packed with no padding.
cSurface cPicture::Surface() { return {pixels.data(), width, height, width * 4}; }

Rgba cPicture::At(int x, int y) const {
    // No bounds check is made, so x and y must lie inside the picture.
    const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    // Bytes are stored blue, green, red, alpha, and At reorders them into an Rgba.
    return {p[2], p[1], p[0], p[3]};
}

double cPicture::ColumnCoverage(int x) const {
    // Each fully covered pixel adds 255, so a column of five opaque pixels and one half-covered
    // pixel sums to about 5.5 pixels.
    double sum = 0;
    for (int y = 0; y < height; ++y) {
        sum += At(x, y).a;
    }
    return sum / 255;
}

double cPicture::RowCoverage(int y) const {
    double sum = 0;
    for (int x = 0; x < width; ++x) {
        sum += At(x, y).a;
    }
    return sum / 255;
}

bool cPicture::AllEqual(Rgba colour) const {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // All four premultiplied channels must match, and the loop returns false at the first
            // pixel that differs.
            if (At(x, y) != colour) {
                return false;
            }
        }
    }
    return true;
}

cPicture Draw(const DrawList& list, int width, int height) {
    cPicture picture(width, height);
    // A new renderer for each call, so no mask or layer state carries over between calls.
    cRenderer renderer;
    renderer.Render(list, picture.Surface());
    return picture;
}

namespace {

ShapePath PathThrough(std::vector<std::pair<int32_t, int32_t>> points) {
    ShapePath path;
    // points must hold at least one point. Every segment is straight.
    path.startX = points[0].first;
    path.startY = points[0].second;
    for (size_t i = 1; i < points.size(); ++i) {
        PathSegment segment;
        segment.x = points[i].first;
        segment.y = points[i].second;
        path.segments.push_back(segment);
    }
    return path;
}

}  // namespace

ShapePath Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t inside, uint32_t outside, uint32_t line) {
    // The path ends at its start to close. With x0 < x1 and y0 < y1 it runs right, down, left and
    // up, which is clockwise because screen y grows downward.
    ShapePath path = PathThrough({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
    path.fill1 = inside;
    path.fill0 = outside;
    path.line = line;
    return path;
}

ShapePath Polyline(std::vector<std::pair<int32_t, int32_t>> points, uint32_t line) {
    ShapePath path = PathThrough(std::move(points));
    path.line = line;
    return path;
}

FillStyle SolidFill(Rgba colour) {
    FillStyle fill;
    fill.color = colour;
    return fill;
}

Shape SolidBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgba colour) {
    Shape shape;
    shape.fills.push_back(SolidFill(colour));
    shape.paths.push_back(Box(x0, y0, x1, y1, 1));
    // The fields run xMin, xMax, yMin, yMax, as BoundsOf's fields show.
    shape.bounds = {x0, x1, y0, y1};
    return shape;
}

Rect BoundsOf(const Shape& shape) {
    // The extremes start inverted so that the first point sets all four. A shape with no paths
    // gets this inverted rectangle back.
    Rect r{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    auto add = [&r](int32_t x, int32_t y) {
        r.xMin = std::min(r.xMin, x), r.xMax = std::max(r.xMax, x);
        r.yMin = std::min(r.yMin, y), r.yMax = std::max(r.yMax, y);
    };
    for (const ShapePath& path : shape.paths) {
        add(path.startX, path.startY);
        for (const PathSegment& s : path.segments) {
            add(s.x, s.y);
            if (s.curve) {
                // Control points are included, so the bounds can reach past where a curve actually
                // runs.
                add(s.controlX, s.controlY);
            }
        }
    }
    return r;
}

DrawCommand ShapeCommand(const Shape& shape, Matrix matrix, ColorTransform transform) {
    DrawCommand command;
    // Only the address is stored: a shape built in the call's argument expression would be gone
    // before Render reads it.
    command.shape = &shape;
    command.matrix = matrix;
    command.colorTransform = transform;
    return command;
}

DrawCommand MaskCommand(DrawCommand::Kind kind) {
    DrawCommand command;
    command.kind = kind;
    return command;
}

bool Near(Rgba a, Rgba b, int tolerance) {
    // Channels are promoted to int before subtracting, so the difference can go negative before
    // abs.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace test
}  // namespace swf
