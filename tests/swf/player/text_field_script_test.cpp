// Text fields as scripts see them: each placement its own TextField, the
// field's properties and formats, fields made and removed by scripts, and
// the binding between a field and its variable, both ways.
#include "action_assembler.h"
#include "swf/player.h"
#include "swf/support/font_writer.h"
#include "swf/support/swf_writer.h"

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
constexpr uint16_t kPlaceObject2 = 26;
constexpr uint16_t kDefineEditText = 37;
constexpr uint16_t kField = 2;
constexpr double kFrameMs = 100;  // the writer's movies play at 10 fps

// A movie whose first frame places the field character at the given depths
// under the given names, then runs `script`; further frames run theirs.
class TextFieldScriptTest : public ::testing::Test {
protected:
    void Define(const test::EditTextFields& field) { movie.Tag(kDefineEditText, test::DefineEditTextBody(field), true); }
    void Place(uint16_t depth, const std::string& name) {
        movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(depth, kField).Named(name)));
    }
    void Frame(const cAssembler& script) { movie.Tag(kDoAction, script.Bytes()).ShowFrame(); }
    std::vector<std::string> Play(int frames) {
        player.SetOnTrace([this](const std::string& line) { traced.push_back(line); });
        player.Load(movie.Finish(), ".");
        player.Advance(0);
        for (int f = 1; f < frames; ++f) player.Advance(kFrameMs);
        return traced;
    }
    static test::EditTextFields Field(const std::string& text, const std::string& variable = "") {
        test::EditTextFields field;
        field.id = kField;
        field.text = text;
        field.variable = variable;
        return field;
    }

    cSwfWriter movie{8, {0, 8000, 0, 8000}, 10};
    cPlayer player;
    std::vector<std::string> traced;
};

cAssembler& TraceMember(cAssembler& code, const std::string& object, const std::string& member) {
    return code.Get(object).Push({member}).Op(0x4E).Trace();
}

cAssembler& SetMember(cAssembler& code, const std::string& object, const std::string& member, test::cOperand v) {
    return code.Get(object).Push({member, v}).Op(0x4F);
}

cAssembler& CallMethod(cAssembler& code, const std::string& object, const std::string& method,
                       std::vector<test::cOperand> args) {
    std::vector<test::cOperand> pushed(args.rbegin(), args.rend());
    pushed.push_back(int(args.size()));
    code.Push(pushed).Get(object).Push({method}).Op(0x52);
    return code;
}

// Unnamed fields take "instanceN" names in turn with unnamed sprites, in
// the order the timeline placed them; a named one takes no number.
TEST_F(TextFieldScriptTest, UnnamedFieldsAndSpritesShareTheDefaultNameCount) {
    Define(Field("field"));
    movie.Sprite(3, cSwfWriter().ShowFrame());
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, 3)));
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(2, kField)));
    Place(3, "named");
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(4, 3)));
    cAssembler script;
    for (const char* name : {"instance1", "instance2", "instance3"}) CallMethod(script, name, "getDepth", {}).Trace();
    TraceMember(script, "instance2", "text");
    Frame(script);
    EXPECT_THAT(Play(1), ElementsAre("-16383", "-16382", "-16380", "field"));
}

// A field traded into the scripts' depths by a clip's swapDepths is found
// there: it reports its new depth and may then be removed.
TEST_F(TextFieldScriptTest, AFieldSwappedIntoTheScriptsDepthsCanBeRemoved) {
    Define(Field("field"));
    Place(1, "txt");
    cAssembler script;
    CallMethod(script, "this", "createEmptyMovieClip", {"mc", 5}).Op(0x17);
    script.Get("txt").Push({1}).Get("mc").Push({"swapDepths"}).Op(0x52).Op(0x17);
    CallMethod(script, "txt", "getDepth", {}).Trace();
    CallMethod(script, "mc", "getDepth", {}).Trace();
    script.Get("txt").Op(0x25);  // RemoveSprite
    script.Get("txt").Op(0x44).Trace();  // typeof
    Frame(script);
    EXPECT_THAT(Play(1), ElementsAre("5", "-16383", "undefined"));
}

TEST_F(TextFieldScriptTest, EachPlacementOfOneCharacterIsItsOwnField) {
    Define(Field("start"));
    Place(1, "first");
    Place(2, "second");
    cAssembler script;
    SetMember(script, "first", "text", "changed");
    TraceMember(script, "first", "text");
    TraceMember(script, "second", "text");
    script.Get("first").Op(0x44).Trace();  // typeof
    script.Get("second").Op(0x4B).Trace();  // String(second)
    Frame(script);
    EXPECT_THAT(Play(1), ElementsAre("changed", "start", "object", "_level0.second"));
}

TEST_F(TextFieldScriptTest, PropertiesTakeScriptValuesAsTheFieldHoldsThem) {
    Define(Field("abc"));
    Place(1, "tf");
    struct Case {
        const char* property;
        test::cOperand value;
        const char* reads;
    };
    const Case cases[] = {
        {"backgroundColor", 0x404040, "4210752"},
        {"backgroundColor", -1, "16777215"},          // only the colour's 24 bits
        {"borderColor", 2164260863.0, "16777215"},    // 0x80FFFFFF
        {"textColor", 0x123456, "1193046"},
        {"autoSize", true, "left"},
        {"autoSize", "center", "center"},
        {"autoSize", "sideways", "none"},
        {"border", 1, "true"},
        {"variable", test::Null(), "null"},
        {"maxChars", 0, "null"},
        {"text", 12.5, "12.5"},
        {"length", 99, "4"},                          // read-only: the text's
        {"_x", 30, "30"},
    };
    cAssembler script;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SetMember(script, "tf", c.property, c.value);
        TraceMember(script, "tf", c.property);
        expected.push_back(c.reads);
    }
    Frame(script);
    EXPECT_THAT(Play(1), ElementsAreArray(expected));
}

TEST_F(TextFieldScriptTest, BoundFieldShowsItsVariableAndSetsItWhenScriptsChangeTheText) {
    Define(Field("initial", "shown"));
    Place(1, "tf");
    cAssembler first;
    first.Get("shown").Trace();  // the field gave its text to the undefined variable
    first.Set("shown", "from variable");
    Frame(first);
    cAssembler second;
    TraceMember(second, "tf", "text");
    SetMember(second, "tf", "text", "from field");
    second.Get("shown").Trace();
    Frame(second);
    EXPECT_THAT(Play(2), ElementsAre("initial", "from variable", "from field"));
}

TEST_F(TextFieldScriptTest, ScriptsCreateFieldsAtTheirDepthsAndRemoveThem) {
    cAssembler script;
    script.Push({20, 10, 5, 5, 3, "made", 6}).Get("_root").Push({"createTextField"}).Op(0x52).Trace();
    SetMember(script, "made", "text", "hello");
    TraceMember(script, "made", "text");
    TraceMember(script, "made", "_name");
    CallMethod(script, "made", "getDepth", {}).Trace();
    CallMethod(script, "made", "removeTextField", {}).Op(0x17);
    script.Get("made").Trace();
    Frame(script);
    EXPECT_THAT(Play(1), ElementsAre("_level0.made", "hello", "made", "3", "undefined"));
}

// duplicateMovieClip on a field makes an empty field of no size where it
// stands: placement, alpha and input come along, text and looks do not.
TEST_F(TextFieldScriptTest, ACopiedFieldIsEmptyWhereTheSourceStands) {
    cAssembler script;
    script.Push({20, 10, 5, 7, 3, "made", 6}).Get("_root").Push({"createTextField"}).Op(0x52).Op(0x17);
    SetMember(script, "made", "text", "hello");
    SetMember(script, "made", "border", true);
    SetMember(script, "made", "type", "input");
    SetMember(script, "made", "_alpha", 50);
    SetMember(script, "made", "_xscale", 200);
    script.Get("made").Push({"copy", 16390}).Op(0x24);  // CloneSprite
    for (const char* property : {"_x", "_y", "_xscale", "_alpha", "_width", "text", "border", "type", "_name"})
        TraceMember(script, "copy", property);
    CallMethod(script, "copy", "getDepth", {}).Trace();
    Frame(script);
    EXPECT_THAT(Play(1), ElementsAre("7", "5", "200", "50", "0", "", "false", "input", "copy", "6"));
}

// autoSize grows an empty field of 1 pixel to its 4-pixel gutter, keeping
// the edge or the centre it names; _x follows the left edge, and setting
// _x moves the field by what the script asked.
TEST_F(TextFieldScriptTest, AutoSizeMovesTheLeftEdgeThatXReports) {
    cAssembler script;
    int depth = 0;
    for (const char* mode : {"left", "right", "center"}) {
        script.Push({1, 1, 0, 0, ++depth, mode, 6}).Get("_root").Push({"createTextField"}).Op(0x52).Op(0x17);
        SetMember(script, mode, "autoSize", mode);
        TraceMember(script, mode, "_x");
    }
    SetMember(script, "right", "_x", 10);
    TraceMember(script, "right", "_x");
    Frame(script);
    EXPECT_THAT(Play(1), ElementsAre("0", "-3", "-1.5", "10"));
}

// A centred field turned to HTML takes new text from the left; turning
// it back keeps that.
TEST_F(TextFieldScriptTest, TurningAFieldToHtmlAlignsNewTextLeft) {
    test::EditTextFields field = Field("x");
    field.indent = 0;  // with a layout
    field.align = 2;
    Define(field);
    Place(1, "tf");
    cAssembler script;
    for (bool html : {false, true, false}) {
        SetMember(script, "tf", "html", html);
        CallMethod(script, "tf", "getNewTextFormat", {}).Push({"align"}).Op(0x4E).Trace();
    }
    Frame(script);
    EXPECT_THAT(Play(1), ElementsAre("center", "left", "left"));
}

TEST_F(TextFieldScriptTest, TextFormatsApplyToRangesAndReadNullWhereTheyDiffer) {
    Define(Field("abcdef"));
    Place(1, "tf");
    cAssembler script;
    script.Push({"bold", true, 1}).Op(0x43);  // {bold: true}
    script.StoreRegister(1).Op(0x17);
    CallMethod(script, "tf", "setTextFormat", {2, 4, test::Reg(1)}).Op(0x17);
    for (auto [begin, end] : {std::pair{2, 4}, {0, 6}, {0, 2}}) {
        CallMethod(script, "tf", "getTextFormat", {begin, end}).Push({"bold"}).Op(0x4E).Trace();
    }
    CallMethod(script, "tf", "getTextFormat", {}).Push({"size"}).Op(0x4E).Trace();
    // An empty range has no format at all.
    CallMethod(script, "tf", "getTextFormat", {3, 3}).Push({"size"}).Op(0x4E).Trace();
    Frame(script);
    EXPECT_THAT(Play(1), ElementsAre("true", "null", "false", "12", "null"));
}

TEST_F(TextFieldScriptTest, ScriptTextIsDrawn) {
    Define(Field(""));
    Place(1, "tf");
    Frame(cAssembler());
    cAssembler script;
    SetMember(script, "tf", "text", "WWW");
    Frame(script);
    Play(1);
    const size_t empty = player.FrameDrawList(400, 400).commands.size();
    player.Advance(kFrameMs);
    EXPECT_GT(player.FrameDrawList(400, 400).commands.size(), empty + 2);
}

}  // namespace
}  // namespace swf

namespace swf {
namespace {

// TextFormat's setters convert as the version of the movie asks.
class TextFormatScriptTest : public ::testing::TestWithParam<int> {};

TEST_P(TextFormatScriptTest, SettersConvertValuesByVersion) {
    const int version = GetParam();
    struct Case {
        const char* property;
        test::cOperand value;
        const char* version7;
        const char* version8;
    };
    const Case cases[] = {
        {"size", 2.5, "2", "2"},              // halves round to even from version 8
        {"size", 3.5, "3", "4"},
        {"size", -10.9, "-10", "-11"},
        {"size", test::Null(), "null", "null"},
        {"indent", -3.0, "0", "-3"},          // indents may be negative from version 8
        {"leftMargin", -3.0, "0", "0"},
        {"color", -3.0, "4294967293", "4294967293"},  // colours wrap
        {"bold", "", "false", "false"},
        {"align", "sideways", "null", "null"},  // refused: unchanged
        {"align", "center", "center", "center"},
        {"display", "hidden", "block", "block"},
    };
    cSwfWriter movie{uint8_t(version), {0, 2000, 0, 2000}, 10};
    cAssembler script;
    script.Push({"f", 0, "TextFormat"}).Op(0x40).Op(0x3C);  // var f = new TextFormat()
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SetMember(script, "f", c.property, c.value);
        TraceMember(script, "f", c.property);
        expected.push_back(version >= 8 ? c.version8 : c.version7);
    }
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    cPlayer player;
    std::vector<std::string> traced;
    player.SetOnTrace([&](const std::string& line) { traced.push_back(line); });
    player.Load(movie.Finish(), ".");
    player.Advance(0);
    EXPECT_THAT(traced, ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Versions, TextFormatScriptTest, ::testing::Values(7, 8));

}  // namespace
}  // namespace swf
