// flash.geom: the arithmetic of points, rectangles and matrices, and the
// way their methods treat fields that hold no numbers.
#include "action_assembler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace swf::test {
namespace {

class Geom : public ::testing::Test {
protected:
    cValue New(const char* cls, std::vector<cValue> args) {
        cValue geom = vm.GetMember(vm.GetMember(vm.Global(), "flash"), "geom");
        return vm.Construct(vm.GetMember(geom, cls), args);
    }
    std::string Text(const cValue& v) { return vm.ToString(v); }
    std::string Call(const cValue& o, const char* method, std::vector<cValue> args = {}) {
        return Text(vm.CallMethod(o, method, args));
    }

    cRecordingHost host;
    cMachine vm{8, &host};
};

TEST_F(Geom, PointKeepsWhatItWasGiven) {
    EXPECT_EQ(Text(New("Point", {})), "(x=0, y=0)");
    EXPECT_EQ(Text(New("Point", {1})), "(x=1, y=undefined)");
    cValue p = New("Point", {100, 200});
    EXPECT_EQ(Call(p, "add", {New("Point", {1, 2})}), "(x=101, y=202)");
    EXPECT_EQ(Call(p, "subtract", {cValue()}), "(x=NaN, y=NaN)");
    vm.CallMethod(p, "normalize", {10});
    EXPECT_EQ(Text(p), "(x=4.47213595499958, y=8.94427190999916)");
    cValue half = New("Point", {100, cValue::Null()});
    vm.CallMethod(half, "normalize", {1});  // only two numbers are scaled
    EXPECT_EQ(Text(half), "(x=100, y=null)");
    cValue point = vm.GetMember(vm.GetMember(vm.GetMember(vm.Global(), "flash"), "geom"), "Point");
    EXPECT_EQ(Call(point, "distance", {New("Point", {-100, 200}), New("Point", {100, 200})}), "200");
    EXPECT_EQ(Call(point, "interpolate", {New("Point", {-100, -200}), New("Point", {100, 200}), 0.5}), "(x=0, y=0)");
    EXPECT_EQ(Call(point, "polar", {5, std::atan(0.75)}), "(x=4, y=3)");
}

TEST_F(Geom, MatrixArithmetic) {
    const struct {
        const char* method;
        std::vector<cValue> args;
        const char* result;
    } cases[] = {
        {"invert", {}, "(a=-7, b=3, c=5, d=-2, tx=8, ty=-5)"},
        {"translate", {3, 5}, "(a=2, b=3, c=5, d=7, tx=12, ty=16)"},
        {"scale", {2, 3}, "(a=4, b=9, c=10, d=21, tx=18, ty=33)"},
        {"identity", {}, "(a=1, b=0, c=0, d=1, tx=0, ty=0)"},
    };
    for (const auto& c : cases) {
        cValue m = New("Matrix", {2, 3, 5, 7, 9, 11});
        vm.CallMethod(m, c.method, c.args);
        EXPECT_EQ(Text(m), c.result) << c.method;
    }
    cValue m = New("Matrix", {2, 3, 5, 7, 11, 13});
    EXPECT_EQ(Call(m, "transformPoint", {New("Point", {1, 1})}), "(x=18, y=23)");
    EXPECT_EQ(Call(m, "deltaTransformPoint", {New("Point", {1, 1})}), "(x=7, y=10)");
    cValue box = New("Matrix", {});
    vm.CallMethod(box, "createGradientBox", {200, 300});
    EXPECT_EQ(Text(box), "(a=0.1220703125, b=0, c=0, d=0.18310546875, tx=100, ty=150)");
}

TEST_F(Geom, RectangleEdgesWriteBackIntoTheFields) {
    const struct {
        const char* edge;
        cValue value;
        const char* result;
    } cases[] = {
        {"top", 0, "(x=1, y=0, w=5, h=10)"},      // the bottom edge stays
        {"left", 100, "(x=100, y=3, w=-94, h=7)"},  // the right edge stays
        {"right", 100, "(x=1, y=3, w=99, h=7)"},
        {"bottom", cValue(), "(x=1, y=3, w=5, h=NaN)"},
    };
    for (const auto& c : cases) {
        cValue r = New("Rectangle", {1, 3, 5, 7});
        vm.SetMember(r, c.edge, c.value);
        EXPECT_EQ(Text(r), c.result) << c.edge;
    }
}

TEST_F(Geom, RectangleTestsAnswerUndefinedForNaN) {
    cValue r = New("Rectangle", {1, 3, 5, 7});
    const struct {
        std::vector<cValue> args;
        const char* answer;
    } cases[] = {
        {{1, 3}, "true"}, {{6, 10}, "false"}, {{1, 2}, "false"}, {{4, NAN}, "undefined"}, {{}, "undefined"},
    };
    for (const auto& c : cases) EXPECT_EQ(Call(r, "contains", c.args), c.answer) << c.args.size();
    EXPECT_EQ(Call(r, "intersection", {New("Rectangle", {-1, -3, 5, 7})}), "(x=1, y=3, w=3, h=1)");
    EXPECT_EQ(Call(r, "intersection", {New("Rectangle", {30, 50, 1, 1})}), "(x=0, y=0, w=0, h=0)");
    EXPECT_EQ(Call(r, "intersects", {}), "false");
    EXPECT_EQ(Call(r, "union", {New("Rectangle", {3, 5, 7, 9})}), "(x=1, y=3, w=9, h=11)");
    EXPECT_EQ(Call(r, "equals", {vm.NewObject()}), "false");
}

}  // namespace
}  // namespace swf::test
