// Clips with filters are drawn into a layer that grows by the filters'
// reach; the filters run over it and it is blended normally.
#include "swf/render/render_fixture.h"
#include "swf/render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace swf::test {
namespace {

using Kind = DrawCommand::Kind;

Filter Blur(double x, double y, int passes) {
    Filter f;
    f.kind = Filter::Kind::Blur;
    f.blurX = x;
    f.blurY = y;
    f.quality = passes;
    return f;
}

// A glow or shadow without blur unless a test sets one.
Filter Shadow(Filter::Kind kind, Rgba colour, double blur = 0) {
    Filter f;
    f.kind = kind;
    f.color = colour;
    f.blurX = f.blurY = blur;
    f.distance = 0;
    return f;
}

DrawCommand BeginFiltered(const std::vector<Filter>& filters, double scale = 1,
                          ColorTransform color = ColorTransform()) {
    DrawCommand command;
    command.kind = Kind::BeginLayer;
    command.filters = &filters;
    command.matrix = {scale, 0, 0, scale, 0, 0};
    command.colorTransform = color;
    return command;
}

DrawCommand EndLayer() {
    DrawCommand command;
    command.kind = Kind::EndLayer;
    return command;
}

// Pixel boxes drawn on a clear stage, so every pixel shows what the
// filters left in its alpha.
class FilterTest : public ::testing::Test {
protected:
    static Shape PixelBox(int x0, int y0, int x1, int y1, Rgba colour = kRed) {
        return SolidBox(x0 * 20, y0 * 20, x1 * 20, y1 * 20, colour);
    }

    cPicture Run(const std::vector<Filter>& filters, const Shape& shape, double scale = 1,
                 ColorTransform color = ColorTransform()) {
        return Draw({kClear, {BeginFiltered(filters, scale, color), ShapeCommand(shape), EndLayer()}}, 32, 32);
    }

    Shape dot = PixelBox(10, 10, 11, 11);
    Shape square = PixelBox(10, 10, 20, 20);
};

TEST_F(FilterTest, BlurSpreadsADotOverABoxPerPass) {
    struct Case {
        double blurX, blurY;
        int passes;
        int x, y;
        uint8_t alpha;
    };
    const Case cases[] = {
        {5, 1, 1, 8, 10, 51},   {5, 1, 1, 12, 10, 51},  {5, 1, 1, 13, 10, 0},  {5, 1, 1, 10, 9, 0},
        {3, 3, 1, 9, 9, 28},    {4, 4, 1, 11, 11, 28},  {4, 4, 1, 12, 10, 0},
        {5, 1, 2, 10, 10, 51},  {5, 1, 2, 6, 10, 10},   {5, 1, 2, 5, 10, 0},
        {2.9, 2.9, 3, 10, 10, 255}, {2.9, 2.9, 3, 11, 10, 0},
        // Scripts may ask for no passes: the picture is left as it is.
        {8, 8, 0, 10, 10, 255},
    };
    for (const Case& c : cases) {
        const std::vector<Filter> filters{Blur(c.blurX, c.blurY, c.passes)};
        EXPECT_EQ(Run(filters, dot).At(c.x, c.y).a, c.alpha)
            << c.blurX << "x" << c.blurY << " in " << c.passes << " passes at " << c.x << "," << c.y;
    }
}

TEST_F(FilterTest, BlurSizesGrowWithTheStageScale) {
    const std::vector<Filter> filters{Blur(3, 0.5, 1)};
    EXPECT_EQ(Run(filters, dot).At(9, 10).a, 85);
    EXPECT_EQ(Run(filters, dot, 2).At(8, 10).a, 51);  // 5 pixels wide on a stage twice as large
    EXPECT_EQ(Run(filters, dot, 2).At(10, 11).a, 0);  // and 1 pixel high: no blur
}

TEST_F(FilterTest, ShadowsLandAtTheirAngleAndDistance) {
    struct Case {
        double angle, distance;
        int x, y;
    };
    const Case cases[] = {{0, 4, 14, 10}, {90, 4, 10, 14}, {180, 4, 6, 10}, {45, 4 * std::sqrt(2.0), 14, 14}};
    const Shape box = PixelBox(10, 10, 12, 12);
    for (const Case& c : cases) {
        Filter shadow = Shadow(Filter::Kind::DropShadow, kBlack);
        shadow.angle = c.angle;
        shadow.distance = c.distance;
        const cPicture picture = Run({shadow}, box);
        EXPECT_EQ(picture.At(c.x, c.y), kBlack) << c.angle;
        EXPECT_EQ(picture.At(c.x + 1, c.y + 1), kBlack) << c.angle;
        EXPECT_EQ(picture.At(10, 10), kRed) << "the clip stays over its shadow, " << c.angle;
    }
    Filter shadow = Shadow(Filter::Kind::DropShadow, kBlack);
    shadow.angle = 0;
    shadow.distance = 4;
    EXPECT_EQ(Run({shadow}, box, 2).At(19, 10), kBlack) << "distances grow with the stage";
}

TEST_F(FilterTest, GlowsKnockOutHideOrStayInsideAsAsked) {
    // A glow 5 pixels wide: two of the five pixels across the square's edge
    // are on its other side.
    const uint8_t edge = 255 * 2 / 5;
    struct Case {
        const char* name;
        bool inner, knockout, hideObject;
        Rgba inside, outside;  // at the square's middle, and just left of it
    };
    const Case cases[] = {
        {"outer", false, false, false, kRed, {0, 0, edge, edge}},
        {"knockout", false, true, false, kClear, {0, 0, edge, edge}},
        {"hidden object", false, false, true, kBlue, {0, 0, edge, edge}},
        {"inner", true, false, false, kRed, kClear},
        {"inner knockout", true, true, false, kClear, kClear},
    };
    for (const Case& c : cases) {
        Filter glow = Shadow(Filter::Kind::Glow, kBlue, 5);
        glow.inner = c.inner;
        glow.knockout = c.knockout;
        glow.hideObject = c.hideObject;
        const cPicture picture = Run({glow}, square);
        EXPECT_EQ(picture.At(15, 15), c.inside) << c.name;
        EXPECT_EQ(picture.At(9, 15), c.outside) << c.name;
    }
    // Inside, an inner glow covers the edge as the outer one covers outside.
    Filter inner = Shadow(Filter::Kind::Glow, kBlue, 5);
    inner.inner = true;
    EXPECT_EQ(Run({inner}, square).At(10, 15), (Rgba{255 - edge, 0, edge, 255}));
    inner.knockout = true;
    EXPECT_EQ(Run({inner}, square).At(10, 15), (Rgba{0, 0, edge, edge}));
}

TEST_F(FilterTest, StrengthMultipliesCoverageUpToFull) {
    struct Case {
        double strength;
        uint8_t alpha;
    };
    for (const Case& c : {Case{1, 102}, Case{2, 204}, Case{3, 255}, Case{0, 0}}) {
        Filter glow = Shadow(Filter::Kind::Glow, kBlue, 5);
        glow.strength = c.strength;
        EXPECT_EQ(Run({glow}, square).At(9, 15).a, c.alpha) << c.strength;
    }
}

TEST_F(FilterTest, BevelsLightTheSideTowardsTheirAngle) {
    Filter bevel;
    bevel.kind = Filter::Kind::Bevel;
    bevel.blurX = bevel.blurY = 0;
    bevel.distance = 1;
    bevel.angle = 45;
    bevel.highlight = kWhite;
    bevel.color = kBlack;
    bevel.inner = true;
    cPicture picture = Run({bevel}, square);
    EXPECT_EQ(picture.At(10, 10), kWhite) << "top left";
    EXPECT_EQ(picture.At(19, 19), kBlack) << "bottom right";
    EXPECT_EQ(picture.At(15, 15), kRed) << "the flat middle";
    EXPECT_EQ(picture.At(9, 9), kClear) << "inner bevels stay inside";
    bevel.inner = false;  // outer
    picture = Run({bevel}, square);
    EXPECT_EQ(picture.At(10, 10), kRed);
    EXPECT_EQ(picture.At(20, 20), kBlack);
    EXPECT_EQ(picture.At(9, 9), kWhite);
}

TEST_F(FilterTest, ColorMatrixMixesStraightColour) {
    Filter matrix;
    matrix.kind = Filter::Kind::ColorMatrix;
    // Red and blue swapped; green from nothing plus an offset rounded to 128.
    matrix.matrix = {0, 0, 1, 0, 0, 0, 0, 0, 0, 127.5, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(Run({matrix}, square).At(15, 15), (Rgba{0, 128, 255, 255}));
    // Half-covered pixels are worked on unpremultiplied: the same colour, half as strong.
    const Shape half = PixelBox(10, 10, 20, 20, Rgba{255, 0, 0, 128});
    EXPECT_EQ(Run({matrix}, half).At(15, 15), (Rgba{0, 64, 128, 128}));
}

TEST_F(FilterTest, ConvolutionAveragesNeighboursAndMayKeepAlpha) {
    Filter convolution;
    convolution.kind = Filter::Kind::Convolution;
    convolution.matrixX = convolution.matrixY = 3;
    convolution.matrix.assign(9, 1);
    convolution.divisor = 9;
    convolution.preserveAlpha = false;
    cPicture picture = Run({convolution}, square);
    EXPECT_EQ(picture.At(15, 15), kRed);
    EXPECT_EQ(picture.At(10, 10).a, 255 * 4 / 9);  // a corner sees four of its nine
    convolution.preserveAlpha = true;
    EXPECT_EQ(Run({convolution}, square).At(10, 10).a, 255);
}

TEST_F(FilterTest, FiltersRunInOrder) {
    Filter green;
    green.kind = Filter::Kind::ColorMatrix;
    green.matrix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    const Filter glow = Shadow(Filter::Kind::Glow, kBlue, 5);
    EXPECT_EQ(Run({glow, green}, square).At(9, 15), (Rgba{0, 102, 0, 102}));
    EXPECT_EQ(Run({green, glow}, square).At(9, 15), (Rgba{0, 0, 102, 102}));
    // The layer grows by the reach of both: a blurred dot glows further out.
    EXPECT_GT(Run({Blur(5, 5, 1), glow}, dot).At(6, 10).a, 0);
}

TEST_F(FilterTest, TheColorTransformColoursTheGlowToo) {
    ColorTransform half;
    half.aMult = 128;
    const std::vector<Filter> filters{Shadow(Filter::Kind::Glow, kBlue, 5)};
    EXPECT_TRUE(Near(Run(filters, square, 1, half).At(9, 15), Rgba{0, 0, 51, 51}));
    ColorTransform green;
    green.rMult = green.bMult = 0;
    green.gAdd = 255;
    EXPECT_EQ(Run(filters, square, 1, green).At(9, 15), (Rgba{0, 102, 0, 102}));
}

TEST_F(FilterTest, AGrownLayerIsClearedForTheNextFrame) {
    cRenderer renderer;
    cPicture picture(32, 32);
    const std::vector<Filter> filters{Shadow(Filter::Kind::Glow, kBlue, 9)};
    renderer.Render({kClear, {BeginFiltered(filters), ShapeCommand(square), EndLayer()}}, picture.Surface());
    ASSERT_GT(picture.At(7, 15).a, 0);
    renderer.Render({kClear, {BeginFiltered({}), ShapeCommand(dot), EndLayer()}}, picture.Surface());
    EXPECT_EQ(picture.At(7, 15), kClear);
    EXPECT_EQ(picture.At(10, 10), kRed);
}

TEST_F(FilterTest, HostileFilterValuesDrawTheClipWithoutHarm) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Filter blur = Blur(nan, inf, 1000);
    Filter wide = Blur(1e9, -5, 15);
    Filter shadow = Shadow(Filter::Kind::DropShadow, kBlack, 255);
    shadow.distance = 1e300;
    shadow.angle = inf;
    shadow.strength = nan;
    Filter convolution;
    convolution.kind = Filter::Kind::Convolution;
    convolution.matrixX = convolution.matrixY = 200;  // and no values
    Filter shortMatrix;
    shortMatrix.kind = Filter::Kind::ColorMatrix;
    shortMatrix.matrix = {1, 2, 3};
    Filter gradient = Shadow(Filter::Kind::GradientGlow, kBlue, 3);
    gradient.colors = {kRed, kBlue, kGreen};
    gradient.ratios = {255};  // fewer ratios than colours
    for (const Filter& f : {blur, shadow, convolution, shortMatrix, gradient}) {
        const cPicture picture = Run({f}, square, 4);
        EXPECT_GT(picture.At(15, 15).a, 0) << int(f.kind);
    }
    EXPECT_LT(Run({wide}, square, 4).At(15, 15).a, 8) << "spread over more than the whole picture";
    // Deeper than the layers the renderer keeps: the clip draws unfiltered.
    const std::vector<Filter> filters{Shadow(Filter::Kind::Glow, kBlue, 5)};
    std::vector<DrawCommand> nested(12, BeginFiltered(filters));
    nested.push_back(ShapeCommand(square));
    nested.insert(nested.end(), 12, EndLayer());
    EXPECT_EQ(Draw({kClear, nested}, 32, 32).At(15, 15), kRed);
}

}  // namespace
}  // namespace swf::test
