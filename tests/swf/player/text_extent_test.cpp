// TextFormat.getTextExtent with a font the movie carries: "Clock", 1024
// units an em, 'A' one em wide, ascent 800 and descent 200.
#include "action_assembler.h"
#include "swf/player.h"
#include "swf/support/font_writer.h"
#include "swf/support/swf_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace swf {
namespace {

using test::cAssembler;
using ::testing::ElementsAre;

constexpr uint16_t kDoAction = 12;
constexpr uint16_t kDefineFont2 = 48;

// Traces ascent, descent, width, height, textFieldWidth and textFieldHeight
// of new TextFormat("Clock", 20).getTextExtent(args...).
std::vector<std::string> Extent(std::vector<test::cOperand> args) {
    test::cSwfWriter movie{8, {0, 8000, 0, 8000}, 10};
    test::FontSpec font;
    font.codes = {'A', ' '};
    font.glyphs = {test::SquareGlyph(800), test::SquareGlyph(0)};
    font.advances = {1024, 512};
    movie.Tag(kDefineFont2, test::DefineFont2Body(font));
    cAssembler code;
    code.Push({"extent", 20, "Clock", 2, "TextFormat"}).Op(0x40);
    std::vector<test::cOperand> pushed(args.rbegin(), args.rend());
    pushed.push_back(int(args.size()));
    code.StoreRegister(1).Op(0x17).Push(pushed).Push({test::Reg(1), "getTextExtent"}).Op(0x52).Op(0x1D);
    for (const char* name : {"ascent", "descent", "width", "height", "textFieldWidth", "textFieldHeight"})
        code.Get("extent").Push({name}).Op(0x4E).Trace();
    movie.Tag(kDoAction, code.Bytes());
    movie.ShowFrame();
    cPlayer player;
    std::vector<std::string> traced;
    player.SetOnTrace([&](const std::string& line) { traced.push_back(line); });
    player.Load(movie.Finish(), ".");
    player.Advance(0);
    return traced;
}

TEST(TextExtent, OneLineMeasuresTheTextInWholePixels) {
    // Ascent 15.6 and descent 3.9 round to 16 and 4; "A A" is 50 wide.
    EXPECT_THAT(Extent({"A A"}), ElementsAre("16", "4", "50", "20", "54", "24"));
}

TEST(TextExtent, AWidthWrapsTheTextInAFieldThatWide) {
    // 40 pixels leave 36 for text: one 'A' a line, the first with its
    // trailing space.
    EXPECT_THAT(Extent({"A A", 40}), ElementsAre("16", "4", "30", "40", "40", "44"));
}

}  // namespace
}  // namespace swf
