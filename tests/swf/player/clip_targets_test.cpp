// Which clip a script acts on: tellTarget (SetTarget, SetTarget2) moves
// variables to the target, an unknown or removed target leaves them on the
// movie's root, a value that is not a clip names its target by its text;
// old functions act on the clip they are called on; "path:frame" frames.
#include "action_assembler.h"
#include "swf/player.h"
#include "swf/support/swf_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace swf {
namespace {

using test::cAssembler;
using test::cSwfWriter;
using test::Placement;
using ::testing::ElementsAre;

constexpr uint16_t kDoAction = 12;
constexpr uint16_t kSprite = 7;

cAssembler& SetTarget(cAssembler& code, const std::string& path) {
    std::vector<uint8_t> payload(path.begin(), path.end());
    payload.push_back(0);
    return code.Raw(0x8B, payload);
}

// The root and the sprites "a" and "a.b" each set `n` to their own name in
// their first frame; "a"'s second frame runs the test's script. The root
// stops in the first of its two frames.
std::vector<std::string> RunInA(const cAssembler& script, uint8_t version = 6) {
    cSwfWriter b;
    b.Tag(kDoAction, cAssembler().Set("n", "b").Bytes()).ShowFrame();
    cSwfWriter a;
    a.Tag(26, test::PlaceObject2(Placement::New(1, kSprite + 1).Named("b")));
    a.Tag(kDoAction, cAssembler().Set("n", "a").Bytes()).ShowFrame();
    a.Tag(kDoAction, cAssembler(script).Op(0x07).Bytes()).ShowFrame();
    cSwfWriter movie{version, {0, 2000, 0, 2000}, 10};
    movie.Sprite(kSprite + 1, b).Sprite(kSprite, a);
    movie.Tag(26, test::PlaceObject2(Placement::New(1, kSprite).Named("a")));
    movie.Tag(kDoAction, cAssembler().Set("n", "root").Op(0x07).Bytes()).ShowFrame().ShowFrame();
    cPlayer player;
    std::vector<std::string> heard;
    player.SetOnTrace([&heard](const std::string& line) { heard.push_back(line); });
    player.Load(movie.Finish(), ".");
    player.Advance(0);
    player.Advance(100);
    return heard;
}

TEST(ClipTargetsTest, VariablesFollowTheTargetAndAnUnknownOneLeavesTheRoot) {
    cAssembler script;
    script.Get("n").Trace();
    SetTarget(script, "b").Get("n").Trace();
    SetTarget(script, "nowhere").Get("n").Trace();
    SetTarget(script, "").Get("n").Trace();
    EXPECT_THAT(RunInA(script), ElementsAre("a", "b", "root", "a"));
}

// The root stops in its first frame; the unknown target moves it on.
TEST(ClipTargetsTest, FrameActionsOfAnUnknownTargetMoveTheRoot) {
    cAssembler script;
    SetTarget(script, "nowhere").Push({2}).Raw(0x9F, {0});  // gotoAndStop(2)
    SetTarget(script, "").Push({"/", 4}).Op(0x22).Trace();
    EXPECT_THAT(RunInA(script), ElementsAre("2"));
}

// call() runs a frame's scripts on the target, the root's for an unknown
// one; its frame number wraps as a 32-bit integer.
TEST(ClipTargetsTest, CallRunsTheRootsFrameForAnUnknownTargetAndWrapsItsNumber) {
    cAssembler script;
    script.Set("/:n", "changed");
    SetTarget(script, "nowhere").Push({1}).Raw(0x9E, {});
    SetTarget(script, "").Get("/:n").Trace();
    script.Set("n", "changed").Push({4294967297.0}).Raw(0x9E, {}).Get("n").Trace();
    EXPECT_THAT(RunInA(script), ElementsAre("root", "a"));
}

// ref = createEmptyMovieClip("c", depth) on a, then c is removed: ref
// reaches the next clip of that path, and nothing while there is none.
TEST(ClipTargetsTest, AReferenceToARemovedClipReachesTheClipNowAtItsPath) {
    auto create = [](cAssembler& code, int depth) {
        code.Push({depth, "c", 2, "this"}).Op(0x1C).Push({"createEmptyMovieClip"}).Op(0x52);
    };
    cAssembler script;
    create(script, 1);
    script.Push({"ref"}).Op(0x4D).Op(0x1D);
    script.Push({0, "c"}).Op(0x1C).Push({"removeMovieClip"}).Op(0x52).Op(0x17);
    script.Get("ref").Push({"_x"}).Op(0x4E).Trace();
    create(script, 2);
    script.Op(0x17);
    script.Get("ref").Push({"_x", 30}).Op(0x4F);
    script.Get("c").Push({"_x"}).Op(0x4E).Trace();
    script.Get("ref").Trace();
    EXPECT_THAT(RunInA(script), ElementsAre("undefined", "30", "_level0.a.c"));
}

TEST(ClipTargetsTest, SetTarget2TakesClipsTextsAndAnythingElseByItsText) {
    cAssembler script;
    script.Get("b").Op(0x20).Get("n").Trace();           // the clip itself
    script.Push({""}).Op(0x20).Get("n").Trace();         // "": the script's own clip
    script.Push({"b"}).Op(0x20).Push({test::Undef()}).Op(0x20).Get("n").Trace();  // undefined is "" in version 6
    script.Push({"o", 0}).Op(0x43).Op(0x3C);  // o = {} ...
    script.Get("o").Push({"toString"}).Function("", {}, cAssembler().Push({"../"}).Op(0x3E)).Op(0x4F);
    script.Get("o").Op(0x20).Get("n").Trace();           // ... whose text is "../"
    EXPECT_THAT(RunInA(script), ElementsAre("b", "a", "a", "root"));
}

TEST(ClipTargetsTest, ANestedTellTargetFindsItsTargetFromTheScriptsOwnClip) {
    cAssembler script;
    SetTarget(script, "b");
    SetTarget(script, "b").Get("n").Trace();  // b from a, not b inside b
    EXPECT_THAT(RunInA(script), ElementsAre("b"));
}

// Two clips share a name: a clip given to SetTarget2 is found by its path,
// which leads to the first of them.
TEST(ClipTargetsTest, SetTarget2TakesAClipByItsPath) {
    cAssembler script;
    script.Push({1, "twin", 2}).Get("this").Push({"createEmptyMovieClip"}).Op(0x52);
    script.Push({"n", "first"}).Op(0x4F);
    script.Push({2, "twin", 2}).Get("this").Push({"createEmptyMovieClip"}).Op(0x52).StoreRegister(1);
    script.Push({"n", "second"}).Op(0x4F);
    script.Push({test::Reg(1)}).Op(0x20).Get("n").Trace();
    EXPECT_THAT(RunInA(script), ElementsAre("first"));
}

// A variable read in a function still running on a clip that is gone finds
// the root's.
TEST(ClipTargetsTest, AFunctionOnARemovedClipReadsTheRootsVariables) {
    cAssembler body;
    body.Push({"/a"}).Op(0x25).Get("n").Trace();  // RemoveSprite, then read
    cAssembler script;
    script.Push({100, 1, "this"}).Op(0x1C).Push({"swapDepths"}).Op(0x52).Op(0x17);
    script.Function("f", {}, body).Push({0, "f"}).Op(0x3D).Op(0x17);
    EXPECT_THAT(RunInA(script), ElementsAre("root"));
}

// A plain name given to GetProperty may be the clip's variable holding a
// clip, but not _global's; a property number that is NaN names nothing.
TEST(ClipTargetsTest, GetPropertyTakesTheTimelinesVariablesButNotGlobals) {
    cAssembler script;
    script.Push({"held"}).Get("b").Op(0x1D);
    script.Get("_global").Push({"shared"}).Get("b").Op(0x4F);
    script.Push({"held", 13}).Op(0x22).Trace();  // _name
    script.Push({"shared", 13}).Op(0x22).Trace();
    script.Push({"b", "abc"}).Op(0x22).Trace();
    EXPECT_THAT(RunInA(script), ElementsAre("b", "undefined", "undefined"));
}

TEST(ClipTargetsTest, ARemovedTargetLeavesTheRoot) {
    cAssembler script;
    script.Push({100, 1, "this"}).Op(0x1C).Push({"swapDepths"}).Op(0x52).Op(0x17);  // to where scripts may remove
    script.Push({"/a"}).Op(0x25);                                                     // RemoveSprite: no call
    SetTarget(script, "").Get("n").Trace();
    EXPECT_THAT(RunInA(script), ElementsAre("root"));
}

// b.g = function () { trace(getProperty("", _target)) }; b.g()
TEST(ClipTargetsTest, BeforeVersion6AFunctionActsOnTheClipItIsCalledOn) {
    cAssembler body;
    body.Push({"", 11}).Op(0x22).Trace();
    cAssembler script;
    script.Get("b").Push({"g"}).Function("", {}, body).Op(0x4F);
    script.Push({0, "b"}).Op(0x1C).Push({"g"}).Op(0x52).Op(0x17);
    EXPECT_THAT(RunInA(script, 5), ElementsAre("/a/b"));
    EXPECT_THAT(RunInA(script, 6), ElementsAre("/a"));
}

TEST(ClipTargetsTest, GotoWithAPathGoesToThatClipsFrame) {
    cAssembler script;
    script.Push({"/:2", 1, "b"}).Op(0x1C).Push({"gotoAndStop"}).Op(0x52).Op(0x17);
    script.Push({"", 4}).Op(0x22).Trace();          // a's own frame stays
    script.Push({"/", 4}).Op(0x22).Trace();         // the root's moved
    EXPECT_THAT(RunInA(script), ElementsAre("2", "2"));
}

}  // namespace
}  // namespace swf
