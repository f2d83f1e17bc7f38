// tellTarget (SetTarget, SetTarget2): variables follow the target, an
// unknown target leaves them on the movie's root, and a value that is not a
// clip names its target by its text.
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
// their first frame; "a"'s second frame runs the test's script.
std::vector<std::string> RunInA(const cAssembler& script) {
    cSwfWriter b;
    b.Tag(kDoAction, cAssembler().Set("n", "b").Bytes()).ShowFrame();
    cSwfWriter a;
    a.Tag(26, test::PlaceObject2(Placement::New(1, kSprite + 1).Named("b")));
    a.Tag(kDoAction, cAssembler().Set("n", "a").Bytes()).ShowFrame();
    a.Tag(kDoAction, cAssembler(script).Op(0x07).Bytes()).ShowFrame();
    cSwfWriter movie{6, {0, 2000, 0, 2000}, 10};
    movie.Sprite(kSprite + 1, b).Sprite(kSprite, a);
    movie.Tag(26, test::PlaceObject2(Placement::New(1, kSprite).Named("a")));
    movie.Tag(kDoAction, cAssembler().Set("n", "root").Bytes()).ShowFrame();
    cPlayer player;
    std::vector<std::string> heard;
    player.SetOnTrace([&heard](const std::string& line) { heard.push_back(line); });
    player.Load(movie.Finish(), ".");
    player.Advance(0);
    player.Advance(100);
    return heard;
}

TEST(TellTargetTest, VariablesFollowTheTargetAndAnUnknownOneLeavesTheRoot) {
    cAssembler script;
    script.Get("n").Trace();
    SetTarget(script, "b").Get("n").Trace();
    SetTarget(script, "nowhere").Get("n").Trace();
    SetTarget(script, "").Get("n").Trace();
    EXPECT_THAT(RunInA(script), ElementsAre("a", "b", "root", "a"));
}

TEST(TellTargetTest, SetTarget2TakesClipsTextsAndAnythingElseByItsText) {
    cAssembler script;
    script.Get("b").Op(0x20).Get("n").Trace();           // the clip itself
    script.Push({""}).Op(0x20).Get("n").Trace();         // "": the script's own clip
    script.Push({"b"}).Op(0x20).Push({test::Undef()}).Op(0x20).Get("n").Trace();  // undefined is "" in version 6
    script.Push({"o", 0}).Op(0x43).Op(0x3C);  // o = {} ...
    script.Get("o").Push({"toString"}).Function("", {}, cAssembler().Push({"../"}).Op(0x3E)).Op(0x4F);
    script.Get("o").Op(0x20).Get("n").Trace();           // ... whose text is "../"
    EXPECT_THAT(RunInA(script), ElementsAre("b", "a", "a", "root"));
}

}  // namespace
}  // namespace swf
