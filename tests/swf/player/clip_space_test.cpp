// Where clips are, as scripts ask: depths among siblings, boxes and points
// between coordinate spaces, hit tests against boxes and drawn shapes, the
// path members every clip answers, and scripts whose own clip is removed
// while they run.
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
using test::Placement;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr uint16_t kDoAction = 12;
constexpr uint16_t kExportAssets = 56;
constexpr uint16_t kBox = 1;      // a 20 x 10 pixel rectangle at the origin
constexpr uint16_t kKid = 7;      // the box, and the box again 40 pixels right
constexpr uint16_t kScript = 8;   // an exported sprite with one frame script
constexpr double kFrameMs = 100;  // the writer's movies play at 10 fps

// object.method(args...): the arguments are pushed last first, as compilers do.
cAssembler& CallMethod(cAssembler& code, const std::string& object, const std::string& method,
                       std::vector<cOperand> args = {}) {
    std::vector<cOperand> pushed(args.rbegin(), args.rend());
    pushed.emplace_back(int(args.size()));
    pushed.emplace_back(object);
    return code.Push(pushed).Op(0x1C).Push({method}).Op(0x52);
}

test::Bytes Export(uint16_t id, const std::string& name) {
    test::cBitWriter body;
    body.U16(1).U16(id).CString(name);
    return body.Data();
}

// A movie whose root shows the box at depth 1 and "kid" at depth 3, moved
// 10 pixels right and scaled twice; its frame 1 runs the test's script.
class ClipSpaceTest : public ::testing::Test {
protected:
    ClipSpaceTest() {
        movie.Tag(32, test::RectangleShape(kBox, {0, 400, 0, 200}, {255, 0, 0, 255}));
        cSwfWriter kid;
        kid.Tag(26, test::PlaceObject2(Placement::New(1, kBox)));
        kid.Tag(26, test::PlaceObject2(Placement::New(2, kBox).At({1, 0, 0, 1, 800, 0}))).ShowFrame();
        movie.Sprite(kKid, kid);
        movie.Tag(26, test::PlaceObject2(Placement::New(1, kBox)));
        movie.Tag(26, test::PlaceObject2(Placement::New(3, kKid).Named("kid").At({2, 0, 0, 2, 200, 0})));
    }

    std::vector<std::string> Run(const cAssembler& script) {
        movie.Tag(kDoAction, script.Bytes()).ShowFrame();
        player.SetOnTrace([this](const std::string& line) { heard.push_back(line); });
        player.Load(movie.Finish(), ".");
        player.Advance(0);
        player.Advance(kFrameMs);
        return heard;
    }

    cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
    cPlayer player;
    std::vector<std::string> heard;
};

TEST_F(ClipSpaceTest, DepthsCountFromTheScriptsZeroAndSwapMovesTheClip) {
    cAssembler script;
    CallMethod(script, "kid", "getDepth").Trace();
    CallMethod(script, "_root", "getNextHighestDepth").Trace();
    CallMethod(script, "_root", "getInstanceAtDepth", {-16381}).Op(0x45).Trace();  // kid
    CallMethod(script, "_root", "getInstanceAtDepth", {-16383}).Op(0x45).Trace();  // a shape: the root
    CallMethod(script, "_root", "getInstanceAtDepth", {-16382}).Op(0x44).Trace();  // nothing
    CallMethod(script, "kid", "swapDepths", {5}).Op(0x17);
    CallMethod(script, "kid", "getDepth").Trace();
    CallMethod(script, "_root", "getInstanceAtDepth", {5}).Op(0x45).Trace();
    CallMethod(script, "_root", "getNextHighestDepth").Trace();
    CallMethod(script, "kid", "swapDepths", {-16383}).Op(0x17);  // trades with the shape
    CallMethod(script, "kid", "getDepth").Trace();
    CallMethod(script, "_root", "getInstanceAtDepth", {5}).Op(0x45).Trace();  // the shape went there
    EXPECT_THAT(Run(script), ElementsAre("-16381", "0", "_level0.kid", "_level0", "undefined", "5", "_level0.kid",
                                         "6", "-16383", "_level0"));
}

// A clip showing nothing is squashed flat both ways by a size; a flat clip
// takes its size from its own space again.
TEST_F(ClipSpaceTest, SizingAnEmptyClipSquashesItAndAFlatClipIsSizedFromItsOwnSpace) {
    cAssembler script;
    CallMethod(script.Push({"empty"}), "_root", "createEmptyMovieClip", {"e", 9}).Op(0x1D);
    script.Set("empty._width", 20).Get("empty._xscale").Trace().Get("empty._yscale").Trace();
    script.Set("kid._xscale", 0).Set("kid._width", 30).Get("kid._xscale").Trace().Get("kid._yscale").Trace();
    EXPECT_THAT(Run(script), ElementsAre("0", "0", "50", "200"));
}

TEST_F(ClipSpaceTest, GetInstanceAtDepthAnswersATextFieldWithItself) {
    cAssembler script;
    CallMethod(script, "_root", "createTextField", {"field", 7, 0, 0, 50, 20}).Op(0x17);
    CallMethod(script, "_root", "getInstanceAtDepth", {7}).Push({"_name"}).Op(0x4E).Trace();
    EXPECT_THAT(Run(script), ElementsAre("field"));
}

// A shape's instance name leads to the clip the shape sits in.
TEST_F(ClipSpaceTest, ANamedShapeStandsForItsClip) {
    movie.Tag(26, test::PlaceObject2(Placement::New(2, kBox).Named("plain")));
    cAssembler script;
    script.Get("plain").Op(0x45).Trace();
    script.Get("_root.plain._x").Trace();
    EXPECT_THAT(Run(script), ElementsAre("_level0", "0"));
}

TEST_F(ClipSpaceTest, BoundsAndPointsMoveBetweenTheClipsSpaceAndTheStage) {
    cAssembler script;
    auto traceBox = [&script](const std::string& box) {
        for (const char* side : {".xMin", ".xMax", ".yMin", ".yMax"}) script.Get(box + side).Trace();
    };
    CallMethod(script.Push({"own"}), "kid", "getBounds").Op(0x1D);
    traceBox("own");
    script.Push({"root"}).Get("_root");
    script.Push({1, "kid"}).Op(0x1C).Push({"getBounds"}).Op(0x52).Op(0x1D);
    traceBox("root");
    CallMethod(script.Push({"empty"}), "_root", "createEmptyMovieClip", {"e", 9}).Op(0x1D);
    CallMethod(script.Push({"none"}), "empty", "getBounds").Op(0x1D);
    script.Get("none.xMin").Trace();
    script.Push({"p", "x", 5, "y", 5, 2}).Op(0x43).Op(0x1D);
    script.Get("p").Push({1, "kid"}).Op(0x1C).Push({"localToGlobal"}).Op(0x52).Op(0x17);
    script.Get("p.x").Trace().Get("p.y").Trace();
    script.Get("p").Push({1, "kid"}).Op(0x1C).Push({"globalToLocal"}).Op(0x52).Op(0x17);
    script.Get("p.x").Trace().Get("p.y").Trace();
    EXPECT_THAT(Run(script), ElementsAre("0", "60", "0", "10",     // own space: both boxes
                                         "10", "130", "0", "20",   // the root's: moved and scaled
                                         "6710886.4",              // a clip that shows nothing (version 8)
                                         "20", "10", "5", "5"));
}

// kid covers x 10..130 on the stage, but draws only 10..50 and 90..130.
TEST_F(ClipSpaceTest, HitTestTakesTheBoxOrWithTheShapeFlagWhatIsDrawn) {
    struct Case {
        double x, y;
        bool shapeFlag;
        const char* expected;
    };
    const Case cases[] = {
        {30, 10, false, "true"},  {30, 10, true, "true"},    // on the first box
        {70, 10, false, "true"},  {70, 10, true, "false"},   // in the gap between the boxes
        {100, 15, true, "true"},                             // on the second box
        {5, 10, false, "false"},  {70, 25, false, "false"},  // outside everything
    };
    cAssembler script;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        CallMethod(script, "kid", "hitTest", {c.x, c.y, c.shapeFlag}).Trace();
        expected.emplace_back(c.expected);
    }
    script.Get("_root").Push({1, "kid"}).Op(0x1C).Push({"hitTest"}).Op(0x52).Trace();  // boxes meet
    expected.emplace_back("true");
    EXPECT_THAT(Run(script), ElementsAreArray(expected));
}

TEST_F(ClipSpaceTest, EveryClipAnswersItsParentRootGlobalAndLevels) {
    cAssembler script;
    script.Get("kid._parent").Op(0x45).Trace();
    script.Get("kid").Push({"_ROOT"}).Op(0x4E).Op(0x45).Trace();  // any case
    script.Get("kid._global").Get("_global").Op(0x66).Trace();
    script.Get("kid._level0").Op(0x45).Trace();
    script.Get("_root._parent").Op(0x44).Trace();
    script.Get("kid._level7").Op(0x44).Trace();
    EXPECT_THAT(Run(script), ElementsAre("_level0", "_level0", "true", "_level0", "undefined", "undefined"));
}

// Once a call has removed the script's own clip, the script ends after that
// call; a call on nothing at all does not count, and unload actions, which
// run on a clip already gone, run to their end.
TEST_F(ClipSpaceTest, AScriptEndsAtTheFirstCallAfterItsClipIsRemoved) {
    cAssembler inKid;
    inKid.TraceValue("start").Push({"this"}).Op(0x1C).Op(0x25);  // removeMovieClip(this), no call
    inKid.TraceValue("still running");
    CallMethod(inKid, "nothing", "method").Op(0x17).TraceValue("after a call on nothing");
    inKid.Push({0, "missing"}).Op(0x3D).Op(0x17).TraceValue("BAD");
    cSwfWriter scripted;
    scripted.Tag(kDoAction, inKid.Bytes()).ShowFrame();
    movie.Sprite(kScript, scripted).Tag(kExportAssets, Export(kScript, "Scripted"));
    cAssembler script;
    CallMethod(script, "_root", "attachMovie", {"Scripted", "s", 1}).Op(0x17);
    script.TraceValue("root goes on");
    EXPECT_THAT(Run(script), ElementsAre("root goes on", "start", "still running", "after a call on nothing"));
}

}  // namespace
}  // namespace swf
