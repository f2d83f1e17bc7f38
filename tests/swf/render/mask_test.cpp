/*
 * Tests that shapes drawn between BeginMask and EndMask form a clip area, and that later shapes
 * show only inside it until PopMask, with nested masks intersecting. The tests also cover
 * anti-aliased mask edges, mask shapes whose colour, transparency and lines do not count,
 * unbalanced commands, and a renderer's next frame. Each test draws on a white picture 20 by 10
 * pixels at 20 twips a pixel, so a box 200 twips wide covers ten pixel columns.
 */
#include "swf/render/render_fixture.h"
#include "swf/render/renderer.h"

#include <gtest/gtest.h>

namespace swf::test {
namespace {

using Kind = DrawCommand::Kind;

class MaskTest : public ::testing::Test {
protected:
    // 200 twips is 10 pixels, the left half of the 20-pixel-wide picture.
    Shape leftHalf = SolidBox(0, 0, 200, 200, kBlack);
    // 100 twips is 5 rows, the top half of the 10 rows.
    Shape topHalf = SolidBox(0, 0, 400, 100, kBlack);
    Shape redAll = SolidBox(0, 0, 400, 200, kRed);
    Shape greenAll = SolidBox(0, 0, 400, 200, kGreen);

    cPicture Run(std::vector<DrawCommand> commands) { return Draw({kWhite, std::move(commands)}, 20, 10); }
};

TEST_F(MaskTest, MaskedShapesShowOnlyInsideTheMaskUntilItIsPopped) {
    Shape blueRight = SolidBox(300, 0, 400, 200, kBlue);
    // Column 5 lies inside the mask, so the red shows there, and column 12 lies outside it, so
    // white stays; blue is drawn after the pop at twips 300 to 400, which are columns 15 to 19, so
    // it shows unclipped at column 17.
    cPicture picture = Run({MaskCommand(Kind::BeginMask), ShapeCommand(leftHalf), MaskCommand(Kind::EndMask),
                            ShapeCommand(redAll), MaskCommand(Kind::PopMask), ShapeCommand(blueRight)});
    EXPECT_EQ(picture.At(5, 5), kRed);
    EXPECT_EQ(picture.At(12, 5), kWhite);
    EXPECT_EQ(picture.At(17, 5), kBlue);
}

TEST_F(MaskTest, NestedMasksIntersect) {
    // PixelMatrix(1, 0, 5) moves green down 5 pixels to cover rows 5 to 9. It is drawn after the
    // inner pop, so only the left mask clips it.
    cPicture picture = Run({MaskCommand(Kind::BeginMask), ShapeCommand(leftHalf), MaskCommand(Kind::EndMask),
                            MaskCommand(Kind::BeginMask), ShapeCommand(topHalf), MaskCommand(Kind::EndMask),
                            ShapeCommand(redAll), MaskCommand(Kind::PopMask), ShapeCommand(greenAll, PixelMatrix(1, 0, 5)),
                            MaskCommand(Kind::PopMask)});
    EXPECT_EQ(picture.At(5, 2), kRed);
    EXPECT_EQ(picture.At(15, 2), kWhite);  // inside the top mask only
    EXPECT_EQ(picture.At(5, 7), kGreen);   // the outer mask alone again
    EXPECT_EQ(picture.At(15, 7), kWhite);
}

TEST_F(MaskTest, MaskEdgeCoverageIsAntiAliased) {
    // 210 twips is 10.5 pixels, so column 10 is half inside; red at half coverage over white gives
    // about (255, 128, 128).
    Shape leftAndAHalf = SolidBox(0, 0, 210, 200, kBlack);
    cPicture picture = Run({MaskCommand(Kind::BeginMask), ShapeCommand(leftAndAHalf), MaskCommand(Kind::EndMask),
                            ShapeCommand(redAll)});
    EXPECT_TRUE(Near(picture.At(10, 5), {255, 128, 128, 255})) << ::testing::PrintToString(picture.At(10, 5));
}

TEST_F(MaskTest, MaskShapesGiveTheirAreaNotTheirColourOrTransparency) {
    Shape clearLeft = SolidBox(0, 0, 200, 200, kClear);
    ColorTransform invisible;
    // With alpha multiplied by zero the shape would draw nothing, yet as a mask it still gives its
    // box.
    invisible.aMult = 0;
    cPicture picture = Run({MaskCommand(Kind::BeginMask), ShapeCommand(clearLeft, PixelMatrix(), invisible),
                            MaskCommand(Kind::EndMask), ShapeCommand(redAll)});
    EXPECT_EQ(picture.At(5, 5), kRed);
    EXPECT_EQ(picture.At(15, 5), kWhite);
}

TEST_F(MaskTest, AMaskShapesLinesLeaveNoMark) {
    // The left half outlined by a line 4 pixels wide, half of it outside.
    Shape outlinedLeft = leftHalf;
    LineStyle line;
    // 80 twips is 4 pixels, so the line reaches 2 pixels past the box edge at x = 10, into column
    // 11.
    line.width = 80;
    line.color = kBlack;
    outlinedLeft.lines = {line};
    outlinedLeft.paths[0].line = 1;
    // BoundsOf takes only path points, so the line's width does not widen these bounds.
    outlinedLeft.bounds = BoundsOf(outlinedLeft);
    cPicture picture = Run({MaskCommand(Kind::BeginMask), ShapeCommand(outlinedLeft), MaskCommand(Kind::EndMask),
                            ShapeCommand(redAll)});
    // Column 9 is inside the filled box, while column 11 is covered only by the line's outer half.
    EXPECT_EQ(picture.At(9, 5), kRed);
    EXPECT_EQ(picture.At(11, 5), kWhite);
}

// The pop and end with nothing open are ignored, and the BeginMask that is never ended sends green
// into the mask, so the red drawn before it is all that shows.
TEST_F(MaskTest, UnbalancedCommandsAreHarmless) {
    // Pops and ends with nothing open, then a mask never completed: its
    // shapes only ever go into the mask.
    cPicture picture = Run({MaskCommand(Kind::PopMask), MaskCommand(Kind::EndMask), ShapeCommand(redAll),
                            MaskCommand(Kind::BeginMask), ShapeCommand(greenAll)});
    EXPECT_TRUE(picture.AllEqual(kRed));
}

TEST_F(MaskTest, NextFrameStartsUnmasked) {
    cRenderer renderer;
    cPicture first(20, 10), second(20, 10);
    renderer.Render({kWhite, {MaskCommand(Kind::BeginMask), ShapeCommand(leftHalf), MaskCommand(Kind::EndMask)}},
                    first.Surface());
    // The same renderer draws a second frame; the mask that the first frame left in force must not
    // clip it.
    renderer.Render({kWhite, {ShapeCommand(redAll)}}, second.Surface());
    EXPECT_TRUE(second.AllEqual(kRed));
}

}  // namespace
}  // namespace swf::test
