// flash.filters from scripts: constructors fill properties in their order
// and clamp them, and a clip's filters are copies both ways.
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

class FilterScriptTest : public ::testing::Test {
protected:
    // Appends the script as frame 1's DoAction tag, loads the movie and advances by zero, which
    // runs that frame once; every line traced by then is returned in order.
    std::vector<std::string> Run(const cAssembler& script) {
        movie.Tag(kDoAction, script.Bytes()).ShowFrame();
        player.SetOnTrace([this](const std::string& line) { heard.push_back(line); });
        player.Load(movie.Finish(), ".");
        player.Advance(0);
        return heard;
    }

    // name = new flash.filters.<className>(args...)
    static void New(cAssembler& script, const std::string& name, const std::string& className,
                    std::vector<cOperand> args) {
        // The name goes in first so it still lies under the new object when SetVariable (0x1D)
        // pops both; arguments go reversed so the first ends just below the count, e.g. {300, -1,
        // 100.7} pushes "blur", 100.7, -1, 300, 3, "flash".
        std::vector<cOperand> pushed{name};
        pushed.insert(pushed.end(), args.rbegin(), args.rend());
        pushed.emplace_back(int(args.size()));
        pushed.emplace_back("flash");
        script.Push(pushed).Op(0x1C).Push({"filters"}).Op(0x4E).Push({className}).Op(0x53).Op(0x1D);
    }

    static void TraceField(cAssembler& script, const std::string& object, const std::string& field) {
        script.Get(object).Push({field}).Op(0x4E).Trace();
    }

    cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
    cPlayer player;
    std::vector<std::string> heard;
};

TEST_F(FilterScriptTest, ConstructorsTakeArgumentsInOrderAndClampThem) {
    cAssembler script;
    New(script, "glow", "GlowFilter", {});
    TraceField(script, "glow", "color");
    TraceField(script, "glow", "blurX");
    // Each field is clamped: blurX 300 reads back as 255, blurY -1 as 0, quality 100.7 as 15.
    New(script, "blur", "BlurFilter", {300, -1, 100.7});
    for (const char* field : {"blurX", "blurY", "quality"}) TraceField(script, "blur", field);
    // Angle 370 should read back as 10, colour 0x1FF0000 as its low 24 bits 0xFF0000 (16711680),
    // alpha 0.5 as 127/255, and the unknown type "sideways" as "full".
    New(script, "bevel", "BevelFilter", {1, 370, 0x1FF0000, 0.5, 0, 1, 4, 4, 1, 1, "sideways"});
    for (const char* field : {"angle", "highlightColor", "highlightAlpha", "type"}) TraceField(script, "bevel", field);
    EXPECT_THAT(Run(script), ElementsAre("16711680", "6", "255", "0", "15", "10", "16711680", "0.498039215686275",
                                         "full"));
}

TEST_F(FilterScriptTest, AConvolutionColourGivenWithoutAlphaIsOpaque) {
    cAssembler script;
    // Seven arguments stop before the colour; the eighth (128) and ninth (0.5) are added one at a
    // time, so alpha reads 0 with no colour, 1 with only a colour, and 127/255 with both.
    const std::vector<cOperand> sevenArgs{3, 3, 0, 9, 0, true, true};
    std::vector<cOperand> withColour = sevenArgs;
    withColour.emplace_back(128);
    std::vector<cOperand> withAlpha = withColour;
    withAlpha.emplace_back(0.5);
    New(script, "without", "ConvolutionFilter", sevenArgs);
    New(script, "colour", "ConvolutionFilter", withColour);
    New(script, "both", "ConvolutionFilter", withAlpha);
    for (const char* name : {"without", "colour", "both"}) TraceField(script, name, "alpha");
    EXPECT_THAT(Run(script), ElementsAre("0", "1", "0.498039215686275"));
}

TEST_F(FilterScriptTest, GradientStopsOutliveAShorterGradient) {
    cAssembler script;
    New(script, "glow", "GradientGlowFilter", {});
    // Sets glow.<field> to a new array: values pushed reversed, then their count for InitArray
    // (0x42), then SetMember (0x4F) stores it.
    auto set = [&](const char* field, std::vector<cOperand> values) {
        script.Get("glow").Push({field});
        std::vector<cOperand> pushed(values.rbegin(), values.rend());
        pushed.emplace_back(int(values.size()));
        script.Push(pushed).Op(0x42).Op(0x4F);
    };
    auto trace = [&] {
        for (const char* field : {"colors", "alphas", "ratios"}) TraceField(script, "glow", field);
    };
    set("colors", {1, 2, 3});
    set("alphas", {0.5});           // the rest opaque
    set("ratios", {10, 20, 30, 40});  // no longer than the colours
    // Ratios are cut to the three colours; the single alpha 0.5 reads back as 128/255, with the
    // two missing entries at 1.
    trace();
    set("ratios", {50});  // shorter: one stop left
    // One ratio shortens the colours and alphas to a single stop too.
    trace();
    set("colors", {4, 5, 6});  // the stops past the first come back
    // Ratios 20 and 30 reappear, so a shorter gradient only hides the stops past its length.
    trace();
    // A three-character string counts as three entries, each converting to 0.
    script.Get("glow").Push({"colors", "ABC"}).Op(0x4F);  // three values that are no numbers
    TraceField(script, "glow", "colors");
    EXPECT_THAT(Run(script), ElementsAre("1,2,3", "0.501960784313725,1,1", "10,20,30",  //
                                         "1", "0.501960784313725", "50",               //
                                         "4,5,6", "0.501960784313725,1,1", "50,20,30", "0,0,0"));
}

TEST_F(FilterScriptTest, AMapPointThatThrowsIsStillStored) {
    cAssembler script;
    // first and second are objects whose valueOf throws their name.
    for (const char* name : {"first", "second"}) {
        // Each object comes from new Object() stored with DefineLocal (0x3C); the valueOf set next
        // throws (0x2A) the object's own name.
        script.Push({name, 0, "Object"}).Op(0x40).Op(0x3C);
        script.Get(name).Push({"valueOf"}).Function("", {}, cAssembler().Push({name}).Op(0x2A)).Op(0x4F);
    }
    New(script, "map", "DisplacementMapFilter", {});
    auto setPoint = [&](const cOperand& x, const cOperand& y) {
        cAssembler body;
        // Builds map.mapPoint = {x: ..., y: ...} inside a try whose catch traces the thrown value,
        // then traces the point whatever happened, so both what threw and what was kept show.
        body.Get("map").Push({"mapPoint", "x"});
        // Texts name the variables whose objects are pushed.
        auto field = [&body](const cOperand& v) { v.kind == cOperand::Text ? body.Get(v.text) : body.Push({v}); };
        field(x);
        body.Push({"y"});
        field(y);
        body.Push({2}).Op(0x43).Op(0x4F);
        script.Try("e", body, cAssembler().Get("e").Trace());
        script.Get("map").Push({"mapPoint"}).Op(0x4E).Trace();
    };
    // The throw from first's valueOf is caught, yet the point is still stored, with x read as
    // -2147483648 beside y 8.
    setPoint("first", 8);
    // Only "second" is caught because x converts before y; both coordinates then read -2147483648.
    setPoint("second", "first");  // x converts first
    setPoint(3, 4);
    EXPECT_THAT(Run(script), ElementsAre("first", "(x=-2147483648, y=8)", "second", "(x=-2147483648, y=-2147483648)",
                                         "(x=3, y=4)"));
}

TEST_F(FilterScriptTest, AClipKeepsCopiesOfItsFilters) {
    cAssembler script;
    // createEmptyMovieClip("mc", 1), with its arguments reversed, then the count 2 and the target.
    script.Push({1, "mc", 2, "_root"}).Op(0x1C).Push({"createEmptyMovieClip"}).Op(0x52).Op(0x17);
    New(script, "blur", "BlurFilter", {2, 2, 1});
    New(script, "glow", "GlowFilter", {});
    // mc.filters = [blur, 3, glow]: the number is passed over.
    script.Get("mc").Push({"filters"}).Get("glow").Push({3}).Get("blur").Push({3}).Op(0x42).Op(0x4F);
    script.Get("blur").Push({"blurX", 50}).Op(0x4F);  // the clip's copy stays as it was
    script.Get("mc").Push({"filters"}).Op(0x4E).Push({"length"}).Op(0x4E).Trace();
    script.Get("mc").Push({"filters"}).Op(0x4E).Push({0}).Op(0x4E).Push({"blurX"}).Op(0x4E).Trace();
    // Index 1 must hold the glow, so the number left no gap in the clip's list.
    script.Get("mc").Push({"filters"}).Op(0x4E).Push({1}).Op(0x4E).Get("flash").Push({"filters"}).Op(0x4E);
    script.Push({"GlowFilter"}).Op(0x4E).Op(0x54).Trace();  // instanceof
    EXPECT_THAT(Run(script), ElementsAre("2", "2", "true"));
}

}  // namespace
}  // namespace swf
