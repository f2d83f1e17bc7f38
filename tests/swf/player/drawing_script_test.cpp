// Scripts that draw and colour: the drawing methods show under a clip's
// children and count in its size and hit tests, duplicates keep what was
// drawn, Color keeps its tint in 16 bits, and a BitmapData shows what is
// painted on it after it was attached.
#include "action_assembler.h"
#include "swf/player.h"
#include "swf/support/swf_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace swf {
namespace {

using test::cAssembler;
using test::cOperand;
using test::cSwfWriter;
using ::testing::ElementsAre;

constexpr uint16_t kDoAction = 12;
constexpr double kFrameMs = 100;

// object.method(args...); the result is left on the stack.
cAssembler& Call(cAssembler& code, const std::string& object, const std::string& method,
                 std::vector<cOperand> args = {}) {
    std::vector<cOperand> pushed(args.rbegin(), args.rend());
    pushed.emplace_back(int(args.size()));
    pushed.emplace_back(object);
    return code.Push(pushed).Op(0x1C).Push({method}).Op(0x52);
}

cAssembler& Do(cAssembler& code, const std::string& object, const std::string& method,
               std::vector<cOperand> args = {}) {
    return Call(code, object, method, std::move(args)).Op(0x17);
}

// A 100 x 100 pixel stage, white; frame 1 runs the test's script.
class DrawingScriptTest : public ::testing::Test {
protected:
    std::vector<std::string> Run(const cAssembler& script) {
        movie.Tag(kDoAction, script.Bytes()).ShowFrame();
        player.SetOnTrace([this](const std::string& line) { heard.push_back(line); });
        player.Load(movie.Finish(), ".");
        player.Advance(0);
        player.Advance(kFrameMs);
        return heard;
    }

    // 0xRRGGBB at (x, y).
    uint32_t Pixel(int x, int y) {
        std::vector<uint8_t> pixels(100 * 100 * 4);
        player.Render({pixels.data(), 100, 100, 400});
        const uint8_t* p = &pixels[(size_t(y) * 100 + x) * 4];
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }

    // mc: a red 40 x 40 square at (10, 10) with a 10 pixel black border.
    static void DrawSquare(cAssembler& script) {
        Do(script, "_root", "createEmptyMovieClip", {"mc", 1});
        Do(script, "mc", "lineStyle", {10, 0, 100});
        Do(script, "mc", "beginFill", {0xFF0000});
        Do(script, "mc", "moveTo", {10, 10});
        Do(script, "mc", "lineTo", {50, 10});
        Do(script, "mc", "lineTo", {50, 50});
        Do(script, "mc", "lineTo", {10, 50});
        Do(script, "mc", "endFill");
    }

    cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
    cPlayer player;
    std::vector<std::string> heard;
};

TEST_F(DrawingScriptTest, ADrawnShapeShowsAndCountsInSizeAndHits) {
    cAssembler script;
    DrawSquare(script);
    script.Get("mc._width").Trace();
    Call(script, "mc", "hitTest", {30, 30, true}).Trace();
    Call(script, "mc", "hitTest", {70, 70, true}).Trace();
    Do(script, "mc", "duplicateMovieClip", {"copy", 2});
    script.Get("copy._width").Trace();
    EXPECT_THAT(Run(script), ElementsAre("50", "true", "false", "50"));  // the border adds half its width each side
    EXPECT_EQ(Pixel(30, 30), 0xFF0000u);
    EXPECT_EQ(Pixel(10, 30), 0x000000u);  // the closing edge is stroked too
    EXPECT_EQ(Pixel(80, 80), 0xFFFFFFu);
}

TEST_F(DrawingScriptTest, ClearRemovesTheDrawing) {
    cAssembler script;
    DrawSquare(script);
    Do(script, "mc", "clear");
    script.Get("mc._width").Trace();
    EXPECT_THAT(Run(script), ElementsAre("0"));
    EXPECT_EQ(Pixel(30, 30), 0xFFFFFFu);
}

// An unusable gradient leaves the fill that was there.
TEST_F(DrawingScriptTest, AGradientThatCannotBeMadeKeepsTheCurrentFill) {
    cAssembler script;
    Do(script, "_root", "createEmptyMovieClip", {"mc", 1});
    Do(script, "mc", "beginFill", {0x0000FF});
    script.Push({0, 255, 2}).Op(0x42);  // ratios: two
    script.Push({100, 1}).Op(0x42);     // alphas: one
    script.Push({0xFF0000, 0x00FF00, 2}).Op(0x42);
    script.Push({"linear", 4, "mc"}).Op(0x1C).Push({"beginGradientFill"}).Op(0x52).Op(0x17);
    Do(script, "mc", "lineTo", {100, 0});
    Do(script, "mc", "lineTo", {100, 100});
    Do(script, "mc", "lineTo", {0, 100});
    Run(script);
    EXPECT_EQ(Pixel(60, 50), 0x0000FFu);  // the fill is shown closed though never ended
}

TEST_F(DrawingScriptTest, ColorKeepsItsTintIn16Bits) {
    cAssembler script;
    DrawSquare(script);
    script.Push({"c", "mc", 1, "Color"}).Op(0x40).Op(0x1D);
    script.Push({"t", "ra", 12800, "rb", 65546, 2}).Op(0x43).Op(0x1D);
    script.Get("t");
    script.Push({1, "c"}).Op(0x1C).Push({"setTransform"}).Op(0x52).Op(0x17);
    Call(script, "c", "getTransform");
    script.Push({"ra"}).Op(0x4E).Trace();
    Call(script, "c", "getTransform");
    script.Push({"rb"}).Op(0x4E).Trace();
    Do(script, "c", "setRGB", {0x00FF00});
    Call(script, "c", "getRGB").Trace();
    EXPECT_THAT(Run(script), ElementsAre("-12800", "10", "65280"));
    EXPECT_EQ(Pixel(30, 30), 0x00FF00u);
    EXPECT_EQ(Pixel(80, 80), 0xFFFFFFu);
}

TEST_F(DrawingScriptTest, BitmapDataRefusesHugeSizesAndShowsLaterPainting) {
    cAssembler script;
    script.Push({"Big", 1, 4000, 2, "flash"}).Op(0x1C).Push({"display"}).Op(0x4E);
    script.Push({"BitmapData"}).Op(0x53).Op(0x1D);
    script.Get("Big").Op(0x44).Trace();
    script.Push({"b", 4278190335.0, false, 20, 20, 4, "flash"}).Op(0x1C).Push({"display"}).Op(0x4E);
    script.Push({"BitmapData"}).Op(0x53).Op(0x1D);
    script.Push({1}).Get("b").Push({2, "_root"}).Op(0x1C).Push({"attachBitmap"}).Op(0x52).Op(0x17);
    Do(script, "b", "setPixel", {5, 5, 0x00FF00});
    Call(script, "b", "getPixel32", {5, 5}).Trace();
    EXPECT_THAT(Run(script), ElementsAre("undefined", "-16711936"));
    EXPECT_EQ(Pixel(2, 2), 0x0000FFu);
    EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(Pixel(30, 30), 0xFFFFFFu);
}

TEST_F(DrawingScriptTest, BitmapDataDefaultsStandForArgumentsLeftOutNotForUndefined) {
    cAssembler script;
    script.Push({"left", 2, 2, 2, "flash"}).Op(0x1C).Push({"display"}).Op(0x4E);
    script.Push({"BitmapData"}).Op(0x53).Op(0x1D);  // new BitmapData(2, 2)
    script.Push({"given", test::Undef(), test::Undef(), 2, 2, 4, "flash"}).Op(0x1C).Push({"display"}).Op(0x4E);
    script.Push({"BitmapData"}).Op(0x53).Op(0x1D);  // new BitmapData(2, 2, undefined, undefined)
    for (const char* name : {"left", "given"}) {
        script.Get(name).Push({"transparent"}).Op(0x4E).Trace();
        Call(script, name, "getPixel32", {0, 0}).Trace();
    }
    EXPECT_THAT(Run(script), ElementsAre("true", "-1", "false", "-16777216"));
}

// Painting methods answer status codes: the reference player's movies
// trace them.
TEST_F(DrawingScriptTest, BitmapDataPaintingMethodsAnswerTheirStatusCodes) {
    cAssembler script;
    script.Push({"b", 4278190335.0, false, 4, 4, 4, "flash"}).Op(0x1C).Push({"display"}).Op(0x4E);
    script.Push({"BitmapData"}).Op(0x53).Op(0x1D);
    Call(script, "b", "setPixel", {1, 1, 0xFF0000}).Trace();
    Call(script, "b", "setPixel32", {1, 1, 0}).Trace();
    Call(script, "b", "scroll", {1, 1}).Trace();
    Call(script, "b", "floodFill", {0, 0, 0x00FF00}).Trace();
    Call(script, "b", "floodFill", {0, 0, 0x00FF00}).Trace();  // nothing left to change
    Call(script, "b", "floodFill", {9, 0, 0x0000FF}).Trace();  // outside
    Call(script, "b", "colorTransform", {test::Null(), 1}).Trace();
    Call(script, "b", "colorTransform", {"b", 1}).Trace();  // a string is no rectangle
    script.Push({"r", 2, 2, 0, 0, 4, "flash"}).Op(0x1C).Push({"geom"}).Op(0x4E);
    script.Push({"Rectangle"}).Op(0x53).Op(0x1D);
    script.Push({1}).Get("r").Push({2, "b"}).Op(0x1C).Push({"colorTransform"}).Op(0x52).Trace();
    EXPECT_THAT(Run(script), ElementsAre("0", "0", "0", "1", "0", "0", "-2", "-2", "-3"));
}

TEST_F(DrawingScriptTest, BitmapDataChannelsArePlainFieldsOfTheClass) {
    cAssembler script;
    for (const char* name : {"RED_CHANNEL", "GREEN_CHANNEL", "BLUE_CHANNEL", "ALPHA_CHANNEL"}) {
        script.Push({"flash"}).Op(0x1C).Push({"display"}).Op(0x4E).Push({"BitmapData"}).Op(0x4E);
        script.Push({name}).Op(0x4E).Trace();
    }
    script.Push({"flash"}).Op(0x1C).Push({"display"}).Op(0x4E).Push({"BitmapData"}).Op(0x4E);
    script.Push({"RED_CHANNEL"}).Op(0x3A).Trace();  // delete
    EXPECT_THAT(Run(script), ElementsAre("1", "2", "4", "8", "true"));
}

TEST_F(DrawingScriptTest, BitmapDataHitTestRefusesMissingPointsWithCodesAndNeverHitsClearPixels) {
    cAssembler script;
    script.Push({"b", 0, true, 4, 4, 4, "flash"}).Op(0x1C).Push({"display"}).Op(0x4E);  // all clear
    script.Push({"BitmapData"}).Op(0x53).Op(0x1D);
    Do(script, "b", "setPixel32", {1, 1, -1});
    script.Push({"p", 0, 0, 2, "flash"}).Op(0x1C).Push({"geom"}).Op(0x4E);
    script.Push({"Point"}).Op(0x53).Op(0x1D);
    script.Push({"q", 1, 1, 2, "flash"}).Op(0x1C).Push({"geom"}).Op(0x4E);
    script.Push({"Point"}).Op(0x53).Op(0x1D);
    // hitTest(p, threshold, point) with the second point pushed first.
    auto hit = [&](cOperand threshold, const char* second) {
        script.Get(second).Push({threshold}).Get("p").Push({3, "b"}).Op(0x1C).Push({"hitTest"}).Op(0x52).Trace();
    };
    hit(0, "p");   // a clear pixel, even at threshold 0
    hit(-5, "q");  // below zero: any pixel with alpha
    Call(script, "b", "hitTest", {test::Null(), 0, 0}).Trace();
    script.Push({test::Null(), 0}).Get("p").Push({3, "b"}).Op(0x1C).Push({"hitTest"}).Op(0x52).Trace();
    script.Push({test::Null()}).Get("b").Push({0}).Get("p").Push({4, "b"}).Op(0x1C).Push({"hitTest"}).Op(0x52).Trace();
    // Any object with a rectangle's fields is one, and its threshold 0 takes
    // the clear pixel in it.
    script.Push({"x", 0, "y", 0, "width", 1, "height", 1, 4}).Op(0x43);
    script.Push({0}).Get("p").Push({3, "b"}).Op(0x1C).Push({"hitTest"}).Op(0x52).Trace();
    EXPECT_THAT(Run(script), ElementsAre("false", "true", "-2", "-3", "-4", "true"));
}

// Each value is set over "invert", so what leaves it alone shows.
TEST_F(DrawingScriptTest, BlendModeTakesNamesAndFileNumbersOnly) {
    const struct {
        cOperand value;
        const char* shown;
    } cases[] = {
        {cOperand("layer"), "layer"},      {cOperand(259), "multiply"},  // the number's low byte
        {cOperand(3.5), "multiply"},       {test::Null(), "normal"},
        {cOperand(-1), "invert"},          {cOperand(true), "invert"},
        {cOperand("lAyEr"), "invert"},     {cOperand(15), "invert"},
    };
    cAssembler script;
    std::vector<std::string> expected;
    Do(script, "_root", "createEmptyMovieClip", {"mc", 1});
    for (const auto& c : cases) {
        script.Get("mc").Push({"blendMode", "invert"}).Op(0x4F);
        script.Get("mc").Push({"blendMode", c.value}).Op(0x4F);
        script.Get("mc.blendMode").Trace();
        expected.emplace_back(c.shown);
    }
    EXPECT_THAT(Run(script), ::testing::ElementsAreArray(expected));
}

// Both are kept as set; null takes the background away.
TEST_F(DrawingScriptTest, CacheAsBitmapAndOpaqueBackgroundAreKept) {
    cAssembler script;
    Do(script, "_root", "createEmptyMovieClip", {"mc", 1});
    script.Get("mc.cacheAsBitmap").Trace();
    script.Get("mc.opaqueBackground").Trace();
    script.Get("mc").Push({"cacheAsBitmap", 1}).Op(0x4F);
    script.Get("mc.cacheAsBitmap").Trace();
    script.Get("mc").Push({"opaqueBackground", 0xFF00}).Op(0x4F);
    script.Get("mc.opaqueBackground").Trace();
    script.Get("mc").Push({"opaqueBackground", test::Null()}).Op(0x4F);
    script.Get("mc.opaqueBackground").Trace();
    EXPECT_THAT(Run(script), ::testing::ElementsAre("false", "undefined", "true", "65280", "undefined"));
}

}  // namespace
}  // namespace swf
