// Key: the keyboard's state, its key-code constants and its listeners,
// which hear onKeyDown and onKeyUp.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

// A code outside what a keyboard sends answers false.
bool Within(int code) { return code >= 0 && code < cInputState::kKeyCodes; }

// The code is converted with ToInt32, and Within is checked before the table is read, so a
// negative or too-large code answers false and never indexes past the table. For example,
// isDown(37) reads down[37], the slot that Key.LEFT names.
cValue IsDown(cMachine& vm, const cCall& call) {
    int code = vm.ToInt32(call.Arg(0));
    return Within(code) && vm.Input().down[size_t(code)];
}

// This keeps the same guard as isDown and reads the toggled table instead of the down table.
cValue IsToggled(cMachine& vm, const cCall& call) {
    int code = vm.ToInt32(call.Arg(0));
    return Within(code) && vm.Input().toggled[size_t(code)];
}

// getCode answers the last code as it is stored. getAscii turns the last character into a double,
// so scripts get a number and not a string.
cValue GetCode(cMachine& vm, const cCall&) { return vm.Input().lastCode; }
cValue GetAscii(cMachine& vm, const cCall&) { return double(vm.Input().lastCharacter); }

const cMethodEntry kMethods[] = {
    {"isDown", IsDown},
    {"isToggled", IsToggled},
    {"getCode", GetCode},
    {"getAscii", GetAscii},
};

}  // namespace

// Key is a plain object, not a class, so it has no constructor or prototype. AsBroadcaster must
// already be on the global object, because the object becomes a broadcaster only after its methods
// and constants are defined.
void InstallKey(cMachine& vm) {
    cObject* key = vm.NewObject();
    vm.DefineMethods(key, kMethods, std::size(kMethods));
    const std::pair<const char*, double> constants[] = {
        {"ALT", 18},  {"BACKSPACE", 8}, {"CAPSLOCK", 20}, {"CONTROL", 17}, {"DELETEKEY", 46},
        {"DOWN", 40}, {"END", 35},      {"ENTER", 13},    {"ESCAPE", 27},  {"HOME", 36},
        {"INSERT", 45}, {"LEFT", 37},   {"PGDN", 34},     {"PGUP", 33},    {"RIGHT", 39},
        {"SHIFT", 16}, {"SPACE", 32},   {"TAB", 9},       {"UP", 38},
    };
    for (const auto& [name, value] : constants) {
        // The assignment replaces whatever flags Define gave. Each constant ends up hidden from
        // enumeration, undeletable and read-only.
        key->Define(vm.Key(name), name, value).flags = propDontEnum | propDontDelete | propReadOnly;
    }
    vm.CallMethod(vm.GetMember(vm.Global(), "AsBroadcaster"), "initialize", {key});
    vm.DefineHidden(vm.Global(), "Key", key);
}

}  // namespace swf
