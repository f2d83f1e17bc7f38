// Clips of a registered class: Object.registerClass gives an exported
// sprite's clips the class's prototype and runs its constructor on them,
// after the frame's DoInitAction for a clip the timeline places, inside
// attachMovie (after the init object's properties) for one a script makes.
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

// Tag codes and action opcodes, named so each script below reads like the source line in the
// comment above its builder.
constexpr uint16_t kDoAction = 12;
constexpr uint16_t kExportAssets = 56;
constexpr uint16_t kDoInitAction = 59;
// Character id of the exported sprite; the DoInitAction payload in the first test names the sprite
// by this same id.
constexpr uint16_t kKid = 7;
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kAdd2 = 0x47;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kPop = 0x17;
constexpr uint8_t kStrictEquals = 0x66;
constexpr uint8_t kInitObject = 0x43;

// function Cls() { trace("ctor " + this._name + " " + this.v); }
cAssembler& DefineClass(cAssembler& code) {
    cAssembler body;
    // Each Add2 joins the two values on top of the stack, so this builds "ctor " + _name and then
    // adds " " and v on the next line.
    body.Push({"ctor "}).Get("this").Push({"_name"}).Op(kGetMember).Op(kAdd2);
    // When v is unset at construction time the last part prints as "undefined", as the placed-clip
    // test expects.
    body.Push({" "}).Op(kAdd2).Get("this").Push({"v"}).Op(kGetMember).Op(kAdd2).Trace();
    return code.Function("Cls", {}, body);
}

// Object.registerClass("Kid", <value of `variable`>)
cAssembler& Register(cAssembler& code, const std::string& variable) {
    // Arguments go in last first: the class value, then "Kid", then the count 2, then Object as
    // the receiver of the call.
    code.Get(variable).Push({"Kid", 2}).Get("Object");
    // The final Pop discards registerClass's result, which leaves the stack as it was before the
    // call.
    return code.Push({"registerClass"}).Op(kCallMethod).Op(kPop);
}

// trace(<clip>.__proto__ === <className>.prototype)
cAssembler& TraceHasPrototypeOf(cAssembler& code, const std::string& clip, const std::string& className) {
    code.Get(clip).Push({"__proto__"}).Op(kGetMember);
    // Strict equality of the clip's __proto__ with the class's prototype traces "true" or "false".
    return code.Get(className).Push({"prototype"}).Op(kGetMember).Op(kStrictEquals).Trace();
}

class ClipClassesTest : public ::testing::Test {
protected:
    // Every test gets sprite Kid, whose one frame traces "kid 1", exported as "Kid" so that
    // registerClass and attachMovie can find it by that name.
    ClipClassesTest() {
        cSwfWriter kid;
        kid.Tag(kDoAction, cAssembler().TraceValue("kid 1").Bytes()).ShowFrame();
        movie.Sprite(kKid, kid);
        test::cBitWriter exported;
        // Export table with one entry: the count 1, the character id, then the name.
        exported.U16(1).U16(kKid).CString("Kid");
        movie.Tag(kExportAssets, exported.Data());
    }
    // Finish closes the movie, so a test must add all its tags before calling Play; Advance(0)
    // runs only the first frame.
    std::vector<std::string> Play() {
        std::vector<std::string> heard;
        player.SetOnTrace([&](const std::string& line) { heard.push_back(line); });
        player.Load(movie.Finish(), ".");
        player.Advance(0);
        return heard;
    }

    cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
    cPlayer player;
};

TEST_F(ClipClassesTest, APlacedClipIsConstructedAfterTheInitActionThatRegisteredItsClass) {
    cAssembler init;
    Register(DefineClass(init), "Cls");
    // The DoInitAction body starts with the sprite id as two little-endian bytes, {7, 0}, followed
    // by the action bytes.
    test::Bytes initTag = {kKid, 0};
    test::Bytes initCode = init.Bytes();
    initTag.insert(initTag.end(), initCode.begin(), initCode.end());
    movie.Tag(kDoInitAction, initTag);
    movie.Tag(26, test::PlaceObject2(Placement::New(1, kKid).Named("kid")));
    cAssembler frame;
    movie.Tag(kDoAction, TraceHasPrototypeOf(frame, "kid", "Cls").Bytes()).ShowFrame();
    // The constructor runs before the frame script, and the placed clip's own frame runs after its
    // parent's.
    EXPECT_THAT(Play(), ElementsAre("ctor kid undefined", "true", "kid 1"));
}

TEST_F(ClipClassesTest, AttachMovieConstructsAtOnceWithTheInitObjectAndNullUnregisters) {
    cAssembler frame;
    Register(DefineClass(frame), "Cls");
    // {v: 5} is built from value, name and count 1; attachMovie then takes "Kid", "a", depth 1 and
    // that object, giving 4 arguments.
    frame.Push({"v", 5, 1}).Op(kInitObject).Push({1, "a", "Kid", 4}).Get("_root");
    frame.Push({"attachMovie"}).Op(kCallMethod).Op(kPop).TraceValue("after a");
    // Registering null for "Kid" means b gets MovieClip's prototype and no constructor trace.
    frame.Push({test::Null()}).Push({"Kid", 2}).Get("Object").Push({"registerClass"}).Op(kCallMethod).Op(kPop);
    frame.Push({2, "b", "Kid", 3}).Get("_root").Push({"attachMovie"}).Op(kCallMethod).Op(kPop);
    TraceHasPrototypeOf(frame, "a", "Cls");
    TraceHasPrototypeOf(frame, "b", "MovieClip");
    movie.Tag(kDoAction, frame.Bytes()).ShowFrame();
    // "ctor a 5" comes before "after a", which shows the constructor ran inside attachMovie with v
    // already copied in.
    EXPECT_THAT(Play(), ElementsAre("ctor a 5", "after a", "true", "true", "kid 1", "kid 1"));
}

}  // namespace
}  // namespace swf
