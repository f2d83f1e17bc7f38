// TextSnapshot: a clip's static text as scripts query it. The fixture's font
// comes after the texts that use it, as some movies have it; its glyphs
// 0, 1, 2 stand for 'A', 'B', 'C'.
#include "action_assembler.h"
#include "swf/player.h"
#include "swf/support/font_writer.h"
#include "swf/support/swf_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace swf {
namespace {

using test::cAssembler;
using test::Placement;
using ::testing::ElementsAre;

constexpr uint16_t kDoAction = 12;
constexpr uint16_t kPlaceObject2 = 26;
constexpr uint16_t kDefineText2 = 33;
constexpr uint16_t kDefineFont2 = 48;
// Character ids. Both texts refer to kFont before its DefineFont2 tag appears.
constexpr uint16_t kFont = 1, kTwoLines = 2, kOneLine = 3;

// Builds one line of static text in the fixture font, 400 twips high at baseline `y`. Each glyph
// index gets its own 400-twip advance, so the record's advances, not the font's 1000, place the
// glyphs.
test::TextRecordSpec Record(int16_t y, std::vector<uint32_t> glyphs) {
    test::TextRecordSpec record;
    record.font = kFont;
    record.height = 400;
    record.y = y;
    for (uint32_t glyph : glyphs) record.glyphs.push_back({glyph, 400});
    return record;
}

// Calls `snapshot.method(args...)` and traces the result.
cAssembler& TraceCall(cAssembler& code, const std::string& method, std::vector<test::cOperand> args) {
    // Arguments go on the stack last first, then their count, so CallMethod (0x52) finds them
    // under the object and the name.
    std::vector<test::cOperand> pushed(args.rbegin(), args.rend());
    pushed.push_back(int(args.size()));
    return code.Push(pushed).Get("snapshot").Push({method}).Op(0x52).Trace();
}

// snapshot = _root.getTextSnapshot(), for the queries that follow.
cAssembler Queries() {
    cAssembler code;
    // GetVariable (0x1C) turns "_root" into the clip. CallMethod with a count of 0 leaves the
    // snapshot for SetVariable (0x1D) to store under "snapshot".
    code.Push({"snapshot", 0, "_root"}).Op(0x1C).Push({"getTextSnapshot"}).Op(0x52).Op(0x1D);
    return code;
}

std::vector<std::string> RunMovie(const cAssembler& queries) {
    test::cSwfWriter movie{8, {0, 8000, 0, 8000}, 10};
    const Rect bounds{0, 4000, 0, 1000};
    // kTwoLines holds "AB" on the line at y 300 and "C" at y 800; kOneLine holds "CA".
    movie.Tag(kDefineText2, test::DefineText2Body(kTwoLines, bounds, {Record(300, {0, 1}), Record(800, {2})}));
    movie.Tag(kDefineText2, test::DefineText2Body(kOneLine, bounds, {Record(300, {2, 0})}));
    test::FontSpec font;
    font.id = kFont;
    font.codes = {'A', 'B', 'C'};
    font.glyphs = {test::SquareGlyph(800), test::SquareGlyph(800), test::SquareGlyph(800)};
    font.advances = {1000, 1000, 1000};
    movie.Tag(kDefineFont2, test::DefineFont2Body(font));
    // Depth order, not the order of definition, orders the texts.
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(2, kTwoLines)));
    // Depth 1 comes before depth 2, so the snapshot's text is "CA" then "AB" then "C", which is
    // "CAABC", five characters.
    movie.Tag(kPlaceObject2, test::PlaceObject2(Placement::New(1, kOneLine)));
    movie.Tag(kDoAction, queries.Bytes());
    movie.ShowFrame();
    cPlayer player;
    std::vector<std::string> traced;
    player.SetOnTrace([&](const std::string& line) { traced.push_back(line); });
    player.Load(movie.Finish(), ".");
    // Advance(0) runs the first frame's DoAction, so every trace is in `traced` when this returns.
    player.Advance(0);
    return traced;
}

TEST(TextSnapshot, ReadsTheClipsStaticTextInDepthOrder) {
    cAssembler queries = Queries();
    TraceCall(queries, "getCount", {});
    // With true, a newline separates every line, inside kTwoLines and between the two texts;
    // without it the five characters run together.
    TraceCall(queries, "getText", {0, 100, true});
    TraceCall(queries, "getText", {0, 100});
    EXPECT_THAT(RunMovie(queries), ElementsAre("5", "CA\nAB\nC", "CAABC"));
}

TEST(TextSnapshot, GetTextHoldsItsRangeInsideTheText) {
    struct Case {
        int start, end;
        const char* text;
    };
    // An end at or before the start gives the one character at the start. A negative start becomes
    // 0, and a start past the text becomes the last index (100 gives index 4, "C"). An end past
    // the text stops at 5.
    const Case cases[] = {{1, 1, "A"}, {3, 1, "B"}, {-5, 2, "CA"}, {100, 200, "C"}, {2, 200, "ABC"}};
    cAssembler queries = Queries();
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        TraceCall(queries, "getText", {c.start, c.end});
        expected.push_back(c.text);
    }
    // With only one argument, getText gives undefined.
    TraceCall(queries, "getText", {1});
    expected.push_back("undefined");
    EXPECT_EQ(RunMovie(queries), expected);
}

TEST(TextSnapshot, FindTextSearchesFromStartWithOrWithoutCase) {
    struct Case {
        int start;
        const char* text;
        bool caseSensitive;
        const char* found;
    };
    // "AB" is found at index 2 of "CAABC", and case-blind "ab" finds it too. Starting at 3 passes
    // it. The newline in "A\nA" is never matched. Empty text, start -1 and start 5 (the count) all
    // give -1.
    const Case cases[] = {{0, "AB", true, "2"}, {0, "ab", true, "-1"}, {0, "ab", false, "2"},
                          {3, "AB", true, "-1"}, {0, "A\nA", false, "-1"}, {0, "", false, "-1"},
                          {-1, "C", true, "-1"}, {5, "C", true, "-1"}};
    cAssembler queries = Queries();
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        TraceCall(queries, "findText", {c.start, c.text, c.caseSensitive});
        expected.push_back(c.found);
    }
    // Without the case flag, findText gives undefined.
    TraceCall(queries, "findText", {0, "A"});
    expected.push_back("undefined");
    EXPECT_EQ(RunMovie(queries), expected);
}

}  // namespace
}  // namespace swf
