// Hostile geometry: whatever a movie's numbers, drawing ends, stays inside
// the surface (the sanitizers watch) and takes no longer than ordinary work.

#include "swf/render/bitmap.h"
#include "swf/render/render_fixture.h"
#include "swf/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>

namespace swf::test {
namespace {

// Every kind of style and edge in one shape.
Shape Everything(int32_t size) {
    Shape shape;
    shape.fills.push_back(SolidFill(kRed));
    FillStyle gradient;
    // Focal point 1 together with a matrix scaled by 1e9 and flipped in y.
    gradient.type = FillStyle::Type::FocalGradient;
    gradient.gradient.stops = {{0, kRed}, {255, kBlue}};
    gradient.gradient.spread = Gradient::Spread::Reflect;
    gradient.gradient.focalPoint = 1;
    gradient.gradient.matrix = {1e9, 0, 0, -1e9, 0, 0};
    shape.fills.push_back(gradient);
    FillStyle bitmap;
    bitmap.type = FillStyle::Type::Bitmap;
    // A 1 by 1 bitmap whose matrix shrinks x to almost nothing and stretches y hugely.
    bitmap.bitmap = std::make_shared<cBitmap>(1, 1, std::vector<uint8_t>{0, 0, 255, 255});
    bitmap.bitmapMatrix = {1e-9, 0, 0, 1e9, 0, 0};
    shape.fills.push_back(bitmap);
    for (auto join : {LineStyle::Join::Round, LineStyle::Join::Miter, LineStyle::Join::Bevel}) {
        LineStyle line;
        // 65535 twips is nearly 3277 pixels wide, drawn with every join kind.
        line.width = 65535;
        line.join = join;
        line.miterLimit = 255;
        shape.lines.push_back(line);
    }
    ShapePath path = Box(-size, -size, size, size, 1, 2, 1);
    // segments[1] runs from (size, -size) to (size, size), and its control point is set to its own
    // start, which gives a degenerate curve.
    path.segments[1].curve = true;
    path.segments[1].controlX = size;
    path.segments[1].controlY = -size;
    shape.paths.push_back(path);
    // With size 1, size / 2 and size / 3 are both 0, so this box has no area.
    shape.paths.push_back(Box(0, 0, size / 2, size / 3, 3, 0, 2));
    // A zig-zag that steps 1 twip in y over a run of size twips, giving very sharp turns for the
    // miter joins.
    shape.paths.push_back(Polyline({{0, 0}, {size, 1}, {0, 2}, {size, 3}}, 3));
    // Styles that the tables do not have.
    shape.paths.push_back(Box(0, 0, 10, 10, 99, 7, 0));
    // With size INT32_MAX / 2 the bounds span almost the whole int32 range.
    shape.bounds = BoundsOf(shape);
    return shape;
}

TEST(Robustness, ExtremeMatricesAndCoordinatesDrawWithoutFault) {
    // Cases include zero and singular matrices, scales of 1e9 and 1e-9, shear, and translations
    // far beyond the int32 range.
    const Matrix matrices[] = {
        {1e9, 0, 0, 1e9, 0, 0},
        {0, 0, 0, 0, 5, 5},
        {1e-9, 0, 0, 1e-9, 32, 32},
        {1e9, 1e9, -1e9, 1e9, -1e12, 1e12},
        {0, 1e9, 0, 0, 0, 0},
        {1, 0, 0, 1, 1e15, -1e15},
        {0.05, 0, 0, 0.05, 32, 32},
        {-1e6, 3, 7, 1e-3, 16, 16},
    };
    // Half of INT32_MAX, so both -size and size fit in int32.
    const int32_t sizes[] = {1, 2000, INT32_MAX / 2};
    for (int32_t size : sizes) {
        Shape shape = Everything(size);
        for (const Matrix& m : matrices) {
            // Values far outside their usual range, some of them negative.
            ColorTransform transform{-256, 512, 256, 256, 255, -255, 0, 0};
            Draw({kWhite, {ShapeCommand(shape, m, transform)}}, 64, 64);
        }
    }
}

TEST(Robustness, RandomShapesAndMasksDrawWithoutFault) {
    // A fixed seed, so every run builds the same shapes and a failure repeats.
    std::mt19937 random(12345);
    auto coordinate = [&random] {
        const int32_t scales[] = {1, 100, 100000, INT32_MAX / 4};
        int32_t scale = scales[random() % 4];
        // A value in -1000..1000 times scale / 1000 + 1. With scale 100000 the factor is 101,
        // giving ±101000; the largest factor is about 536871, keeping the product within int32.
        // The int64 cast lets the subtraction go negative before narrowing.
        return int32_t(int64_t(random() % 2001) - 1000) * (scale / 1000 + 1);
    };
    std::vector<Shape> shapes(60);
    for (Shape& shape : shapes) {
        shape.nonZero = random() % 2;
        for (int i = 0, n = int(random() % 4); i < n; ++i) {
            FillStyle fill = SolidFill({uint8_t(random()), 0, 0, uint8_t(random())});
            fill.type = FillStyle::Type(random() % 4);
            fill.gradient.stops = {{uint8_t(random()), kRed}, {uint8_t(random()), kBlue}};
            fill.gradient.matrix = {double(coordinate()), 0, 0, double(coordinate()), 0, 0};
            shape.fills.push_back(fill);
        }
        for (int i = 0, n = int(random() % 3); i < n; ++i) {
            LineStyle line;
            line.width = uint16_t(random() % 400);
            line.join = LineStyle::Join(random() % 3);
            line.startCap = LineStyle::Cap(random() % 3);
            line.noClose = random() % 2;
            shape.lines.push_back(line);
        }
        for (int p = 0, paths = int(random() % 6); p < paths; ++p) {
            ShapePath path;
            // Fill indices reach 4 and line indices 3, beyond the at most 3 fills and 2 lines made
            // above.
            path.fill0 = random() % 5, path.fill1 = random() % 5, path.line = random() % 4;
            path.startX = coordinate(), path.startY = coordinate();
            for (int s = 0, segments = int(random() % 12); s < segments; ++s) {
                PathSegment segment;
                segment.curve = random() % 2;
                segment.controlX = coordinate(), segment.controlY = coordinate();
                segment.x = coordinate(), segment.y = coordinate();
                path.segments.push_back(segment);
            }
            shape.paths.push_back(path);
        }
        // A quarter of the shapes get default bounds that have nothing to do with their paths.
        shape.bounds = random() % 4 ? BoundsOf(shape) : Rect();
    }
    std::vector<DrawCommand> commands;
    for (int i = 0; i < 400; ++i) {
        if (random() % 8 == 0) {
            // One of Kind values 1 to 3, in random order with nothing keeping them balanced.
            commands.push_back(MaskCommand(DrawCommand::Kind(1 + random() % 3)));
            continue;
        }
        // A third of the time the scale is below 0.001, down to zero; otherwise it runs from 0 to
        // 1.95 in steps of 0.05.
        double scale = (random() % 3 == 0) ? 1e-6 * (random() % 1000) : 0.05 * (random() % 40);
        Matrix m{scale, 0.01 * (int(random() % 200) - 100), 0, scale, double(random() % 200), double(random() % 200)};
        commands.push_back(ShapeCommand(shapes[random() % shapes.size()], m));
    }
    cRenderer renderer;
    cPicture picture(160, 120);
    // The same renderer draws three frames, so whatever one frame's unbalanced commands leave
    // behind meets the next.
    for (int frame = 0; frame < 3; ++frame) {
        renderer.Render({kWhite, commands}, picture.Surface());
    }
}

TEST(Robustness, EmptySurfacesAndMissingShapesAreSkipped) {
    cRenderer renderer;
    Shape shape = SolidBox(0, 0, 200, 200, kRed);
    // A default DrawCommand, which the test treats as one with no shape.
    DrawCommand missing;
    // A default cSurface has no pixels, so this render must draw nothing at all.
    renderer.Render({kWhite, {ShapeCommand(shape), missing}}, cSurface{});
    cPicture picture = Draw({kWhite, {missing}}, 4, 4);
    // Only the background was painted: the command without a shape left no mark.
    EXPECT_TRUE(picture.AllEqual(kWhite));
}

}  // namespace
}  // namespace swf::test
