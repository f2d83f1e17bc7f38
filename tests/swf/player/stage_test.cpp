#include "swf/player.h"
#include "swf/stage_transform.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

TEST(StageTest, ScaleModesMapTheStageOntoTheTarget) {
    Rect stage{0, 8000, 0, 6000};  // 400 x 300 pixels
    struct Case {
        ScaleMode mode;
        int width, height;
        Matrix expected;
    } cases[] = {
        {ScaleMode::ShowAll, 400, 300, {0.05, 0, 0, 0.05, 0, 0}},
        {ScaleMode::ShowAll, 800, 300, {0.05, 0, 0, 0.05, 200, 0}},  // bars left and right
        {ScaleMode::ShowAll, 400, 600, {0.05, 0, 0, 0.05, 0, 150}},  // bars above and below
        {ScaleMode::ExactFit, 800, 300, {0.1, 0, 0, 0.05, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageToSurface(stage, c.width, c.height, c.mode), c.expected) << c.width << "x" << c.height;
    }
    // A stage that does not start at 0 is moved to the target's corner.
    Matrix offset = StageToSurface({-2000, 6000, 1000, 7000}, 400, 300, ScaleMode::ExactFit);
    EXPECT_DOUBLE_EQ(offset.tx, 100);
    EXPECT_DOUBLE_EQ(offset.ty, -50);
}

// A movie 100 x 100 pixels on blue, with a red square over its left half
// that reaches 50 pixels beyond the stage on the left.
std::vector<uint8_t> HalfRed() {
    test::cSwfWriter w(8, {0, 2000, 0, 2000}, 12);
    w.Tag(9, {0, 0, 255});
    w.Tag(32, test::RectangleShape(1, {-1000, 1000, 0, 2000}, {255, 0, 0, 255}));
    w.Tag(26, test::PlaceObject2(test::Placement::New(1, 1)));
    w.ShowFrame();
    return w.Finish();
}

// Red and blue of the pixel at (x, y).
std::pair<int, int> RedBlue(const std::vector<uint8_t>& pixels, int width, int x, int y) {
    const uint8_t* p = &pixels[(y * width + x) * 4];
    return {p[2], p[0]};
}

TEST(StageTest, ShowAllDrawsBeyondTheStageIntoTheBars) {
    cPlayer player;
    player.Load(HalfRed(), ".");
    const int width = 300, height = 100;
    std::vector<uint8_t> pixels(width * height * 4);
    player.Render({pixels.data(), width, height, width * 4});
    EXPECT_EQ(RedBlue(pixels, width, 40, 50), std::make_pair(0, 255));  // the bars show the background
    EXPECT_EQ(RedBlue(pixels, width, 60, 50), std::make_pair(255, 0));  // left of the stage, still red
    EXPECT_EQ(RedBlue(pixels, width, 140, 50), std::make_pair(255, 0));
    EXPECT_EQ(RedBlue(pixels, width, 160, 50), std::make_pair(0, 255));

    player.SetScaleMode(ScaleMode::ExactFit);
    player.Render({pixels.data(), width, height, width * 4});
    EXPECT_EQ(RedBlue(pixels, width, 140, 50), std::make_pair(255, 0));
    EXPECT_EQ(RedBlue(pixels, width, 160, 50), std::make_pair(0, 255));
}

// At 101 pixels wide the square's edge falls in the middle of pixel 50:
// drawn smooth it is half red, drawn at low quality all or nothing.
TEST(StageTest, LowQualityDrawsHardEdges) {
    cPlayer player;
    player.Load(HalfRed(), ".");
    const int width = 101, height = 101;
    std::vector<uint8_t> pixels(width * height * 4);
    auto edge = [&] {
        player.Render({pixels.data(), width, height, width * 4});
        return RedBlue(pixels, width, 50, 50).first;
    };
    EXPECT_GT(edge(), 0);
    EXPECT_LT(edge(), 255);
    player.SetQuality(Quality::Low);
    int hard = edge();
    EXPECT_TRUE(hard == 0 || hard == 255) << hard;
}

}  // namespace
}  // namespace swf
