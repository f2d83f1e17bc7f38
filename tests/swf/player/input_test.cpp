// Input through the player's face: buttons under the pointer (their
// actions, handlers and looks), mouse and key events of clips and of the
// Mouse and Key listeners, the pointer in a clip's space, and dragging.
#include "action_assembler.h"
#include "swf/player.h"
#include "swf/support/font_writer.h"
#include "swf/support/swf_writer.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace swf {
namespace {

using test::cAssembler;
using test::cSwfWriter;
using test::Placement;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr uint16_t kDoAction = 12;
constexpr uint16_t kDefineButton2 = 34;
constexpr uint16_t kPlaceObject2 = 26;
constexpr uint16_t kDefineShape3 = 32;
constexpr uint16_t kUp = 1, kOver = 2, kDown = 3, kButton = 4, kSquare = 5, kPad = 6;

// target[name] = function () { body }
cAssembler& SetHandler(cAssembler& code, const std::string& target, const std::string& name, const cAssembler& body) {
    return code.Get(target).Push({name}).Function("", {}, body).Op(0x4F);
}

cAssembler Traces(const std::string& line) { return cAssembler().TraceValue(line); }

// One record of DefineButton2: the states it shows in, a shape at depth 1.
void ButtonRecord(test::cBitWriter& out, uint8_t states, uint16_t shape) {
    out.U8(states).U16(shape).U16(1).Append(test::MatrixRecord(Matrix())).Append(test::ColorTransformRecord({}, true));
}

// A button over (0, 0)-(50, 50) pixels: red up, green over, blue down, and
// an action tracing the name of each move of the pointer.
test::Bytes TracingButton() {
    test::cBitWriter body;
    body.U16(kButton).U8(0);
    test::cBitWriter records;
    ButtonRecord(records, 0x01 | 0x08, kUp);
    ButtonRecord(records, 0x02, kOver);
    ButtonRecord(records, 0x04, kDown);
    records.U8(0);
    body.U16(uint16_t(2 + records.Data().size())).Append(records.Data());
    const std::pair<uint16_t, const char*> moves[] = {
        {0x01, "rollOver"}, {0x02, "rollOut"},  {0x04, "press"},          {0x08, "release"},
        {0x10, "dragOut"},  {0x20, "dragOver"}, {0x40, "releaseOutside"},
    };
    for (size_t i = 0; i < std::size(moves); ++i) {
        test::Bytes actions = Traces(moves[i].second).Bytes();
        actions.push_back(0);
        bool last = i + 1 == std::size(moves);
        body.U16(last ? 0 : uint16_t(4 + actions.size())).U16(moves[i].first).Append(actions);
    }
    return body.Data();
}

// A 100 x 100 pixel stage at 10 frames a second; traces go to `heard`.
class InputTest : public ::testing::Test {
protected:
    void Load() {
        player.SetOnTrace([this](const std::string& line) { heard.push_back(line); });
        player.Load(movie.Finish(), ".");
        player.Advance(0);
    }
    // The colour at (x, y) of a 100 x 100 picture, as 0xRRGGBB.
    uint32_t Pixel(int x, int y) {
        std::vector<uint8_t> pixels(100 * 100 * 4);
        player.Render({pixels.data(), 100, 100, 400});
        const uint8_t* p = &pixels[(size_t(y) * 100 + x) * 4];
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }

    cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
    cPlayer player;
    std::vector<std::string> heard;
};

class ButtonTest : public InputTest {
protected:
    void SetUp() override {
        movie.Tag(kDefineShape3, test::RectangleShape(kUp, {0, 1000, 0, 1000}, {255, 0, 0, 255}));
        movie.Tag(kDefineShape3, test::RectangleShape(kOver, {0, 1000, 0, 1000}, {0, 255, 0, 255}));
        movie.Tag(kDefineShape3, test::RectangleShape(kDown, {0, 1000, 0, 1000}, {0, 0, 255, 255}));
        movie.Tag(kDefineButton2, TracingButton());
        movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kButton).Named("b")));
    }
};

// 'i' moves the pointer in, 'o' out, 'd' presses, 'u' releases; `x` is
// where the pointer is.
void Move(cPlayer& player, char move, double& x) {
    if (move == 'i' || move == 'o') {
        x = move == 'i' ? 10 : 80;
        player.MouseMove(x, 10);
    }
    if (move == 'd') player.MouseDown(x, 10, MouseButton::Left);
    if (move == 'u') player.MouseUp(x, 10, MouseButton::Left);
}

void Drive(cPlayer& player, const std::string& moves) {
    double x = 80;
    for (char move : moves) Move(player, move, x);
}

TEST_F(ButtonTest, EachMoveOfThePointerRunsItsActions) {
    const struct {
        const char* moves;
        std::vector<std::string> heard;
    } cases[] = {
        {"o", {}},
        {"io", {"rollOver", "rollOut"}},
        {"idu", {"rollOver", "press", "release"}},
        {"idoiou", {"rollOver", "press", "dragOut", "dragOver", "dragOut", "releaseOutside"}},
        {"odiu", {"rollOver"}},  // pressed elsewhere: over it only once released
    };
    Load();
    for (const auto& c : cases) {
        Drive(player, "ou");
        heard.clear();
        Drive(player, c.moves);
        EXPECT_THAT(heard, ElementsAreArray(c.heard)) << c.moves;
    }
}

// Tab rolls the button it reaches over, and keeps it so until the pointer
// really moves; reaching it again rolls it out and over.
TEST_F(ButtonTest, TabRollsTheButtonOverUntilThePointerReallyMoves) {
    Load();
    player.MouseMove(80, 80);
    heard.clear();
    player.KeyDown(9, 9);
    EXPECT_THAT(heard, ElementsAre("rollOver"));
    EXPECT_EQ(Pixel(10, 10), 0x00FF00u);
    player.MouseMove(80, 80);  // reported, but where it was
    EXPECT_THAT(heard, ElementsAre("rollOver"));
    player.MouseMove(10, 10);  // onto it: already over
    EXPECT_THAT(heard, ElementsAre("rollOver"));
    player.KeyDown(9, 9);
    EXPECT_THAT(heard, ElementsAre("rollOver", "rollOut", "rollOver"));
    player.MouseMove(81, 80);
    EXPECT_THAT(heard, ElementsAre("rollOver", "rollOut", "rollOver", "rollOut"));
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
}

// The window losing the keyboard rolls the button out and takes its focus.
TEST_F(ButtonTest, LosingTheWindowsFocusRollsOutAndUnfocuses) {
    cAssembler script;
    SetHandler(script, "b", "onKillFocus", Traces("onKillFocus"));
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    player.MouseMove(80, 80);
    player.KeyDown(9, 9);
    heard.clear();
    player.FocusLost();
    EXPECT_THAT(heard, ElementsAre("rollOut", "onKillFocus"));
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
}

TEST_F(ButtonTest, ShowsTheStateThePointerPutsItIn) {
    Load();
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
    player.MouseMove(10, 10);
    EXPECT_EQ(Pixel(10, 10), 0x00FF00u);
    player.MouseDown(10, 10, MouseButton::Left);
    EXPECT_EQ(Pixel(10, 10), 0x0000FFu);
    player.MouseMove(80, 10);
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
    player.MouseUp(80, 10, MouseButton::Left);
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
}

// DefineButtonSound gives each change of look its own sound: here sound
// 10 + n holds the level 1000 * n, so one mixed frame tells which started.
TEST_F(ButtonTest, EachChangeOfLookPlaysItsOwnSound) {
    constexpr uint16_t kDefineSound = 14, kDefineButtonSound = 17;
    test::cBitWriter buttonSounds;
    buttonSounds.U16(kButton);
    for (uint16_t n = 1; n <= 4; ++n) {
        test::cBitWriter sound;
        sound.U16(uint16_t(10 + n)).U8(0x3E).U32(4410);  // 44 kHz 16-bit mono, a tenth of a second
        for (int i = 0; i < 4410; ++i) sound.U16(uint16_t(1000 * n));
        movie.Tag(kDefineSound, sound.Data());
        buttonSounds.U16(uint16_t(10 + n)).U8(0);
    }
    movie.Tag(kDefineButtonSound, buttonSounds.Data());
    Load();
    const struct {
        char move;
        int16_t level;
    } steps[] = {
        {'i', 2000}, {'d', 3000}, {'u', 4000}, {'o', 1000},  // over, down, over again, up
        {'d', 0},    {'i', 0},    {'u', 2000},               // pressed elsewhere: over it once released
        {'o', 1000}, {'i', 2000},
        {'d', 3000}, {'o', 0},    {'i', 0},    {'u', 4000},  // dragged out and back: only the release
    };
    double x = 80;
    for (const auto& step : steps) {
        player.Mixer().StopAll();
        Move(player, step.move, x);
        int16_t mixed[2] = {};
        player.Mixer().Mix(mixed, 1);
        EXPECT_EQ(mixed[0], step.level) << step.move;
    }
}

TEST_F(ButtonTest, HandlersFollowTheActionsAndADisabledButtonHearsNothing) {
    cAssembler script;
    SetHandler(script, "b", "onPress", Traces("onPress"));
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    Drive(player, "idu");
    EXPECT_THAT(heard, ElementsAre("rollOver", "press", "onPress", "release"));

    player.MouseMove(80, 10);
    heard.clear();
    player.SetVariable("b.enabled", "");  // false once converted
    Drive(player, "idu");
    EXPECT_THAT(heard, ElementsAre());
}

TEST_F(ButtonTest, IsAnObjectOfTheButtonClass) {
    cAssembler script;
    script.Get("b").Op(0x44).Trace();
    script.Get("b").Push({"useHandCursor"}).Op(0x4E).Trace();
    script.Get("b").Push({"gotoAndPlay"}).Op(0x4E).Trace();
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    EXPECT_THAT(heard, ElementsAre("object", "true", "undefined"));
}

TEST_F(ButtonTest, TheRightButtonPressesNothing) {
    Load();
    player.MouseMove(10, 10);
    heard.clear();
    player.MouseDown(10, 10, MouseButton::Right);
    player.MouseUp(10, 10, MouseButton::Right);
    EXPECT_THAT(heard, ElementsAre());
}

// A button that shows nothing and traces `line` when `key` is pressed.
test::Bytes KeyPressButton(uint16_t id, uint8_t key, const std::string& line) {
    test::Bytes actions = Traces(line).Bytes();
    actions.push_back(0);
    test::cBitWriter body;
    body.U16(id).U8(0).U16(3).U8(0).U16(0).U16(uint16_t(key << 9)).Append(actions);
    return body.Data();
}

TEST_F(InputTest, TheFirstButtonWithTheKeyTakesItsPress) {
    movie.Tag(kDefineButton2, KeyPressButton(kButton, 13, "first"));
    movie.Tag(kDefineButton2, KeyPressButton(kButton + 1, 13, "second"));
    movie.Tag(kDefineButton2, KeyPressButton(kButton + 2, 'a', "a"));
    for (uint16_t i = 0; i < 3; ++i) movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1 + i, kButton + i)));
    movie.ShowFrame();
    Load();
    player.KeyDown(13, 13);
    player.KeyDown(65, 'a');
    player.KeyDown(66, 'b');
    EXPECT_THAT(heard, ElementsAre("first", "a"));
}

// "one" has the focus and hears keys before any key press runs; "two"
// takes the Tab key (press code 18) unless it is hidden, and then the
// focus stays where it is; otherwise Tab moves it on to "three".
TEST_F(InputTest, TheFocusedButtonHearsKeysFirstAndAButtonTakingTabKeepsTheFocus) {
    for (bool twoShown : {true, false}) {
        SCOPED_TRACE(twoShown ? "two shown" : "two hidden");
        cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
        movie.Tag(kDefineButton2, KeyPressButton(kButton, 'x', "x pressed"));
        movie.Tag(kDefineButton2, KeyPressButton(kButton + 1, 18, "tab taken"));
        movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kButton).Named("one")));
        movie.Tag(kDefineButton2, KeyPressButton(kButton + 2, 'z', "z pressed"));
        movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(2, kButton + 1).Named("two")));
        movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(3, kButton + 2).Named("three")));
        cAssembler script;
        SetHandler(script, "one", "onKeyDown", Traces("one down"));
        SetHandler(script, "one", "onKeyUp", Traces("one up"));
        SetHandler(script, "one", "onKillFocus", Traces("one loses the focus"));
        script.Get("two").Push({"_visible", twoShown}).Op(0x4F);
        script.Push({"one", 1, "Selection"}).Op(0x1C).Push({"setFocus"}).Op(0x52).Op(0x17);
        movie.Tag(kDoAction, script.Bytes()).ShowFrame();
        cPlayer player;
        std::vector<std::string> heard;
        player.SetOnTrace([&heard](const std::string& line) { heard.push_back(line); });
        player.Load(movie.Finish(), ".");
        player.Advance(0);
        player.KeyDown(88, 'x');
        player.KeyUp(88, 'x');
        player.KeyDown(9, '\t');
        if (twoShown)
            EXPECT_THAT(heard, ElementsAre("one down", "x pressed", "one up", "one down", "tab taken"));
        else
            EXPECT_THAT(heard, ElementsAre("one down", "x pressed", "one up", "one down", "one loses the focus"));
    }
}

TEST_F(InputTest, AButtonStateThatHoldsTheButtonIsRefused) {
    cSwfWriter sprite;
    sprite.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kButton))).ShowFrame();
    movie.Sprite(kSquare, sprite);
    test::cBitWriter button;
    button.U16(kButton).U8(0).U16(0);
    ButtonRecord(button, 0x02, kSquare);  // over, a sprite holding the button
    button.U8(0);
    movie.Tag(kDefineButton2, button.Data());
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kButton))).ShowFrame();
    EXPECT_THROW(player.Load(movie.Finish(), "."), cMovieError);
}

// A square sprite named "kid" at (x, y) pixels, with a square pad under it.
void PlaceKidOverPad(cSwfWriter& movie, double x, double y) {
    movie.Tag(kDefineShape3, test::RectangleShape(kSquare, {0, 200, 0, 200}, {0, 0, 0, 255}));
    cSwfWriter kid;
    kid.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kSquare))).ShowFrame();
    movie.Sprite(kPad + 1, kid);
    movie.Tag(kDefineShape3, test::RectangleShape(kPad, {0, 2000, 0, 2000}, {200, 200, 200, 255}));
    cSwfWriter pad;
    pad.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kPad))).ShowFrame();
    movie.Sprite(kPad + 2, pad);
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kPad + 2).Named("pad")));
    Matrix at;
    at.tx = x * 20, at.ty = y * 20;
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(2, kPad + 1).Named("kid").At(at)));
}

TEST_F(InputTest, MouseEventsReachClipsNewestFirstThenTheMouseListeners) {
    PlaceKidOverPad(movie, 0, 0);
    cAssembler script;
    SetHandler(script, "_root", "onMouseDown", Traces("root down"));
    SetHandler(script, "kid", "onMouseDown", Traces("kid down"));
    SetHandler(script, "kid", "onMouseUp", Traces("kid up"));
    cAssembler listener;
    listener.Push({"listener", 0, "Object"}).Op(0x40).Op(0x1D);
    SetHandler(listener, "listener", "onMouseDown", Traces("listener down"));
    listener.Get("listener").Push({1, "Mouse"}).Op(0x1C).Push({"addListener"}).Op(0x52).Op(0x17);
    movie.Tag(kDoAction, script.Bytes()).Tag(kDoAction, listener.Bytes()).ShowFrame();
    Load();
    player.MouseDown(50, 50, MouseButton::Left);
    player.MouseUp(50, 50, MouseButton::Left);
    EXPECT_THAT(heard, ElementsAre("kid down", "root down", "listener down", "kid up"));
}

TEST_F(InputTest, AClipWithAHitAreaIsPressedThere) {
    PlaceKidOverPad(movie, 0, 0);
    cAssembler script;
    SetHandler(script, "kid", "onPress", Traces("kid pressed"));
    script.Get("kid").Push({"hitArea"}).Get("pad").Op(0x4F);
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    player.MouseDown(90, 90, MouseButton::Left);
    EXPECT_THAT(heard, ElementsAre("kid pressed"));
}

// Text, with or without glyphs under the pointer, takes it over its box.
TEST_F(InputTest, AClipHoldingOnlyATextFieldIsPressedOverTheFieldsFrame) {
    test::EditTextFields field;
    field.id = kSquare;
    field.bounds = {0, 600, 0, 400};
    movie.Tag(37, test::DefineEditTextBody(field), true);
    test::cSwfWriter inside;
    inside.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kSquare))).ShowFrame();
    movie.Sprite(kPad, inside);
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kPad).Named("texts")));
    cAssembler script;
    SetHandler(script, "texts", "onPress", Traces("texts pressed"));
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    player.MouseDown(40, 10, MouseButton::Left);
    player.MouseUp(40, 10, MouseButton::Left);
    EXPECT_THAT(heard, ElementsAre());
    player.MouseDown(25, 15, MouseButton::Left);
    EXPECT_THAT(heard, ElementsAre("texts pressed"));
}

// A clip holding a button handler takes the focus by Tab even while the
// handler's value is undefined; one without takes none.
TEST_F(InputTest, AButtonHandlerPropertyPutsAClipInTheTabOrder) {
    PlaceKidOverPad(movie, 0, 0);
    cAssembler script;
    script.Get("kid").Push({"onRelease"}).Push({test::Undef()}).Op(0x4F);
    script.Push({"listener", 0, "Object"}).Op(0x40).Op(0x1D);
    cAssembler changed;
    changed.Get("now").Trace();
    script.Get("listener").Push({"onSetFocus"}).Function("", {"before", "now"}, changed).Op(0x4F);
    script.Get("listener").Push({1, "Selection"}).Op(0x1C).Push({"addListener"}).Op(0x52).Op(0x17);
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    for (int press = 0; press < 2; ++press) {
        player.KeyDown(9, 9);
        player.KeyUp(9, 9);
    }
    EXPECT_THAT(heard, ElementsAre("_level0.kid"));
}

// Enter and Space press and release the clip that Tab focused, while its
// focus rectangle is on; once the pointer moves it hears no keys until
// the focus is given again.
TEST_F(InputTest, KeysPressTheFocusedClipUntilThePointerMoves) {
    for (bool rectangle : {true, false}) {
        SCOPED_TRACE(rectangle);
        cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
        PlaceKidOverPad(movie, 0, 0);
        cAssembler script;
        script.Push({"", 17, rectangle}).Op(0x23);  // _focusrect
        SetHandler(script, "kid", "onPress", Traces("pressed"));
        SetHandler(script, "kid", "onRelease", Traces("released"));
        cAssembler key;
        key.Push({0, "Key"}).Op(0x1C).Push({"getCode"}).Op(0x52).Trace();
        SetHandler(script, "kid", "onKeyDown", key);
        movie.Tag(kDoAction, script.Bytes()).ShowFrame();
        heard.clear();
        cPlayer player;
        player.SetOnTrace([this](const std::string& line) { heard.push_back(line); });
        player.Load(movie.Finish(), ".");
        player.Advance(0);
        auto press = [&](int code) {
            player.KeyDown(code, 0);
            player.KeyUp(code, 0);
        };
        press(9);   // the focus goes to the kid
        press(13);
        press(32);
        press(65);
        player.MouseMove(0, 0);  // where the pointer was: still a move
        press(13);
        press(9);   // the kid again
        press(13);
        if (rectangle) {
            EXPECT_THAT(heard, ElementsAre("13", "pressed", "released", "32", "pressed", "released", "65", "13",
                                           "pressed", "released"));
        } else {
            EXPECT_THAT(heard, ElementsAre("13", "32", "65", "13"));
        }
    }
}

// A press or release where the pointer already is moves nothing.
TEST_F(InputTest, OnlyAReportedMoveRaisesMouseMoveWhereThePointerIs) {
    PlaceKidOverPad(movie, 0, 0);
    cAssembler script;
    SetHandler(script, "kid", "onMouseMove", Traces("moved"));
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    player.MouseMove(10, 10);
    player.MouseDown(10, 10, MouseButton::Left);
    player.MouseUp(10, 10, MouseButton::Left);
    player.MouseMove(10, 10);
    EXPECT_THAT(heard, ElementsAre("moved", "moved"));
}

TEST_F(InputTest, KeyListenersReadTheKeyThatWentDown) {
    cAssembler body;
    body.Push({0, "Key"}).Op(0x1C).Push({"getCode"}).Op(0x52).Trace();
    body.Push({0, "Key"}).Op(0x1C).Push({"getAscii"}).Op(0x52).Trace();
    body.Push({65, 1, "Key"}).Op(0x1C).Push({"isDown"}).Op(0x52).Trace();
    cAssembler script;
    script.Push({"listener", 0, "Object"}).Op(0x40).Op(0x1D);
    SetHandler(script, "listener", "onKeyDown", body);
    SetHandler(script, "listener", "onKeyUp", cAssembler().Push({65, 1, "Key"}).Op(0x1C).Push({"isDown"}).Op(0x52).Trace());
    script.Get("listener").Push({1, "Key"}).Op(0x1C).Push({"addListener"}).Op(0x52).Op(0x17);
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    player.KeyDown(65, 'a');
    player.KeyUp(65, 'a');
    EXPECT_THAT(heard, ElementsAre("65", "97", "true", "false"));
}

TEST_F(InputTest, ThePointerIsReadInTheClipsOwnSpaceThroughTheView) {
    PlaceKidOverPad(movie, 30, 40);
    cAssembler script;
    cAssembler trace;
    trace.Get("kid").Push({"_xmouse"}).Op(0x4E).Trace().Get("kid").Push({"_ymouse"}).Op(0x4E).Trace();
    SetHandler(script, "_root", "onMouseMove", trace);
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    std::vector<uint8_t> pixels(200 * 200 * 4);
    player.Render({pixels.data(), 200, 200, 800});  // the view is twice the stage
    player.MouseMove(100, 101);
    EXPECT_THAT(heard, ElementsAre("20", "10.5"));
}

TEST_F(InputTest, ADraggedClipKeepsToItsBoundsAndKnowsWhatItWasDroppedOn) {
    PlaceKidOverPad(movie, 0, 0);
    cAssembler script;
    script.Push({50, 50, 10, 10, false, 5}).Get("kid").Push({"startDrag"}).Op(0x52).Op(0x17);
    cAssembler trace;
    trace.Get("kid").Push({"_x"}).Op(0x4E).Trace().Get("kid").Push({"_y"}).Op(0x4E).Trace();
    SetHandler(script, "_root", "onMouseMove", trace);
    cAssembler drop;
    drop.Push({0}).Get("kid").Push({"stopDrag"}).Op(0x52).Op(0x17);
    drop.Get("kid").Push({"_droptarget"}).Op(0x4E).Trace();
    SetHandler(script, "_root", "onMouseUp", drop);
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    player.MouseMove(30, 20);
    player.MouseMove(90, 5);
    player.MouseDown(90, 5, MouseButton::Left);
    player.MouseUp(90, 5, MouseButton::Left);
    EXPECT_THAT(heard, ElementsAre("30", "20", "50", "10", "/pad"));
}

// "outer" holds "inner" at depth 1 and, over it, a shape of its own that
// covers only the left half: dropped there the target is "outer" itself.
TEST_F(InputTest, TheDropTargetIsTheClipWhoseOwnShapeIsTopmost) {
    constexpr uint16_t kCover = 20, kInner = 21, kOuter = 22;
    movie.Tag(kDefineShape3, test::RectangleShape(kSquare, {0, 200, 0, 200}, {0, 0, 0, 255}));
    movie.Tag(kDefineShape3, test::RectangleShape(kPad, {0, 1200, 0, 1200}, {200, 200, 200, 255}));
    movie.Tag(kDefineShape3, test::RectangleShape(kCover, {0, 600, 0, 1200}, {90, 90, 90, 255}));
    cSwfWriter kid, inner, outer;
    kid.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kSquare))).ShowFrame();
    inner.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kPad))).ShowFrame();
    movie.Sprite(kPad + 1, kid).Sprite(kInner, inner);
    outer.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kInner).Named("inner")));
    outer.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(2, kCover))).ShowFrame();
    movie.Sprite(kOuter, outer);
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kOuter).Named("outer")));
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(2, kPad + 1).Named("kid")));
    cAssembler script;
    script.Push({1, 1, "kid"}).Op(0x1C).Push({"startDrag"}).Op(0x52).Op(0x17);  // locked to its centre
    cAssembler drop;
    drop.Push({0}).Get("kid").Push({"stopDrag"}).Op(0x52).Op(0x17);
    drop.Get("kid").Push({"_droptarget"}).Op(0x4E).Trace();
    drop.Push({1, 1, "kid"}).Op(0x1C).Push({"startDrag"}).Op(0x52).Op(0x17);
    SetHandler(script, "_root", "onMouseUp", drop);
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    for (double x : {10.0, 50.0, 80.0}) {
        player.MouseDown(x, 20, MouseButton::Left);
        player.MouseUp(x, 20, MouseButton::Left);
    }
    EXPECT_THAT(heard, ElementsAre("/outer", "/outer/inner", ""));
}

// DefineMorphShape `id`: one filled edge whose box is `from` at ratio 0
// and `to` at ratio 65535.
test::Bytes MorphBetween(uint16_t id, const Rect& from, const Rect& to) {
    auto move = [](test::cBitWriter& b, bool fill) {
        b.UBits(0, 1);
        b.UBits(fill ? 0x05 : 0x01, 5);
        b.UBits(12, 5);
        b.SBits(0, 12);
        b.SBits(0, 12);
        if (fill) b.UBits(1, 1);
    };
    auto line = [](test::cBitWriter& b) {
        b.UBits(0x3A, 6);  // a straight edge, 12 bits
        b.UBits(1, 1);
        b.SBits(100, 12);
        b.SBits(0, 12);
    };
    test::cBitWriter edges, end, body;
    edges.U8(1).U8(0).U8(255).U8(0).U8(0).U8(255).U8(0).U8(0).U8(255).U8(255).U8(0);
    edges.UBits(1, 4);
    edges.UBits(0, 4);
    move(edges, true);
    line(edges);
    edges.UBits(0, 6);
    end.UBits(0, 8);
    move(end, false);
    line(end);
    end.UBits(0, 6);
    body.U16(id).Append(test::RectRecord(from)).Append(test::RectRecord(to));
    body.U32(uint32_t(edges.Data().size())).Append(edges.Data()).Append(end.Data());
    return body.Data();
}

// A morph shape at its end ratio takes clicks where its end box lies.
TEST_F(InputTest, AMorphShapeIsPressedWhereItsRatioPutsIt) {
    constexpr uint16_t kMorph = 20, kHolder = 21;
    movie.Tag(46, MorphBetween(kMorph, {0, 200, 0, 200}, {1000, 1400, 0, 200}));
    cSwfWriter holder;
    holder.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kMorph).Ratio(65535))).ShowFrame();
    movie.Sprite(kHolder, holder);
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kHolder).Named("morph")));
    cAssembler script;
    SetHandler(script, "morph", "onPress", Traces("pressed"));
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    for (double x : {5.0, 60.0}) {
        player.MouseDown(x, 5, MouseButton::Left);
        player.MouseUp(x, 5, MouseButton::Left);
    }
    EXPECT_THAT(heard, ElementsAre("pressed"));
}

// Script draws a 20 x 20 pixel square clip `name` at (x, 0) pixels.
void DrawSquareClip(cAssembler& code, const std::string& name, int depth, int x) {
    code.Push({depth, name, 2, "_root"}).Op(0x1C).Push({"createEmptyMovieClip"}).Op(0x52).Op(0x17);
    auto call = [&code, &name](const char* method, std::vector<test::cOperand> arguments) {
        int count = int(arguments.size());
        std::reverse(arguments.begin(), arguments.end());
        arguments.push_back(count);
        code.Push(arguments).Get(name).Push({method}).Op(0x52).Op(0x17);
    };
    call("beginFill", {0xFF0000});
    call("moveTo", {0, 0});
    for (auto [cornerX, cornerY] : {std::pair{0, 20}, {20, 20}, {20, 0}, {0, 0}}) call("lineTo", {cornerX, cornerY});
    call("endFill", {});
    code.Get(name).Push({"_x", x}).Op(0x4F);
}

TEST_F(InputTest, AClipDrawnByScriptIsPressedWhereItsDrawingIs) {
    cAssembler script;
    DrawSquareClip(script, "drawn", 1, 30);
    SetHandler(script, "drawn", "onPress", Traces("pressed"));
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    Load();
    player.MouseDown(10, 10, MouseButton::Left);
    player.MouseUp(10, 10, MouseButton::Left);
    player.MouseDown(40, 10, MouseButton::Left);
    EXPECT_THAT(heard, ElementsAre("pressed"));
}

// A press dragged onto a clip from elsewhere (from nothing or from another
// clip) reaches it only when it tracks as a menu.
TEST_F(InputTest, APressDraggedOntoAClipReachesItWhenItTracksAsAMenu) {
    for (bool tracks : {false, true}) {
        for (double pressedAt : {5.0, 70.0}) {
            SCOPED_TRACE(testing::Message() << "trackAsMenu " << tracks << ", pressed at " << pressedAt);
            cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
            cAssembler script;
            DrawSquareClip(script, "menu", 1, 30);
            script.Get("menu").Push({"trackAsMenu", tracks}).Op(0x4F);
            SetHandler(script, "menu", "onDragOver", Traces("dragged over"));
            DrawSquareClip(script, "other", 2, 60);
            SetHandler(script, "other", "onPress", cAssembler());
            movie.Tag(kDoAction, script.Bytes()).ShowFrame();
            cPlayer player;
            std::vector<std::string> heard;
            player.SetOnTrace([&heard](const std::string& line) { heard.push_back(line); });
            player.Load(movie.Finish(), ".");
            player.Advance(0);
            player.MouseDown(pressedAt, 10, MouseButton::Left);
            player.MouseMove(40, 10);
            EXPECT_EQ(heard, tracks ? std::vector<std::string>{"dragged over"} : std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace swf
