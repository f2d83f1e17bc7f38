// PlaceObject3's cacheAsBitmap and opaqueBackground as the draw list shows
// them: cached content moved onto whole pixels, and a box of the background
// colour behind the object.
#include "swf/movie/movie_fixture.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

#include <optional>

namespace swf {
namespace {

using test::cSwfWriter;
using test::Placement;

constexpr uint16_t kPlaceObject2 = 26;
constexpr uint16_t kDefineShape3 = 32;
constexpr uint16_t kPlaceObject3 = 70;
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

// Sprite 4 holds shape 1, a square whose corner is at the sprite's origin,
// and shape 2 further right and down.
cSwfWriter WithSprite() {
    cSwfWriter w;
    w.Tag(kDefineShape3, test::RectangleShape(1, {0, 200, 0, 200}, kRed));
    w.Tag(kDefineShape3, test::RectangleShape(2, {0, 100, 0, 100}, kRed));
    cSwfWriter inner;
    inner.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, 1)));
    inner.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(2, 2).At({1, 0, 0, 1, 300, 400})));
    inner.ShowFrame();
    w.Sprite(4, inner);
    return w;
}

test::Bytes PlaceSprite(double x, double y, bool cache, std::optional<Rgba> background) {
    test::cBitWriter body;
    uint8_t flags3 = (cache ? 0x04 : 0) | (background ? 0x40 : 0);
    body.U8(0x06).U8(flags3).U16(1).U16(4);  // has character and matrix
    body.Append(test::MatrixRecord({1, 0, 0, 1, x, y}));
    if (cache) body.U8(1);
    if (background) body.U8(background->r).U8(background->g).U8(background->b).U8(background->a);
    return body.Data();
}

// The list points into the movie: keep it alive while reading.
DrawList Draw(test::cMovieFixture& movie) {
    DrawList list;
    AppendDrawCommands(movie.Root(), {0.05, 0, 0, 0.05, 0, 0}, list);  // 20 twips a pixel
    return list;
}

TEST(BitmapCacheTest, CachedContentLandsOnTheNearestWholePixel) {
    struct Case {
        double x, y;  // twips
        bool cache;
        double tx, ty;  // pixels, of the first square
    } cases[] = {
        {250, 245, false, 12.5, 12.25},
        {250, 245, true, 13, 12},
        {-250, 255, true, -12, 13},
        {260, 0, true, 13, 0},
    };
    for (const Case& c : cases) {
        cSwfWriter w = WithSprite();
        w.Tag(kPlaceObject3, PlaceSprite(c.x, c.y, c.cache, std::nullopt));
        w.ShowFrame();
        test::cMovieFixture movie(w.Finish());
        DrawList list = Draw(movie);
        ASSERT_EQ(list.commands.size(), 2u);
        EXPECT_DOUBLE_EQ(list.commands[0].matrix.tx, c.tx) << c.x << "," << c.y << " " << c.cache;
        EXPECT_DOUBLE_EQ(list.commands[0].matrix.ty, c.ty) << c.x << "," << c.y << " " << c.cache;
        // The whole content moves alike.
        EXPECT_DOUBLE_EQ(list.commands[1].matrix.tx - list.commands[0].matrix.tx, 15);
        EXPECT_DOUBLE_EQ(list.commands[1].matrix.ty - list.commands[0].matrix.ty, 20);
    }
}

TEST(BitmapCacheTest, OpaqueBackgroundFillsTheBoundsBehindTheContent) {
    cSwfWriter w = WithSprite();
    w.Tag(kPlaceObject3, PlaceSprite(1000, 0, false, kGreen));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    DrawList list = Draw(movie);
    ASSERT_EQ(list.commands.size(), 3u);
    const DrawCommand& box = list.commands[0];
    ASSERT_NE(box.shape, nullptr);
    ASSERT_EQ(box.shape->fills.size(), 1u);
    EXPECT_EQ(box.shape->fills[0].color, kGreen);
    EXPECT_EQ(box.shape->bounds.xMin, 0);
    EXPECT_EQ(box.shape->bounds.xMax, 400);
    EXPECT_EQ(box.shape->bounds.yMin, 0);
    EXPECT_EQ(box.shape->bounds.yMax, 500);
    EXPECT_DOUBLE_EQ(box.matrix.tx, 50);
    EXPECT_EQ(list.commands[1].shape->fills[0].color, kRed);
}

TEST(BitmapCacheTest, MasksIgnoreCacheAndBackground) {
    cSwfWriter w = WithSprite();
    test::Bytes place = PlaceSprite(250, 0, true, kGreen);
    place[0] |= 0x40;  // has clip depth, written after the matrix
    place.insert(place.begin() + 6 + long(test::MatrixRecord({1, 0, 0, 1, 250, 0}).size()), {9, 0});
    w.Tag(kPlaceObject3, place);
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    DrawList list = Draw(movie);
    ASSERT_EQ(list.commands.size(), 5u);  // BeginMask, two squares, EndMask, PopMask
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::BeginMask);
    EXPECT_DOUBLE_EQ(list.commands[1].matrix.tx, 12.5);
}

}  // namespace
}  // namespace swf
