// setInterval and setTimeout against the movie clock the host moves on.
#include "action_assembler.h"

#include <gtest/gtest.h>

namespace swf::test {
namespace {

class Timers : public ::testing::Test {
protected:
    // A function that traces its first argument.
    cValue Tracer() {
        cAssembler body;
        body.Get("what").Trace();
        cAssembler script;
        script.Push({"tracer"}).Function("", {"what"}, body).Op(0x1D);
        vm.RunActions(std::make_shared<const std::vector<uint8_t>>(script.Bytes()), vm.Global());
        return vm.GetMember(vm.Global(), "tracer");
    }
    cValue Call(const char* name, std::vector<cValue> args) { return vm.CallMethod(vm.Global(), name, args); }

    cRecordingHost host;
    cMachine vm{8, &host};
};

TEST_F(Timers, RefusedCallsGiveNoId) {
    cValue tracer = Tracer();
    cObject* object = vm.NewObject();
    const std::vector<std::vector<cValue>> refused = {
        {}, {tracer}, {tracer, cValue()}, {cValue(), 10}, {"", 100}, {object, "m"}, {object, "m", cValue()},
    };
    for (const auto& args : refused) EXPECT_TRUE(Call("setInterval", args).IsUndefined()) << args.size();
    EXPECT_EQ(vm.ToNumber(Call("setTimeout", {tracer, cValue::Null()})), 1);  // null counts as 0 ms
    EXPECT_EQ(vm.ToNumber(Call("setInterval", {object, "m", 5})), 2);
}

TEST_F(Timers, IntervalsRepeatTimeoutsRunOnceInDueOrder) {
    cValue tracer = Tracer();
    cValue every = Call("setInterval", {tracer, 100, "every"});
    Call("setTimeout", {tracer, 150, "once"});
    cValue cleared = Call("setTimeout", {tracer, 10, "never"});
    Call("clearTimeout", {cleared});
    for (int frame = 0; frame < 5; ++frame) vm.Timers().Advance(vm, 50);  // 250 ms
    Call("clearInterval", {every});
    vm.Timers().Advance(vm, 1000);
    EXPECT_EQ(host.traced, (std::vector<std::string>{"every", "once", "every"}));
}

TEST_F(Timers, ObjectMethodsAreLookedUpWhenDue) {
    cObject* object = vm.NewObject();
    Call("setInterval", {object, "tick", 10, "late"});
    vm.Timers().Advance(vm, 10);  // no method yet: nothing happens
    vm.SetMember(object, "tick", Tracer());
    vm.Timers().Advance(vm, 10);
    EXPECT_EQ(host.traced, (std::vector<std::string>{"late"}));
}

TEST_F(Timers, ATimerThatSetsAnotherDoesNotLoopWithinOneAdvance) {
    // A zero timeout that schedules a zero timeout runs once per advance.
    cAssembler body;
    body.Push({"again"}).Trace();
    body.Push({0, "f"}).Op(0x1C).Push({2, "setTimeout"}).Op(0x3D).Op(0x17);
    cAssembler script;
    script.Push({"f"}).Function("", {}, body).Op(0x1D);
    script.Push({0, "f"}).Op(0x1C).Push({2, "setTimeout"}).Op(0x3D).Op(0x17);
    vm.RunActions(std::make_shared<const std::vector<uint8_t>>(script.Bytes()), vm.Global());
    vm.Timers().Advance(vm, 1);
    vm.Timers().Advance(vm, 1);
    EXPECT_EQ(host.traced, (std::vector<std::string>{"again", "again"}));
}

}  // namespace
}  // namespace swf::test
