// Stage as scripts see it: the movie's size, or the view's under noScale
// with onResize when that changes what they see; scaleMode and align read
// back in their own spelling; displayState tells its listeners.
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
using ::testing::ElementsAre;

constexpr uint16_t kDoAction = 12;

cAssembler& SetStage(cAssembler& code, const std::string& property, cOperand value) {
    return code.Get("Stage").Push({property, value}).Op(0x4F);
}

cAssembler& TraceStage(cAssembler& code, const std::string& property) {
    return code.Get("Stage").Push({property}).Op(0x4E).Trace();
}

// A listener on Stage that traces "resized WxH" and "full screen: B".
cAssembler& Listen(cAssembler& code) {
    cAssembler resized;
    resized.Push({"resized "}).Get("Stage").Push({"width"}).Op(0x4E).Op(0x47).Push({"x"}).Op(0x47);
    resized.Get("Stage").Push({"height"}).Op(0x4E).Op(0x47).Trace();
    cAssembler fullScreen;
    fullScreen.Push({"full screen: "}).Get("on").Op(0x47).Trace();
    code.Push({"listener", "onResize"}).Function("", {}, resized);
    code.Push({"onFullScreen"}).Function("", {"on"}, fullScreen).Push({2}).Op(0x43).Op(0x1D);
    return code.Get("listener").Push({1, "Stage"}).Op(0x1C).Push({"addListener"}).Op(0x52).Op(0x17);
}

// A 200 x 100 pixel movie drawn into a 300 x 300 view; frame 1 runs
// `script`, then the view grows to 400 x 300.
std::vector<std::string> PlayInView(const cAssembler& script) {
    cSwfWriter movie{8, {0, 4000, 0, 2000}, 10};
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    cPlayer player;
    std::vector<std::string> heard;
    player.SetOnTrace([&heard](const std::string& line) { heard.push_back(line); });
    player.Load(movie.Finish(), ".");
    std::vector<uint8_t> pixels(400 * 300 * 4);
    player.Render({pixels.data(), 300, 300, 300 * 4});
    heard.push_back("view grows");
    player.Render({pixels.data(), 400, 300, 400 * 4});
    return heard;
}

TEST(StageClassTest, TheSizeIsTheMoviesUnlessNotScaledThenTheViewsAndListenersHearItChange) {
    cAssembler script;
    Listen(script);
    TraceStage(script, "width");
    TraceStage(script, "height");
    SetStage(script, "scaleMode", "NOSCALE");
    TraceStage(script, "scaleMode");
    EXPECT_THAT(PlayInView(script), ElementsAre("200", "100", "resized 300x300", "noScale", "view grows", "resized 400x300"));
}

TEST(StageClassTest, ScaleModeAndAlignReadBackInTheirOwnSpelling) {
    struct Case {
        const char* property;
        cOperand value;
        const char* expected;
    } cases[] = {
        {"scaleMode", "exactfit", "exactFit"},
        {"scaleMode", "stretch", "showAll"},  // unknown
        {"scaleMode", true, "showAll"},
        {"align", "br", "RB"},
        {"align", "xTblLq", "LTB"},  // its letters, in their order
        {"align", "none", ""},
        {"align", true, "TR"},  // "true"
    };
    for (const Case& c : cases) {
        cAssembler script;
        SetStage(script, c.property, c.value);
        TraceStage(script, c.property);
        EXPECT_THAT(PlayInView(script), ElementsAre(c.expected, "view grows")) << c.property;
    }
}

TEST(StageClassTest, DisplayStateTellsListenersOfEachChangeOnly) {
    cAssembler script;
    Listen(script);
    TraceStage(script, "displayState");
    for (const char* state : {"wide", "FULLSCREEN", "fullScreen", "Normal"}) {
        SetStage(script, "displayState", state);
        TraceStage(script, "displayState");
    }
    EXPECT_THAT(PlayInView(script), ElementsAre("normal", "normal", "full screen: true", "fullScreen", "fullScreen",
                                         "full screen: false", "normal", "view grows"));
}

}  // namespace
}  // namespace swf
