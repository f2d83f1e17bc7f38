// How operators turn objects into primitives: which of valueOf and toString
// runs, how often, in which order, and what a result that is not a
// primitive becomes. Probe objects trace every call of their methods.
#include "action_assembler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace swf::test {
namespace {

using ::testing::ElementsAre;

enum : uint8_t {
    opAdd = 0x0A, opSubtract = 0x0B, opDivide = 0x0D, opAdd2 = 0x47, opLess2 = 0x48,
    opEquals2 = 0x49, opStrictEquals = 0x66, opGreater = 0x67, opReturn = 0x3E,
    opDefineLocal = 0x3C, opInitObject = 0x43, opNewObject = 0x40, opCallMethod = 0x52,
};

// What a probe's method returns: a primitive, or (nullopt) a new object.
using Result = std::optional<cOperand>;

cAssembler Method(const std::string& trace, const Result& result) {
    cAssembler body;
    body.TraceValue(trace);
    if (result) {
        body.Push({*result});
    } else {
        body.Push({0}).Op(opInitObject);
    }
    body.Op(opReturn);
    return body;
}

// var name = {valueOf: ..., toString: ...}; a method left out is undefined.
void DefineProbe(cAssembler& s, const std::string& name, std::optional<Result> valueOf,
                 std::optional<Result> toString) {
    s.Push({name, "valueOf"});
    if (valueOf) {
        s.Function("", {}, Method(name + ".valueOf", *valueOf));
    } else {
        s.Push({Undef()});
    }
    s.Push({"toString"});
    if (toString) {
        s.Function("", {}, Method(name + ".toString", *toString));
    } else {
        s.Push({Undef()});
    }
    s.Push({2}).Op(opInitObject).Op(opDefineLocal);
}

TEST(ValueCoercion, Add2ConvertsTheRightOperandFirst) {
    cAssembler s;
    DefineProbe(s, "a", Result(1), Result("A"));
    DefineProbe(s, "b", Result("x"), Result("B"));
    s.Get("a").Get("b").Op(opAdd2).Trace();
    EXPECT_THAT(RunScript(s), ElementsAre("b.valueOf", "a.valueOf", "1x"));
}

TEST(ValueCoercion, AnObjectLeftByValueOfConvertsAgain) {
    cAssembler s;
    DefineProbe(s, "o", Result(std::nullopt), Result(5));
    // A sum asks valueOf twice; a text asks toString, whose number prints as the type.
    s.Get("o").Push({1}).Op(opAdd2).Trace();
    s.Push({""}).Get("o").Op(opAdd2).Trace();
    EXPECT_THAT(RunScript(s), ElementsAre("o.valueOf", "o.valueOf", "NaN", "o.valueOf", "o.toString",
                                          "[type Object]"));
}

TEST(ValueCoercion, ToStringNeedsATextAndNeverFallsBackToValueOf) {
    const struct {
        std::optional<Result> toString;
        std::vector<std::string> traced;
    } cases[] = {
        {Result("text"), {"o.toString", "text"}},
        {Result(5), {"o.toString", "[type Object]"}},
        {Result(std::nullopt), {"o.toString", "[type Object]"}},
        {std::nullopt, {"[type Object]"}},
    };
    for (const auto& c : cases) {
        cAssembler s;
        DefineProbe(s, "o", Result("v"), c.toString);
        s.Get("o").Trace();
        EXPECT_EQ(RunScript(s), c.traced);
    }
}

TEST(ValueCoercion, ComparisonsStopAtAnObjectThatStaysAnObject) {
    cAssembler s;
    DefineProbe(s, "plain", Result(std::nullopt), std::nullopt);
    DefineProbe(s, "one", Result(1), std::nullopt);
    s.Get("plain").Get("one").Op(opLess2).Trace();  // "one" is never asked
    s.Get("one").Get("plain").Op(opLess2).Trace();
    s.Get("one").Push({0}).Op(opGreater).Trace();   // left operand first
    s.Push({"x"}).Push({1}).Op(opLess2).Trace();
    EXPECT_THAT(RunScript(s), ElementsAre("plain.valueOf", "false", "one.valueOf", "plain.valueOf", "false",
                                          "one.valueOf", "true", "undefined"));
}

TEST(ValueCoercion, LooseAndStrictEquality) {
    const struct {
        cOperand a, b;
        uint8_t op;
        const char* result;
    } cases[] = {
        {NAN, NAN, opEquals2, "true"},      {NAN, NAN, opStrictEquals, "true"},
        {"NaN", NAN, opEquals2, "false"},   {"0x10", 16, opEquals2, "true"},
        {"010", 8, opEquals2, "true"},      {Undef(), Null(), opStrictEquals, "false"},
    };
    for (const auto& c : cases) {
        cAssembler s;
        s.Push({c.a, c.b}).Op(c.op).Trace();
        EXPECT_THAT(RunScript(s), ElementsAre(c.result)) << c.a.text << c.a.number << " op " << int(c.op);
    }
}

TEST(ValueCoercion, AnObjectWithoutValueOfEqualsUndefined) {
    cAssembler s;
    DefineProbe(s, "bare", std::nullopt, std::nullopt);
    DefineProbe(s, "self", Result(std::nullopt), std::nullopt);
    s.Get("bare").Push({Undef()}).Op(opEquals2).Trace();
    s.Get("bare").Push({Null()}).Op(opEquals2).Trace();
    s.Get("self").Push({Undef()}).Op(opEquals2).Trace();
    s.Get("_global").Push({Undef()}).Op(opEquals2).Trace();
    EXPECT_THAT(RunScript(s), ElementsAre("true", "true", "self.valueOf", "false", "true"));
}

TEST(ValueCoercion, VersionFiveComparesTwoObjectsByValue) {
    // new Number(1) == new Number(1)
    cAssembler s;
    s.Push({1, 1, "Number"}).Op(opNewObject).Push({1, 1, "Number"}).Op(opNewObject).Op(opEquals2).Trace();
    EXPECT_THAT(RunScript(s, 5), ElementsAre("true"));
    EXPECT_THAT(RunScript(s, 6), ElementsAre("false"));
}

TEST(ValueCoercion, VersionFourOperatorsHaveTheirOwnOrder) {
    cAssembler s;
    DefineProbe(s, "a", Result(6), std::nullopt);
    DefineProbe(s, "b", Result(2), std::nullopt);
    s.Get("a").Get("b").Op(opAdd).Trace();
    s.Get("a").Get("b").Op(opSubtract).Trace();
    EXPECT_THAT(RunScript(s), ElementsAre("a.valueOf", "b.valueOf", "8", "b.valueOf", "a.valueOf", "4"));
}

TEST(ValueCoercion, VersionFourReadsLeadingNumbers) {
    cAssembler s;
    s.Push({"300", "150a"}).Op(opAdd).Trace();
    s.Push({"ab", "0x96"}).Op(opAdd).Trace();
    s.Push({3, 0}).Op(opInitObject).Op(opDivide).Trace();  // an object is 0
    EXPECT_THAT(RunScript(s, 4), ElementsAre("450", "0", "#ERROR#"));
    EXPECT_THAT(RunScript(s, 6), ElementsAre("NaN", "NaN", "NaN"));
}

TEST(ValueCoercion, VersionFourHasNoSpecialNamesNorGlobals) {
    cAssembler s;
    s.Get("this").Trace();
    s.Get("NaN").Trace();
    s.Set("_root", "mine").Get("_root").Trace();
    EXPECT_THAT(RunScript(s, 4), ElementsAre("undefined", "undefined", "mine"));
    EXPECT_THAT(RunScript(s, 6).at(1), "NaN");
}

TEST(ValueCoercion, MathConvertsItsFirstTwoArguments) {
    // Math.abs(a, b, c): b is converted although abs ignores it; c is not.
    cAssembler s;
    DefineProbe(s, "a", Result(-3), std::nullopt);
    DefineProbe(s, "b", Result(2), std::nullopt);
    DefineProbe(s, "c", Result(1), std::nullopt);
    s.Get("c").Get("b").Get("a").Push({3}).Get("Math").Push({"abs"}).Op(opCallMethod).Trace();
    EXPECT_THAT(RunScript(s), ElementsAre("a.valueOf", "b.valueOf", "3"));
}

TEST(ValueCoercion, TraceEndsALineAtACarriageReturn) {
    cAssembler s;
    s.TraceValue("a\rb\r\nc");
    EXPECT_THAT(RunScript(s), ElementsAre("a\nb\n\nc"));
}

}  // namespace
}  // namespace swf::test
