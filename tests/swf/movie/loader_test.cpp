/*
 * Tests LoadMovie and the cMovie it builds. It covers per-frame labels, scripts, init scripts and
 * display commands, the export table, the background and recursion limit, the list of features not
 * played, and refusals with readable messages. Tag bodies are built with cBitWriter and
 * cSwfWriter. cMovieFixture loads the finished file and can describe its draw list as text, which
 * shows how layers and filters nest. RefusalOf returns the cMovieError message, or an empty string
 * when loading succeeds.
 */
#include "swf/movie/movie_fixture.h"
#include "swf/format/movie_error.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using test::Bytes;
using test::cBitWriter;
using test::cSwfWriter;
using test::Placement;

std::string RefusalOf(const Bytes& bytes) {
    try {
        LoadMovie(bytes);
    } catch (const cMovieError& e) {
        return e.what();
    }
    return "";
}

// Builds a sprite body: its id, a frame count of 1, and inner tags that place character `places`
// and show one frame. The trailing U16 of 0 ends the inner tags.
Bytes Sprite(uint16_t id, uint16_t places) {
    cSwfWriter inner;
    inner.Tag(26, test::PlaceObject2(Placement::New(1, places)));
    inner.ShowFrame();
    return cBitWriter().U16(id).U16(1).Append(inner.TagBytes()).U16(0).Data();
}

TEST(LoaderTest, RecordsFramesLabelsScriptsAndExports) {
    cSwfWriter w;
    w.Tag(9, {10, 20, 30});
    w.Tag(43, cBitWriter().CString("start").Data());
    w.Tag(12, {0x07, 0x00});  // DoAction: Stop, End
    w.ShowFrame();
    w.Tag(59, {7, 0, 0x06, 0x00});  // DoInitAction for sprite 7
    w.Tag(56, cBitWriter().U16(1).U16(7).CString("Clip").Data());
    w.ShowFrame();
    // 1000 & 0x3FF is still 1000, a code the loader does not know; it is skipped and not listed as
    // unsupported.
    w.Tag(1000 & 0x3FF, {1, 2, 3});  // an unknown code: skipped
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    const cMovie& m = movie.Movie();
    // The three-byte colour gains an alpha of 255.
    EXPECT_EQ(m.background, (Rgba{10, 20, 30, 255}));
    ASSERT_EQ(m.timeline.frames.size(), 3u);
    EXPECT_EQ(m.timeline.frames[0].label, "start");
    // Frame scripts are kept as raw action bytes, one entry per tag.
    EXPECT_EQ(m.timeline.frames[0].actions, (std::vector<Bytes>{{0x07, 0x00}}));
    ASSERT_EQ(m.timeline.frames[1].initActions.size(), 1u);
    // The init script sits before the second ShowFrame, so it belongs to frame 1.
    EXPECT_EQ(m.timeline.frames[1].initActions[0].sprite, 7);
    // The body holds one entry, sprite 7, exported under the name Clip.
    EXPECT_EQ(m.exports.at("Clip"), 7);
    EXPECT_TRUE(m.unsupported.empty());
}

TEST(LoaderTest, ScriptLimitsGivesTheRecursionDepth) {
    // The body is two little-endian U16 values; the first, 5, becomes recursionLimit.
    test::cMovieFixture limited(cSwfWriter().Tag(65, {5, 0, 10, 0}).ShowFrame().Finish());
    EXPECT_EQ(limited.Movie().recursionLimit, 5);
    test::cMovieFixture plain(cSwfWriter().ShowFrame().Finish());
    // A movie without the tag reports 0.
    EXPECT_EQ(plain.Movie().recursionLimit, 0);
}

TEST(LoaderTest, ClipActionsAndPlaceObject3ExtrasAreReadPast) {
    cBitWriter place3;
    // Clip actions, character; filters, blend mode, visibility, opaque background.
    place3.U8(0x80 | 0x02).U8(0x01 | 0x02 | 0x20 | 0x40).U16(1).U16(5);
    place3.U8(2).U8(1).U32(0).U32(0).U8(0x08);                // a blur filter
    place3.U8(4).U8(2).U32(0).U32(0);                         // a gradient glow of two colours
    place3.U8(0).U8(255).U32(0).U32(0).U32(0).U32(0).U16(0).U8(0);
    place3.U8(3);                                             // blend mode
    place3.U8(1).U32(0xFF00FF00);                             // visible, background colour
    // A U16 of 0 and an all-events mask of 0x41 come first. Then one handler follows with events
    // 0x01, two action bytes 07 00, and a U32 of 0 that ends the list.
    place3.U16(0).U32(0x41).U32(0x01).U32(2).U8(0x07).U8(0x00).U32(0);  // one handler: load
    cSwfWriter w;
    w.Tag(32, test::RectangleShape(5, {0, 20, 0, 20}, {1, 2, 3, 255}));
    w.Tag(70, place3.Data());
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    const DisplayCommand& command = movie.Movie().timeline.frames[0].commands[0];
    EXPECT_EQ(*command.character, 5);
    ASSERT_EQ(command.clipActions.size(), 1u);
    // Only the handler's own event mask is kept, not the all-events mask.
    EXPECT_EQ(command.clipActions[0].events, 1u);
    EXPECT_EQ(command.clipActions[0].actions, (Bytes{0x07, 0x00}));
    // The blend mode, read after the filters, blends what the filters drew.
    EXPECT_EQ(movie.Describe(), "BeginLayer3 BeginFilters2 S5@0,0 EndLayer EndLayer");
}

TEST(LoaderTest, AFilteredClipsColourTransformWaitsForItsFilters) {
    ColorTransform half;
    half.aMult = 128;
    cBitWriter place3;
    place3.U8(0x02 | 0x08).U8(0x01).U16(1).U16(5);  // character, colour transform; filters
    place3.Append(test::ColorTransformRecord(half, true));
    place3.U8(1).U8(1).U32(0).U32(0).U8(0x08);  // a blur filter
    cSwfWriter w;
    w.Tag(32, test::RectangleShape(5, {0, 20, 0, 20}, {1, 2, 3, 255}));
    w.Tag(70, place3.Data());
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    // The layer is faded once the filters have drawn, not the shape before.
    EXPECT_EQ(movie.Describe(), "BeginFilters1a128 S5@0,0 EndLayer");
}

TEST(LoaderTest, TagsNotPlayedYetAreListedOnce) {
    cSwfWriter w;
    // Two tags of code 91 and one of code 60 yield two names, so a repeated tag is listed once.
    w.Tag(91, {1, 0}).Tag(91, {2, 0}).Tag(60, {0});
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    EXPECT_EQ(movie.Movie().unsupported, (std::vector<std::string>{"DefineFont4", "DefineVideoStream"}));
}

TEST(LoaderTest, ActionScript3MoviesAreRefused) {
    const char* message = "This movie needs ActionScript 3, which this player does not play.";
    // A flags byte of 0x08 asks for ActionScript 3, and code 82 is refused as well. With 0x01
    // alone the movie loads, giving an empty refusal.
    EXPECT_EQ(RefusalOf(cSwfWriter(9).Tag(69, {0x08, 0, 0, 0}).Finish()), message);
    EXPECT_EQ(RefusalOf(cSwfWriter(9).Tag(82, {0, 0, 0, 0}).Finish()), message);
    EXPECT_EQ(RefusalOf(cSwfWriter(9).Tag(69, {0x01, 0, 0, 0}).ShowFrame().Finish()), "");
}

TEST(LoaderTest, HostileMoviesAreRefusedWithAClearMessage) {
    struct Case {
        const char* name;
        Bytes movie;
        const char* message;
    } cases[] = {
        {"a tag longer than the file", [] {
             Bytes file = cSwfWriter().Tag(9, {1, 2, 3}).Finish();
             // The byte at size - 7 is the low byte of the tag's short header, and its length of
             // 63 passes the end of the file.
             file[file.size() - 7] = 0x3F;  // short length 63
             return file;
         }(), "damaged"},
        {"a place command cut short", cSwfWriter().Tag(26, {0x02, 1}).Finish(), "damaged"},
        {"a sprite inside itself", cSwfWriter().Tag(39, Sprite(3, 3), true).ShowFrame().Finish(),
         "contains itself"},
        {"two sprites inside each other",
         cSwfWriter().Tag(39, Sprite(3, 4), true).Tag(39, Sprite(4, 3), true).ShowFrame().Finish(),
         "contains itself"},
        {"sprites nested too deep", [] {
             cSwfWriter w;
             // A chain of kMaxNesting + 2 sprites, each placing the next; placing sprite 1 from
             // the root nests past the limit.
             for (uint16_t id = 1; id <= kMaxNesting + 2; ++id) w.Tag(39, Sprite(id, id + 1), true);
             w.Tag(26, test::PlaceObject2(Placement::New(1, 1)));
             return w.ShowFrame().Finish();
         }(), "nests sprites"},
        {"an export count beyond the tag", cSwfWriter().Tag(56, {0xFF, 0xFF, 1, 0}).Finish(), "damaged"},
        {"a morph shape's end edges past its tag", cSwfWriter().Tag(46, [] {
             cBitWriter b;
             // The end-edges offset of 1000 points far past the tag's body.
             b.U16(1).Append(test::RectRecord({})).Append(test::RectRecord({})).U32(1000);
             return b.Data();
         }()).Finish(), "damaged"},
    };
    for (const Case& c : cases) {
        std::string refusal = RefusalOf(c.movie);
        EXPECT_NE(refusal.find(c.message), std::string::npos) << c.name << ": \"" << refusal << "\"";
    }
}

TEST(LoaderTest, MoviesWithoutShowFrameHaveOneFrame) {
    cSwfWriter w;
    w.Tag(32, test::RectangleShape(1, {0, 20, 0, 20}, {1, 2, 3, 255}));
    w.Tag(26, test::PlaceObject2(Placement::New(1, 1)));
    test::cMovieFixture movie(w.Finish());
    // Placements without a ShowFrame still make up one frame.
    EXPECT_EQ(movie.Root().FrameCount(), 1);
}

}  // namespace
}  // namespace swf
