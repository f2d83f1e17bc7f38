#include "swf/movie/movie_fixture.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using test::cSwfWriter;
using test::Placement;

constexpr uint16_t kPlaceObject2 = 26;
constexpr uint16_t kRemoveObject2 = 28;
constexpr uint16_t kDefineShape3 = 32;

Matrix At(double x, double y) { return {1, 0, 0, 1, x, y}; }

// Shapes 1, 2 and 3: small squares of three colours.
cSwfWriter WithShapes() {
    cSwfWriter w;
    w.Tag(kDefineShape3, test::RectangleShape(1, {0, 20, 0, 20}, {255, 0, 0, 255}));
    w.Tag(kDefineShape3, test::RectangleShape(2, {0, 20, 0, 20}, {0, 255, 0, 255}));
    w.Tag(kDefineShape3, test::RectangleShape(3, {0, 20, 0, 20}, {0, 0, 255, 255}));
    return w;
}

void Place(cSwfWriter& w, const Placement& p) { w.Tag(kPlaceObject2, test::PlaceObject2(p)); }

TEST(TimelineTest, FramesPlaceMoveReplaceAndRemoveInDepthOrder) {
    cSwfWriter w = WithShapes();
    Matrix a = At(100, 0), b = At(200, 50), c = At(300, 0);
    Place(w, Placement::New(5, 1).At(a));
    Place(w, Placement::New(2, 2).At(b));
    w.ShowFrame();
    Place(w, Placement::Move(5).At(c));  // move only
    w.ShowFrame();
    Place(w, Placement::Move(5).Character(3));  // replaced in place, keeps its matrix
    w.ShowFrame();
    w.Tag(kRemoveObject2, test::RemoveObject2(2));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());

    const char* expected[] = {
        "S2@200,50 S1@100,0",
        "S2@200,50 S1@300,0",
        "S2@200,50 S3@300,0",
        "S3@300,0",
    };
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(movie.Root().CurrentFrame(), frame);
        EXPECT_EQ(movie.Describe(), expected[frame]) << "frame " << frame + 1;
        movie.Tick();
    }
    // Looping back to frame 1 rebuilds the list from the start.
    EXPECT_EQ(movie.Root().CurrentFrame(), 0);
    EXPECT_EQ(movie.Describe(), expected[0]);
    // Going back rebuilds it too; going forward replays what lies between.
    movie.Root().GotoFrame(3);
    EXPECT_EQ(movie.Describe(), expected[3]);
    movie.Root().GotoFrame(1);
    EXPECT_EQ(movie.Describe(), expected[1]);
}

TEST(TimelineTest, SpritesLoopOnTheirOwnWhileTheRootStaysStopped) {
    cSwfWriter w = WithShapes();
    cSwfWriter inner;
    Matrix left = At(0, 0), right = At(40, 0);
    Place(inner, Placement::New(1, 1).At(left));
    inner.ShowFrame();
    Place(inner, Placement::Move(1).At(right));
    inner.ShowFrame();
    inner.Tag(kRemoveObject2, test::RemoveObject2(1));
    inner.ShowFrame();
    w.Sprite(10, inner);
    Matrix offset = At(1000, 0);
    Place(w, Placement::New(1, 10).At(offset));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());

    const char* expected[] = {"S1@1000,0", "S1@1040,0", "", "S1@1000,0", "S1@1040,0"};
    for (const char* picture : expected) {
        EXPECT_EQ(movie.Describe(), picture);
        movie.Tick();
    }
    EXPECT_TRUE(movie.Root().Playing());  // one frame, looping: it plays on where it is
    movie.Root().SetLooping(false);
    movie.Tick();
    EXPECT_FALSE(movie.Root().Playing());
    EXPECT_EQ(movie.Describe(), "S1@1000,0");  // its sprite still moves
}

// A file cut before its End tag still waits for the rest: the timeline
// stays on its last frame, playing, and never loops.
TEST(TimelineTest, TimelinesCutShortOfTheirEndTagNeverLoop) {
    cSwfWriter inner;
    Matrix left = At(0, 0), right = At(40, 0);
    Place(inner, Placement::New(1, 1).At(left));
    inner.ShowFrame();
    Place(inner, Placement::Move(1).At(right));
    inner.ShowFrame();
    test::cBitWriter spriteWithoutEnd;
    spriteWithoutEnd.U16(10).U16(2).Append(inner.TagBytes());
    cSwfWriter w = WithShapes();
    w.Tag(39, spriteWithoutEnd.Data());
    Place(w, Placement::New(1, 10));
    w.ShowFrame();
    w.ShowFrame();
    const size_t trueLength = w.Finish().size();
    test::cMovieFixture movie(w.Finish(false, uint32_t(trueLength - 2)));  // the root's End cut off too

    for (int tick = 0; tick < 3; ++tick) movie.Tick();
    EXPECT_EQ(movie.Root().CurrentFrame(), 1);
    EXPECT_TRUE(movie.Root().Playing());
    EXPECT_EQ(movie.Describe(), "S1@40,0");
}

// Tags after a sprite's last ShowFrame make one more frame, still loading:
// the sprite plays into it and waits there, even with its End tag present.
TEST(TimelineTest, ASpriteEndingInsideAFramePlaysIntoItAndWaits) {
    cSwfWriter inner;
    Place(inner, Placement::New(1, 1).At(At(0, 0)));
    inner.ShowFrame();
    Place(inner, Placement::Move(1).At(At(40, 0)));
    cSwfWriter w = WithShapes();
    w.Tag(39, test::cBitWriter().U16(10).U16(1).Append(inner.TagBytes()).U16(0).Data());
    Place(w, Placement::New(1, 10));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());

    movie.Tick();
    EXPECT_EQ(movie.Describe(), "S1@40,0");
    for (int tick = 0; tick < 3; ++tick) movie.Tick();
    EXPECT_EQ(movie.Describe(), "S1@40,0");
}

TEST(TimelineTest, ASpriteCreatedInATickStartsMovingOnTheNext) {
    cSwfWriter w = WithShapes();
    cSwfWriter inner;
    Matrix a = At(0, 0), b = At(5, 0);
    Place(inner, Placement::New(1, 1).At(a));
    inner.ShowFrame();
    Place(inner, Placement::Move(1).At(b));
    inner.ShowFrame();
    w.Sprite(10, inner);
    w.ShowFrame();
    Place(w, Placement::New(1, 10));
    w.ShowFrame();
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    movie.Tick();
    EXPECT_EQ(movie.Describe(), "S1@0,0");
    movie.Tick();
    EXPECT_EQ(movie.Describe(), "S1@5,0");
}

// Placements of a character the file defines only in a later frame find
// nothing; once the root has played that far, the same placements work.
TEST(TimelineTest, ACharacterIsUnknownUntilTheRootReachesItsDefinition) {
    cSwfWriter w;
    Place(w, Placement::New(1, 1));
    w.ShowFrame();
    w.Tag(kDefineShape3, test::RectangleShape(1, {0, 20, 0, 20}, {255, 0, 0, 255}));
    Place(w, Placement::New(2, 1));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());

    EXPECT_EQ(movie.Describe(), "");
    movie.Tick();
    EXPECT_EQ(movie.Describe(), "S1@0,0");
    movie.Tick();  // looped: frame 1's placement now finds the shape
    EXPECT_EQ(movie.Describe(), "S1@0,0");
    movie.Root().GotoFrame(1);
    EXPECT_EQ(movie.Describe(), "S1@0,0 S1@0,0");
}

// A new placement never replaces what holds its depth, and a placement
// that found no character holds nothing: the depth stays free.
TEST(TimelineTest, APlacementOnATakenDepthPlacesNothing) {
    cSwfWriter w;
    Place(w, Placement::New(1, 1));  // shape 1 is not defined yet
    w.ShowFrame();
    w.Tag(kDefineShape3, test::RectangleShape(1, {0, 20, 0, 20}, {255, 0, 0, 255}));
    w.Tag(kDefineShape3, test::RectangleShape(2, {0, 20, 0, 20}, {0, 255, 0, 255}));
    Matrix a = At(10, 0), b = At(20, 0);
    Place(w, Placement::New(1, 1).At(a));
    w.ShowFrame();
    Place(w, Placement::New(1, 2).At(b));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());

    movie.Tick();
    EXPECT_EQ(movie.Describe(), "S1@10,0");
    movie.Tick();
    EXPECT_EQ(movie.Describe(), "S1@10,0");
}

TEST(TimelineTest, MasksClipTheDepthsUpToTheirClipDepth) {
    cSwfWriter w = WithShapes();
    Matrix at = At(0, 0);
    Place(w, Placement::New(1, 1).At(at));
    Place(w, Placement::New(2, 2).At(at).ClipDepth(4));
    Place(w, Placement::New(3, 3).At(at));
    Place(w, Placement::New(4, 1).At(at));
    Place(w, Placement::New(5, 3).At(at));
    Place(w, Placement::New(6, 2).At(at).ClipDepth(9));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    EXPECT_EQ(movie.Describe(),
              "S1@0,0 BeginMask S2@0,0 EndMask S3@0,0 S1@0,0 PopMask S3@0,0 BeginMask S2@0,0 EndMask PopMask");
}

// A PlaceObject3 of a new character at `depth` with a blend mode.
test::Bytes PlaceWithBlendMode(uint16_t depth, uint16_t character, uint8_t mode) {
    test::cBitWriter body;
    body.U8(0x02).U8(0x02).U16(depth).U16(character).U8(mode);  // has character; has blend mode
    return body.Data();
}

TEST(TimelineTest, BlendModesOtherThanNormalDrawTheirObjectInALayer) {
    constexpr uint16_t kPlaceObject3 = 70;
    cSwfWriter w = WithShapes();
    cSwfWriter inner;
    inner.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, 1)));
    inner.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(2, 2)));
    inner.ShowFrame();
    w.Sprite(4, inner);
    w.Tag(kPlaceObject3, PlaceWithBlendMode(1, 4, 3));  // multiply
    w.Tag(kPlaceObject3, PlaceWithBlendMode(2, 3, 1));  // normal: no layer
    w.Tag(kPlaceObject3, PlaceWithBlendMode(3, 3, 0));
    Place(w, Placement::New(4, 1).ClipDepth(5));  // masks never blend
    w.Tag(kPlaceObject3, PlaceWithBlendMode(5, 2, 12));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    EXPECT_EQ(movie.Describe(),
              "BeginLayer3 S1@0,0 S2@0,0 EndLayer S3@0,0 S3@0,0 BeginMask S1@0,0 EndMask "
              "BeginLayer12 S2@0,0 EndLayer PopMask");
}

TEST(TimelineTest, ButtonsDrawTheirUpState) {
    cSwfWriter w = WithShapes();
    test::cBitWriter button;
    button.U16(20).U8(0).U16(0);  // DefineButton2: id, flags, no actions
    auto record = [&](uint8_t states, uint16_t character, uint16_t depth, double x) {
        button.U8(states).U16(character).U16(depth).Append(test::MatrixRecord(At(x, 0)));
        button.Append(test::ColorTransformRecord(ColorTransform(), true));
    };
    record(0x01, 1, 2, 10);  // up
    record(0x02, 2, 1, 20);  // over only
    record(0x0F, 3, 3, 30);  // every state
    button.U8(0);
    w.Tag(34, button.Data());
    Place(w, Placement::New(1, 20).At(At(1000, 0)));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    EXPECT_EQ(movie.Describe(), "S1@1010,0 S3@1030,0");
}

TEST(TimelineTest, ColorTransformsAndMatricesComposeThroughSprites) {
    cSwfWriter w = WithShapes();
    cSwfWriter inner;
    Matrix shift = At(10, 20);
    ColorTransform half{256, 256, 256, 128, 0, 0, 0, 0};
    Place(inner, Placement::New(1, 1).At(shift).Color(half));
    inner.ShowFrame();
    w.Sprite(10, inner);
    Matrix scaled{2, 0, 0, 2, 100, 100};
    Place(w, Placement::New(1, 10).At(scaled).Color(half));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    EXPECT_EQ(movie.Describe(), "S1@120,140a64");
}

TEST(TimelineTest, MorphShapesFollowTheirPlacementsRatio) {
    cSwfWriter w;
    // Morph 4: an edge from (0,0)-(100,0) to (0,200)-(400,200), as the format test builds it.
    test::cBitWriter edges, end, body;
    auto move = [](test::cBitWriter& b, int32_t x, int32_t y, bool fill) {
        b.UBits(0, 1);
        b.UBits(fill ? 0x05 : 0x01, 5);
        b.UBits(12, 5);
        b.SBits(x, 12);
        b.SBits(y, 12);
        if (fill) b.UBits(1, 1);
    };
    auto line = [](test::cBitWriter& b, int32_t dx, int32_t dy) {
        b.UBits(0x3A, 6);  // edge, straight, 12 bits
        b.UBits(1, 1);
        b.SBits(dx, 12);
        b.SBits(dy, 12);
    };
    edges.U8(1).U8(0).U8(255).U8(0).U8(0).U8(255).U8(0).U8(0).U8(255).U8(255).U8(0);
    edges.UBits(1, 4);
    edges.UBits(0, 4);
    move(edges, 0, 0, true);
    line(edges, 100, 0);
    edges.UBits(0, 6);
    end.UBits(0, 8);
    move(end, 0, 200, false);
    line(end, 400, 0);
    end.UBits(0, 6);
    body.U16(4).Append(test::RectRecord({0, 100, 0, 0})).Append(test::RectRecord({0, 400, 200, 200}));
    body.U32(uint32_t(edges.Data().size())).Append(edges.Data()).Append(end.Data());
    w.Tag(46, body.Data());
    Place(w, Placement::New(1, 4).Ratio(0));
    w.ShowFrame();
    Place(w, Placement::Move(1).Ratio(32768));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());

    DrawList list;
    AppendDrawCommands(movie.Root(), Matrix(), list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].shape->paths[0].startY, 0);
    movie.Tick();
    list.commands.clear();
    AppendDrawCommands(movie.Root(), Matrix(), list);
    EXPECT_EQ(list.commands[0].shape->paths[0].startY, 100);
    EXPECT_EQ(list.commands[0].shape->paths[0].segments[0].x, 250);
}

}  // namespace
}  // namespace swf
