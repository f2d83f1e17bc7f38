// The yellow frame over what the keyboard focus is on: where it lies, what
// shows and hides it, and which clips a script may give the focus to.
#include "action_assembler.h"
#include "swf/player.h"
#include "swf/support/font_writer.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace swf {
namespace {

using test::cAssembler;
using test::cSwfWriter;
using test::Placement;

constexpr uint16_t kDoAction = 12, kPlaceObject2 = 26, kDefineShape3 = 32, kDefineEditText = 37;
constexpr uint16_t kSquare = 1, kSprite = 2, kField = 3;
constexpr int kTab = 9;
constexpr uint32_t kYellow = 0xFFFF00, kRed = 0xFF0000, kWhite = 0xFFFFFF;

cAssembler& SetMember(cAssembler& code, const std::string& object, const std::string& member, test::cOperand v) {
    return code.Get(object).Push({member, v}).Op(0x4F);
}

// Selection.setFocus(target), its answer traced.
cAssembler& SetFocus(cAssembler& code, const std::string& target) {
    return code.Get(target).Push({1}).Get("Selection").Push({"setFocus"}).Op(0x52).Trace();
}

// A white 100 x 100 pixel stage; "clip" holds a red 20 x 20 pixel square
// and stands at (10, 10), in the tab order.
class FocusHighlightTest : public ::testing::Test {
protected:
    FocusHighlightTest() {
        movie.Tag(9, {255, 255, 255});
        movie.Tag(kDefineShape3, test::RectangleShape(kSquare, {0, 400, 0, 400}, {255, 0, 0, 255}));
        cSwfWriter inside;
        inside.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kSquare))).ShowFrame();
        movie.Sprite(kSprite, inside);
        Matrix at;
        at.tx = at.ty = 200;
        movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kSprite).Named("clip").At(at)));
        SetMember(script, "clip", "tabEnabled", true);
        SetMember(script, "clip", "focusEnabled", true);
    }
    // Frame 2, which stops, runs `later` once the player is advanced.
    void Play(cAssembler later = {}) {
        movie.Tag(kDoAction, script.Bytes()).ShowFrame();
        movie.Tag(kDoAction, later.Op(0x07).Bytes()).ShowFrame();
        player.SetOnTrace([this](const std::string& line) { traced.push_back(line); });
        player.Load(movie.Finish(), ".");
        player.Advance(0);
    }
    void PressTab() {
        player.KeyDown(kTab, 9);
        player.KeyUp(kTab, 9);
    }
    // The colours at (10, 10), (12, 12) and (29, 29), the frame's corners
    // and last pixel inward, and (13, 13) and (30, 30), inside and outside.
    std::vector<uint32_t> Samples() {
        std::vector<uint8_t> pixels(100 * 100 * 4);
        player.Render({pixels.data(), 100, 100, 400});
        std::vector<uint32_t> seen;
        for (int at : {10, 12, 29, 13, 30}) {
            const uint8_t* p = &pixels[(size_t(at) * 100 + at) * 4];
            seen.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        }
        return seen;
    }

    cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
    cAssembler script;
    cPlayer player;
    std::vector<std::string> traced;
    const std::vector<uint32_t> framed{kYellow, kYellow, kYellow, kRed, kWhite};
    const std::vector<uint32_t> bare{kRed, kRed, kRed, kRed, kWhite};
};

TEST_F(FocusHighlightTest, TabFramesTheClipUntilTheMouseIsUsedAndAScriptFocusesAgain) {
    cAssembler refocus;
    SetFocus(refocus, "null");
    SetFocus(refocus, "clip");
    Play(refocus);
    EXPECT_EQ(Samples(), bare);
    PressTab();
    EXPECT_EQ(Samples(), framed);
    player.MouseMove(80, 80);
    EXPECT_EQ(Samples(), bare);

    player.MouseDown(80, 80, MouseButton::Left);  // takes the focus away
    player.MouseUp(80, 80, MouseButton::Left);
    player.Advance(100);
    EXPECT_EQ(traced, (std::vector<std::string>{"true", "true"}));
    EXPECT_EQ(Samples(), framed);
}

// Whether the frame shows is settled as the focus arrives.
TEST_F(FocusHighlightTest, FocusRectIsReadWhenTheFocusArrives) {
    SetMember(script, "clip", "_focusrect", false);
    cAssembler allow;
    SetMember(allow, "clip", "_focusrect", true);
    SetFocus(allow, "null");
    SetFocus(allow, "clip");
    SetMember(allow, "clip", "_focusrect", false);
    Play(allow);
    PressTab();
    EXPECT_EQ(Samples(), bare);
    player.Advance(100);
    EXPECT_EQ(Samples(), framed);
}

TEST_F(FocusHighlightTest, FocusedTextFieldsHaveNoFrame) {
    test::EditTextFields field;
    field.id = kField;
    field.bounds = {0, 400, 0, 400};
    movie.Tag(kDefineEditText, test::DefineEditTextBody(field), true);
    Matrix at;
    at.tx = at.ty = 200;
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(2, kField).Named("field").At(at)));
    SetFocus(script, "field");
    Play();
    EXPECT_EQ(traced, std::vector<std::string>{"true"});
    EXPECT_NE(Samples()[1], kYellow);
}

// Darkest red of column 12 inside an empty input field at (10, 10)-(50, 30),
// over the red clip.
uint8_t CaretColumn(cPlayer& player) {
    std::vector<uint8_t> pixels(100 * 100 * 4);
    player.Render({pixels.data(), 100, 100, 400});
    uint8_t darkest = 255;
    for (int y = 11; y < 30; ++y) darkest = std::min(darkest, pixels[(size_t(y) * 100 + 12) * 4 + 2]);  // BGRA
    return darkest;
}

// The caret shows in the focused field while it takes typing.
TEST_F(FocusHighlightTest, AFocusedInputFieldShowsItsCaretAndAReadOnlyOneNone) {
    test::EditTextFields field;
    field.id = kField;
    field.bounds = {0, 800, 0, 400};
    movie.Tag(kDefineEditText, test::DefineEditTextBody(field), true);
    Matrix at;
    at.tx = at.ty = 200;
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(2, kField).Named("field").At(at)));
    SetMember(script, "clip", "tabEnabled", false);
    cAssembler readOnly;
    SetMember(readOnly, "field", "type", "dynamic");
    SetFocus(readOnly, "field");
    Play(readOnly);
    EXPECT_EQ(CaretColumn(player), 255);
    PressTab();
    EXPECT_LT(CaretColumn(player), 128);
    player.Advance(100);
    EXPECT_EQ(traced, std::vector<std::string>{"true"});
    EXPECT_EQ(CaretColumn(player), 255);
}

// tabEnabled puts a clip in the tab order, but only focusEnabled (or acting
// as a button) lets a script give it the focus.
TEST(SetFocusTest, AClipTakesTheFocusFromAScriptOnlyWhenFocusEnabled) {
    const struct {
        const char* enabling;
        const char* answer;
    } cases[] = {{"tabEnabled", "false"}, {"focusEnabled", "true"}, {"onPress", "true"}, {"", "false"}};
    for (const auto& c : cases) {
        cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
        movie.Sprite(kSprite, cSwfWriter().ShowFrame());
        movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kSprite).Named("clip")));
        cAssembler script;
        if (*c.enabling) SetMember(script, "clip", c.enabling, true);
        SetFocus(script, "clip");
        movie.Tag(kDoAction, script.Bytes()).ShowFrame();
        std::vector<std::string> traced;
        cPlayer player;
        player.SetOnTrace([&](const std::string& line) { traced.push_back(line); });
        player.Load(movie.Finish(), ".");
        player.Advance(0);
        EXPECT_EQ(traced, std::vector<std::string>{c.answer}) << c.enabling;
    }
}

}  // namespace
}  // namespace swf
