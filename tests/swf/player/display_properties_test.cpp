// Display properties as scripts set and read them: the root has a placement
// of its own, each property reads the script's value its own way (a NaN,
// undefined or null leaves a number property as it was), positions and
// alpha wrap as whole twips and 1/256ths, rotation stays in a half turn
// either way, and a negative scale survives a rotation.
#include "action_assembler.h"
#include "swf/player.h"
#include "swf/support/swf_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace swf {
namespace {

using test::cAssembler;
using test::cOperand;
using test::cSwfWriter;
using test::Placement;
using ::testing::ElementsAre;

constexpr uint16_t kDoAction = 12;
constexpr uint16_t kBox = 1;  // 20 x 20 pixels of red at the origin
constexpr int kX = 0, kAlpha = 6, kVisible = 7, kRotation = 10, kName = 13, kHighQuality = 16, kSoundBufTime = 18,
              kQuality = 19;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// setProperty("_level0", property, value)
cAssembler& SetRootProperty(cAssembler& code, int property, cOperand value) {
    return code.Push({"_level0", property, value}).Op(0x23);
}

cAssembler& TraceRootProperty(cAssembler& code, int property) {
    return code.Push({"_level0", property}).Op(0x22).Trace();
}

// A 100 x 100 pixel movie showing the box, whose frame 1 runs `script`.
std::vector<uint8_t> BoxMovie(const cAssembler& script, uint8_t version = 6) {
    cSwfWriter movie{version, {0, 2000, 0, 2000}, 10};
    movie.Tag(9, {255, 255, 255});
    movie.Tag(32, test::RectangleShape(kBox, {0, 400, 0, 400}, {255, 0, 0, 255}));
    movie.Tag(26, test::PlaceObject2(Placement::New(1, kBox)));
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    return movie.Finish();
}

std::vector<std::string> PlayOnRoot(const cAssembler& script, uint8_t version = 6) {
    cPlayer player;
    std::vector<std::string> heard;
    player.SetOnTrace([&heard](const std::string& line) { heard.push_back(line); });
    player.Load(BoxMovie(script, version), ".");
    player.Advance(0);
    return heard;
}

TEST(DisplayPropertiesTest, TheRootReadsBackWhatScriptsSetAsEachPropertyKeepsIt) {
    struct Case {
        const char* what;
        int property;
        cOperand value;
        const char* expected;
    } cases[] = {
        {"a number", kX, 12.5, "12.5"},
        {"text that is no number leaves it", kX, "10x", "1"},
        {"undefined leaves it", kX, test::Undef(), "1"},
        {"null leaves it", kX, test::Null(), "1"},
        {"an infinity is the lowest int32 of twips", kX, kInfinity, "-107374182.4"},
        {"alpha in whole 1/256ths", kAlpha, 2, "1.953125"},
        {"alpha of an infinity wraps to nothing", kAlpha, kInfinity, "0"},
        {"hidden", kVisible, 0, "false"},
        {"rotation past a half turn", kRotation, 270, "-90"},
        {"rotation at minus a half turn", kRotation, -180, "-180"},
        {"the root's own name", kName, "abc", "abc"},
        {"high quality from 2 up is best", kHighQuality, 5, "2"},
        {"sound buffer in whole seconds", kSoundBufTime, 1.5, "1"},
    };
    for (const Case& c : cases) {
        cAssembler script;
        SetRootProperty(script, c.property, 1);
        SetRootProperty(script, c.property, c.value);
        TraceRootProperty(script, c.property);
        EXPECT_THAT(PlayOnRoot(script), ElementsAre(c.expected)) << c.what;
    }
}

TEST(DisplayPropertiesTest, QualityTakesOnlyItsOwnNamesInAnyCase) {
    cAssembler script;
    SetRootProperty(script, kQuality, "low");
    TraceRootProperty(script, kQuality);
    TraceRootProperty(script, kHighQuality);
    SetRootProperty(script, kQuality, "fast");
    TraceRootProperty(script, kQuality);
    EXPECT_THAT(PlayOnRoot(script), ElementsAre("LOW", "0", "LOW"));
}

// obj.valueOf and obj.toString trace their names and answer 30.
cAssembler& MakeObjectWithConversions(cAssembler& code) {
    code.Push({"obj", "valueOf"}).Function("", {}, cAssembler().TraceValue("valueOf").Push({30}).Op(0x3E));
    code.Push({"toString"}).Function("", {}, cAssembler().TraceValue("toString").Push({30}).Op(0x3E));
    return code.Push({2}).Op(0x43).Op(0x1D);
}

TEST(DisplayPropertiesTest, AnObjectIsAskedForItsValueOnceAsThePropertyTakesIt) {
    cAssembler script;
    MakeObjectWithConversions(script);
    script.Push({"_level0", kX}).Get("obj").Op(0x23);
    TraceRootProperty(script, kX);
    script.Get("_root").Push({"_y"}).Get("obj").Op(0x4F);
    script.Get("_root").Push({"_name"}).Get("obj").Op(0x4F);
    EXPECT_THAT(PlayOnRoot(script), ElementsAre("valueOf", "30", "valueOf", "toString"));
}

TEST(DisplayPropertiesTest, ANegativeScaleSurvivesARotation) {
    cAssembler script;
    script.Get("_root").Push({"_xscale", -50}).Op(0x4F);
    script.Get("_root").Push({"_rotation", 90}).Op(0x4F);
    for (const char* property : {"_xscale", "_yscale", "_rotation"}) script.Get(std::string("_root.") + property).Trace();
    EXPECT_THAT(PlayOnRoot(script), ElementsAre("-50", "100", "90"));
}

// Red of the pixel at (x, 10) of a 100 x 100 picture.
int RedAt(cPlayer& player, int x) {
    std::vector<uint8_t> pixels(100 * 100 * 4);
    player.Render({pixels.data(), 100, 100, 100 * 4});
    const uint8_t* p = &pixels[(10 * 100 + x) * 4];
    return p[2] - p[1];  // red less green: 255 on the box, 0 on white
}

TEST(DisplayPropertiesTest, TheRootsPlacementMovesAndHidesWhatItShows) {
    cAssembler moved;
    moved.Get("_root").Push({"_x", 50}).Op(0x4F);
    cPlayer player;
    player.Load(BoxMovie(moved), ".");
    player.Advance(0);
    EXPECT_EQ(RedAt(player, 10), 0);
    EXPECT_EQ(RedAt(player, 60), 255);

    cAssembler hidden;
    hidden.Get("_root").Push({"_visible", false}).Op(0x4F);
    cPlayer other;
    other.Load(BoxMovie(hidden), ".");
    other.Advance(0);
    EXPECT_EQ(RedAt(other, 10), 0);
}

// An empty clip's box: 0x7FFFFFF twips on every side, read as 6710886.35
// until a version 8 movie has asked for a box, and 6710886.4 from then on.
TEST(DisplayPropertiesTest, AnEmptyClipsBoxDependsOnTheVersionThatAsked) {
    cAssembler script;
    script.Push({"e", 9, "e", 2, "_root"}).Op(0x1C).Push({"createEmptyMovieClip"}).Op(0x52).Op(0x1D);
    script.Push({0, "e"}).Op(0x1C).Push({"getBounds"}).Op(0x52).Push({"xMin"}).Op(0x4E).Trace();
    script.Push({0, "e"}).Op(0x1C).Push({"getBounds"}).Op(0x52).Push({"xMin"}).Op(0x4E).Trace();
    EXPECT_THAT(PlayOnRoot(script, 7), ElementsAre("6710886.35", "6710886.35"));
    EXPECT_THAT(PlayOnRoot(script, 8), ElementsAre("6710886.4", "6710886.4"));
}

// Once a script has placed a clip itself, the timeline's later moves leave
// its matrix and colour alone; hiding it or naming it does not count.
TEST(DisplayPropertiesTest, AClipAScriptPlacedNoLongerFollowsTheTimelinesMoves) {
    const struct {
        const char* what;
        std::function<void(cAssembler&)> frame1;
        const char* xThen;
        const char* alphaThen;
    } cases[] = {
        {"nothing", [](cAssembler&) {}, "100", "50"},
        {"_x", [](cAssembler& a) { a.Get("mc").Push({"_x", 5}).Op(0x4F); }, "5", "100"},
        {"_alpha", [](cAssembler& a) { a.Get("mc").Push({"_alpha", 25}).Op(0x4F); }, "0", "25"},
        {"_visible", [](cAssembler& a) { a.Get("mc").Push({"_visible", 0}).Op(0x4F); }, "100", "50"},
        {"Color.setRGB",
         [](cAssembler& a) { a.Push({0xFF, 1}).Get("mc").Push({1, "Color"}).Op(0x40).Push({"setRGB"}).Op(0x52).Op(0x17); },
         "0", "100"},
    };
    for (const auto& c : cases) {
        cSwfWriter sprite;
        sprite.ShowFrame();
        cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
        movie.Sprite(2, sprite);
        movie.Tag(26, test::PlaceObject2(Placement::New(1, 2).Named("mc")));
        cAssembler frame1;
        c.frame1(frame1);
        movie.Tag(kDoAction, frame1.Bytes()).ShowFrame();
        ColorTransform half;
        half.aMult = 128;
        movie.Tag(26, test::PlaceObject2(Placement::Move(1).At({1, 0, 0, 1, 2000, 0}).Color(half)));
        cAssembler frame2;
        frame2.Get("mc._x").Trace().Get("mc._alpha").Trace().Op(0x07);
        movie.Tag(kDoAction, frame2.Bytes()).ShowFrame();

        cPlayer player;
        std::vector<std::string> heard;
        player.SetOnTrace([&heard](const std::string& line) { heard.push_back(line); });
        player.Load(movie.Finish(), ".");
        player.Advance(0);
        player.Advance(100);
        EXPECT_THAT(heard, ElementsAre(c.xThen, c.alphaThen)) << c.what;
    }
}

}  // namespace
}  // namespace swf
