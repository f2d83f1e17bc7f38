#include "swf/player.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using test::cSwfWriter;
using test::Placement;

// Frames 1..count at 10 fps; a square moves one step each frame.
std::vector<uint8_t> MovingSquare(int count) {
    cSwfWriter w(8, {0, 2000, 0, 2000}, 10);
    w.Tag(32, test::RectangleShape(1, {0, 200, 0, 200}, {255, 0, 0, 255}));
    w.Tag(26, test::PlaceObject2(Placement::New(1, 1)));
    w.ShowFrame();
    for (int f = 2; f <= count; ++f) {
        w.Tag(26, test::PlaceObject2(Placement::Move(1).At({1, 0, 0, 1, 100.0 * f, 0})));
        w.ShowFrame();
    }
    return w.Finish();
}

cPlayer& Loaded(cPlayer& player, std::vector<uint8_t> movie) {
    player.Load(std::move(movie), ".");
    return player;
}

TEST(PlaybackTest, AdvancesByTheClockAtTheFrameRate) {
    cPlayer player;
    Loaded(player, MovingSquare(5));
    EXPECT_EQ(player.FrameCount(), 5);
    EXPECT_DOUBLE_EQ(player.FrameRate(), 10);
    EXPECT_EQ(player.CurrentFrame(), 1);
    player.Advance(99);
    EXPECT_EQ(player.CurrentFrame(), 1);
    player.Advance(1);
    EXPECT_EQ(player.CurrentFrame(), 2);
    player.Advance(250);  // two frames due, half a frame left over
    EXPECT_EQ(player.CurrentFrame(), 4);
    player.Advance(50);
    EXPECT_EQ(player.CurrentFrame(), 5);
}

TEST(PlaybackTest, TheRootStopsAtItsLastFrameUnlessItLoops) {
    for (bool loop : {false, true}) {
        cPlayer player;
        player.SetLoop(loop);
        Loaded(player, MovingSquare(3));
        player.Advance(200);
        EXPECT_EQ(player.CurrentFrame(), 3);
        EXPECT_TRUE(player.Playing()) << "the last frame shows before anything stops";
        player.Advance(100);
        EXPECT_EQ(player.Playing(), loop);
        EXPECT_EQ(player.CurrentFrame(), loop ? 1 : 3);
    }
}

TEST(PlaybackTest, PlayStopAndRewindActOnTheRoot) {
    cPlayer player;
    Loaded(player, MovingSquare(4));
    player.Stop();
    EXPECT_FALSE(player.Playing());
    player.Advance(1000);
    EXPECT_EQ(player.CurrentFrame(), 1);
    player.Play();
    player.Advance(200);
    EXPECT_EQ(player.CurrentFrame(), 3);
    player.Rewind();
    EXPECT_EQ(player.CurrentFrame(), 1);
    EXPECT_EQ(player.FrameDrawList(100, 100).commands[0].matrix.tx, 0);
}

TEST(PlaybackTest, ReportsAChangedPictureOnlyWhenSomethingMoved) {
    cSwfWriter w(8, {0, 2000, 0, 2000}, 10);
    w.Tag(32, test::RectangleShape(1, {0, 200, 0, 200}, {255, 0, 0, 255}));
    w.Tag(26, test::PlaceObject2(Placement::New(1, 1)));
    w.ShowFrame();
    w.ShowFrame();  // nothing changes
    w.Tag(28, test::RemoveObject2(1));
    w.ShowFrame();
    cPlayer player;
    Loaded(player, w.Finish());
    std::vector<uint8_t> pixels(10 * 10 * 4);
    cSurface surface{pixels.data(), 10, 10, 40};
    EXPECT_TRUE(player.Advance(0));  // the first frame is new
    player.Render(surface);
    EXPECT_FALSE(player.Advance(50));
    EXPECT_FALSE(player.Advance(50));  // frame 2 adds nothing
    EXPECT_TRUE(player.Advance(100));  // frame 3 removes the square
}

TEST(PlaybackTest, RefusedMoviesLeaveNoMovieBehind) {
    cPlayer player;
    EXPECT_THROW(player.Load({'Z', 'W', 'S', 13, 0, 0, 0, 0, 0}, "."), cMovieError);
    EXPECT_EQ(player.FrameCount(), 0);
    EXPECT_FALSE(player.Playing());
    EXPECT_FALSE(player.Advance(1000));
    EXPECT_TRUE(player.FrameDrawList(10, 10).commands.empty());
}

}  // namespace
}  // namespace swf
