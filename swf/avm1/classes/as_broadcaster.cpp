// AsBroadcaster: gives any object a listener list and broadcastMessage.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <algorithm>
#include <iterator>

namespace swf {

namespace {

cObject* ListenerArray(cMachine& vm, const cValue& self) {
    cObject* list = vm.GetMember(self, "_listeners").Object();
    return list && list->IsArray() ? list : nullptr;
}

// Listeners are matched with ==, so undefined and null stand for each other.
bool RemoveFirstEqual(cMachine& vm, std::vector<cValue>& list, const cValue& listener) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (vm.LooseEquals(list[i], listener)) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

// Adding a listener again moves it to the end.
cValue AddListener(cMachine& vm, const cCall& call) {
    cObject* array = ListenerArray(vm, call.self);
    if (!array) {
        vm.SetMember(call.self, "_listeners", vm.NewArray({call.Arg(0)}));
        return true;
    }
    std::vector<cValue> list = vm.ArrayValues(array);
    RemoveFirstEqual(vm, list, call.Arg(0));
    list.push_back(call.Arg(0));
    // == may have called a script that replaced the list.
    if (cObject* current = ListenerArray(vm, call.self)) vm.SetArrayValues(current, list);
    return true;
}

cValue RemoveListener(cMachine& vm, const cCall& call) {
    cObject* array = ListenerArray(vm, call.self);
    if (!array) return false;
    std::vector<cValue> list = vm.ArrayValues(array);
    if (!RemoveFirstEqual(vm, list, call.Arg(0))) return false;
    vm.SetArrayValues(array, list);
    return true;
}

cValue BroadcastMessage(cMachine& vm, const cCall& call) {
    cObject* array = ListenerArray(vm, call.self);
    if (!array || call.Count() == 0) return {};
    std::string message = vm.ToString(call.Arg(0));
    std::vector<cValue> args(call.args.begin() + 1, call.args.end());
    // A listener may remove itself while it is called.
    std::vector<cValue> snapshot = vm.ArrayValues(array);
    for (const cValue& listener : snapshot) vm.CallMethod(listener, message, args);
    return !snapshot.empty();
}

const cMethodEntry kMethods[] = {
    {"addListener", AddListener},
    {"removeListener", RemoveListener},
    {"broadcastMessage", BroadcastMessage},
};

// The methods given are AsBroadcaster's own, read when initialize runs.
cValue Initialize(cMachine& vm, const cCall& call) {
    cObject* target = call.Arg(0).Object();
    cObject* broadcaster = vm.GetMember(vm.Global(), "AsBroadcaster").Object();
    if (!target || !broadcaster) return {};
    for (const cMethodEntry& method : kMethods) {
        vm.DefineHidden(target, method.name, vm.GetMember(broadcaster, method.name));
    }
    vm.DefineHidden(target, "_listeners", vm.NewArray());
    return {};
}

cValue Construct(cMachine&, const cCall&) { return {}; }

}  // namespace

void InstallAsBroadcaster(cMachine& vm) {
    cObject* broadcaster = vm.NewNativeFunction(Construct);
    vm.MakeClass(broadcaster, vm.NewObject());
    vm.DefineMethods(broadcaster, kMethods, std::size(kMethods));
    vm.DefineHidden(broadcaster, "initialize", vm.NewNativeFunction(Initialize));
    vm.DefineHidden(vm.Global(), "AsBroadcaster", broadcaster);
}

void ShareBroadcasterMethods(cMachine& vm, cObject* prototype) {
    cObject* broadcaster = vm.GetMember(vm.Global(), "AsBroadcaster").Object();
    for (const char* name : {"addListener", "removeListener", "broadcastMessage"}) {
        vm.DefineHidden(prototype, name, broadcaster ? vm.GetMember(broadcaster, name) : cValue());
    }
}

}  // namespace swf
