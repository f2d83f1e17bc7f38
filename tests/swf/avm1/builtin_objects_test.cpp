// The root classes and the tools movies use on any object: Object() and
// Function() called and constructed, enumeration order, addProperty,
// ASSetPropFlags, watch, AsBroadcaster, ASnative.
#include "action_assembler.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace swf::test {
namespace {

using ::testing::ElementsAre;

enum : uint8_t {
    opGetMember = 0x4E, opSetMember = 0x4F, opCallFunction = 0x3D, opCallMethod = 0x52,
    opNewObject = 0x40, opInitObject = 0x43, opTypeOf = 0x44, opDelete = 0x3A, opPop = 0x17,
    opEnumerate2 = 0x55, opEquals2 = 0x49, opStrictEquals = 0x66, opThrow = 0x2A, opReturn = 0x3E,
};

cValue AnswerTen(cMachine&, const cCall&) { return 10; }

class BuiltinObjects : public ::testing::Test {
protected:
    cValue Global(const std::string& name) { return vm.GetMember(vm.Global(), name); }
    std::string Str(const cValue& v) { return vm.ToString(v); }

    cRecordingHost host;
    cMachine vm{8, &host};
};

TEST_F(BuiltinObjects, ObjectWrapsPrimitivesCalledOrConstructed) {
    for (cValue made : {vm.Call(Global("Object"), cValue(), {"hi"}), vm.Construct(Global("Object"), {"hi"})}) {
        ASSERT_TRUE(made.IsObject());
        EXPECT_EQ(Str(made), "hi");
        EXPECT_EQ(vm.TypeOf(made), "object");
    }
    cObject* given = vm.NewObject();
    EXPECT_EQ(vm.Construct(Global("Object"), {given}).Object(), given);
    // Called without an object, it makes one with no prototype at all.
    cValue bare = vm.Call(Global("Object"), cValue(), {});
    EXPECT_EQ(bare.Object()->Proto(), nullptr);
    EXPECT_EQ(Str(bare), "[type Object]");
    EXPECT_TRUE(vm.GetMember(bare, "__proto__").IsUndefined());
    EXPECT_EQ(vm.Construct(Global("Object"), {}).Object()->Proto(), vm.Prototypes().object);
}

TEST_F(BuiltinObjects, FunctionGivesItsArgumentBackOrABareObject) {
    cObject* fn = vm.NewNativeFunction(AnswerTen);
    EXPECT_EQ(vm.Call(Global("Function"), cValue(), {fn, 2}).Object(), fn);
    EXPECT_TRUE(vm.Call(Global("Function"), cValue(), {true}).Boolean());
    cObject* bare = vm.Call(Global("Function"), cValue(), {}).Object();
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Proto(), nullptr);
    EXPECT_EQ(vm.TypeOf(vm.GetMember(Global("Function"), "prototype")), "object");
}

TEST_F(BuiltinObjects, PrototypesAndGlobalKeepTheirShape) {
    cObject* fn = vm.NewNativeFunction(AnswerTen);
    vm.MakeClass(fn, vm.NewObject());
    for (cValue owner : {Global("Object"), cValue(fn)}) {
        EXPECT_FALSE(vm.DeleteMember(owner, "prototype"));
        EXPECT_TRUE(vm.GetMember(owner, "prototype").IsObject());
    }
    // _global inherits nothing.
    EXPECT_TRUE(vm.GetMember(vm.Global(), "hasOwnProperty").IsUndefined());
    EXPECT_EQ(vm.Global()->Proto(), nullptr);
}

TEST_F(BuiltinObjects, EnumerationListsTheFarthestPrototypeFirst) {
    // proto gets c, b, a (InitObject's order), then d; the object shadows c.
    cAssembler s;
    s.Push({"proto", "a", 1, "b", 2, "c", 3, 3}).Op(opInitObject).Op(0x3C);
    s.Push({"o", "__proto__"}).Get("proto").Push({1}).Op(opInitObject).Op(0x3C);
    s.Get("o").Push({"c", 5}).Op(opSetMember);
    s.Get("o").Push({"e", 6}).Op(opSetMember);
    s.Get("proto").Push({"d", 4}).Op(opSetMember);
    s.Get("o").Op(opEnumerate2);
    s.Label("next").StoreRegister(1).Push({Null()}).Op(opEquals2).If("done");
    s.Push({Reg(1)}).Trace().Jump("next");
    s.Label("done");
    EXPECT_THAT(RunScript(s, 7), ElementsAre("d", "a", "b", "e", "c"));
}

TEST_F(BuiltinObjects, AddPropertyWantsAFunctionOrNullAsSetter) {
    cObject* o = vm.NewObject();
    cObject* getter = vm.NewNativeFunction(AnswerTen);
    const struct {
        std::vector<cValue> args;
        bool added;
    } cases[] = {
        {{"p", getter}, false},                      // no setter given
        {{"p", getter, cValue::Null()}, true},       // read-only
        {{"p", getter, 3}, false},
        {{"p", cValue::Null(), getter}, false},
        {{"p", getter, getter}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vm.CallMethod(o, "addProperty", c.args).Boolean(), c.added) << c.args.size();
    }
}

TEST_F(BuiltinObjects, GettersOnArraysWinOverElementsAndLength) {
    cObject* a = vm.NewArray({1, 2, 3});
    cObject* getter = vm.NewNativeFunction(AnswerTen);
    vm.CallMethod(a, "addProperty", {"length", getter, cValue::Null()});
    vm.CallMethod(a, "addProperty", {"1", getter, cValue::Null()});
    EXPECT_EQ(vm.ToNumber(vm.GetMember(a, "length")), 10);
    EXPECT_EQ(vm.ToNumber(vm.GetMember(a, "1")), 10);
    vm.SetMember(a, "1", 5);  // read-only: the element stays
    EXPECT_EQ(vm.ToNumber(vm.GetMember(a, "1")), 10);
    EXPECT_EQ(vm.ToNumber(vm.CallMethod(a, "pop", {})), 3);
}

TEST(BuiltinObjectsByVersion, SetPropFlagsVersionBitsHideFromOlderMovies) {
    const struct {
        int flag;
        int visibleFrom;  // the first version that sees the property
        int hiddenOnlyIn = 0;
    } cases[] = {{0x80, 6}, {0x100, 0, 6}, {0x400, 7}, {0x1000, 8}, {0x2000, 9}, {0x200, 0}};
    for (int version : {5, 6, 7, 8}) {
        for (const auto& c : cases) {
            cMachine vm(version);
            cObject* o = vm.NewObject();
            vm.SetMember(o, "p", 1);
            cValue setPropFlags = vm.GetMember(vm.Global(), "ASSetPropFlags");
            vm.Call(setPropFlags, cValue(), {o, "p", c.flag});
            bool hidden = version < c.visibleFrom || version == c.hiddenOnlyIn;
            EXPECT_EQ(vm.GetMember(o, "p").IsUndefined(), hidden) << version << " " << c.flag;
            EXPECT_EQ(vm.EnumerableNames(o).empty(), hidden) << version << " " << c.flag;
            // Clearing the bit shows the property again.
            vm.Call(setPropFlags, cValue(), {o, "p", 0, c.flag});
            EXPECT_EQ(vm.ToNumber(vm.GetMember(o, "p")), 1) << version << " " << c.flag;
        }
    }
}

// The flash package came with version 8: older movies find no such name
// until they clear its version bit themselves.
TEST(BuiltinObjectsByVersion, TheFlashPackageIsHiddenFromMoviesBeforeVersion8) {
    for (int version : {6, 7, 8}) {
        cMachine vm(version);
        EXPECT_EQ(vm.GetMember(vm.Global(), "flash").IsUndefined(), version < 8) << version;
        EXPECT_FALSE(vm.GetMember(vm.Global(), "Camera").IsUndefined()) << version;
        vm.Call(vm.GetMember(vm.Global(), "ASSetPropFlags"), cValue(), {vm.Global(), "flash", 0, 0x1000});
        cValue geom = vm.GetMember(vm.GetMember(vm.Global(), "flash"), "geom");
        EXPECT_TRUE(vm.GetMember(geom, "Point").IsObject()) << version;
    }
}

TEST_F(BuiltinObjects, AThrowingWatcherLeavesThePropertyUndefined) {
    cAssembler watcher;
    watcher.Push({"too low"}).Op(opThrow);
    cAssembler s;
    s.Push({"o", "v", 1, 1}).Op(opInitObject).Op(0x3C);
    s.Function("", {}, watcher).Push({"v", 2}).Get("o").Push({"watch"}).Op(opCallMethod).Op(opPop);
    cAssembler assign;
    assign.Get("o").Push({"v", 2}).Op(opSetMember);
    cAssembler report;
    report.Get("e").Trace();
    s.Try("e", assign, report);
    s.Get("o").Push({"v"}).Op(opGetMember).Trace();
    EXPECT_THAT(RunScript(s, 7), ElementsAre("too low", "undefined"));
}

TEST_F(BuiltinObjects, BroadcasterListenersMatchLooselyAndShareTheMethods) {
    cValue broadcaster = Global("AsBroadcaster");
    EXPECT_EQ(vm.TypeOf(broadcaster), "function");
    cObject* o = vm.NewObject();
    vm.CallMethod(broadcaster, "initialize", {o});
    EXPECT_EQ(vm.GetMember(o, "addListener").Object(), vm.GetMember(broadcaster, "addListener").Object());
    auto listeners = [&] { return Str(vm.GetMember(o, "_listeners")); };
    vm.CallMethod(o, "addListener", {cValue()});
    vm.CallMethod(o, "addListener", {cValue::Null()});  // replaces undefined
    vm.CallMethod(o, "addListener", {false});
    EXPECT_EQ(listeners(), "null,false");
    vm.CallMethod(o, "addListener", {cValue::Null()});  // moves to the end
    EXPECT_EQ(listeners(), "false,null");
    EXPECT_TRUE(vm.CallMethod(o, "removeListener", {cValue()}).Boolean());
    EXPECT_FALSE(vm.CallMethod(o, "removeListener", {cValue()}).Boolean());
    EXPECT_EQ(listeners(), "false");
    // A list that a script took away is made anew.
    vm.SetMember(o, "_listeners", cValue::Null());
    EXPECT_TRUE(vm.CallMethod(o, "addListener", {1}).Boolean());
    EXPECT_EQ(listeners(), "1");
}

TEST_F(BuiltinObjects, ErrorTakesItsMessageAndAnUncaughtOneIsReported) {
    cValue plain = vm.Construct(Global("Error"), {});
    EXPECT_EQ(Str(plain), "Error");
    EXPECT_FALSE(vm.CallMethod(plain, "hasOwnProperty", {"message"}).Boolean());
    cValue given = vm.Construct(Global("Error"), {"boom"});
    EXPECT_EQ(Str(vm.GetMember(given, "name")), "Error");
    EXPECT_TRUE(vm.CallMethod(given, "hasOwnProperty", {"message"}).Boolean());

    cAssembler s;
    s.Push({"boom", 1, "Error"}).Op(opNewObject).Op(opThrow);
    EXPECT_THAT(RunScript(s, 7), ElementsAre("Warning: Uncaught exception, boom"));
}

TEST_F(BuiltinObjects, AsNativeFindsBuiltInsByTheirNumbers) {
    cValue asNative = Global("ASnative");
    auto call = [&](const std::vector<cValue>& args, const cValue& argument) {
        return vm.Call(vm.Call(asNative, cValue(), args), cValue(), {argument});
    };
    EXPECT_EQ(Str(call({100, 0}, "&")), "%26");
    EXPECT_EQ(Str(call({"100", "1"}, "%26")), "&");
    EXPECT_EQ(Str(call({100, 4294967296.0 + 1}, "%26")), "&");  // indices wrap at 32 bits
    EXPECT_EQ(vm.ToNumber(call({200, 9}, 16)), 4);  // Math.sqrt
    // Anything but exactly two arguments finds nothing.
    EXPECT_TRUE(vm.Call(asNative, cValue(), {100}).IsUndefined());
    EXPECT_TRUE(vm.Call(asNative, cValue(), {100, 0, 0}).IsUndefined());
    EXPECT_TRUE(vm.Call(asNative, cValue(), {"onehundred", 0}).IsUndefined());
    // A Math number without a function still converts what it is given.
    cObject* noisy = vm.NewObject();
    vm.SetMember(noisy, "valueOf", vm.NewNativeFunction([](cMachine& m, const cCall&) -> cValue {
        m.Trace("valueOf");
        return 1;
    }));
    EXPECT_TRUE(std::isnan(vm.ToNumber(call({200, 50}, noisy))));
    EXPECT_THAT(host.traced, ElementsAre("valueOf"));
    // 100,4 is trace as a function.
    call({100, 4}, "traced");
    EXPECT_THAT(host.traced, ElementsAre("valueOf", "traced"));
}

}  // namespace
}  // namespace swf::test
