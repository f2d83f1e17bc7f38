// AsBroadcaster: gives any object a listener list and broadcastMessage.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <algorithm>
#include <iterator>

namespace swf {

namespace {

std::vector<cValue>* Listeners(cMachine& vm, const cValue& self) {
    cObject* list = vm.GetMember(self, "_listeners").Object();
    return list && list->IsArray() ? &list->Elements() : nullptr;
}

cValue AddListener(cMachine& vm, const cCall& call) {
    std::vector<cValue>* list = Listeners(vm, call.self);
    if (!list) return false;
    auto same = [&](const cValue& v) { return StrictlyEqual(v, call.Arg(0)); };
    if (std::find_if(list->begin(), list->end(), same) == list->end()) list->push_back(call.Arg(0));
    return true;
}

cValue RemoveListener(cMachine& vm, const cCall& call) {
    std::vector<cValue>* list = Listeners(vm, call.self);
    if (!list) return false;
    auto same = [&](const cValue& v) { return StrictlyEqual(v, call.Arg(0)); };
    auto found = std::find_if(list->begin(), list->end(), same);
    if (found == list->end()) return false;
    list->erase(found);
    return true;
}

cValue BroadcastMessage(cMachine& vm, const cCall& call) {
    std::vector<cValue>* list = Listeners(vm, call.self);
    if (!list || call.Count() == 0) return {};
    std::string message = vm.ToString(call.Arg(0));
    std::vector<cValue> args(call.args.begin() + 1, call.args.end());
    // A listener may remove itself while it is called.
    std::vector<cValue> snapshot = *list;
    for (const cValue& listener : snapshot) vm.CallMethod(listener, message, args);
    return !snapshot.empty();
}

const cMethodEntry kMethods[] = {
    {"addListener", AddListener},
    {"removeListener", RemoveListener},
    {"broadcastMessage", BroadcastMessage},
};

cValue Initialize(cMachine& vm, const cCall& call) {
    cObject* target = call.Arg(0).Object();
    if (!target) return {};
    vm.DefineMethods(target, kMethods, std::size(kMethods));
    vm.DefineHidden(target, "_listeners", vm.NewArray());
    return {};
}

}  // namespace

void InstallAsBroadcaster(cMachine& vm) {
    cObject* broadcaster = vm.NewObject();
    vm.DefineMethods(broadcaster, kMethods, std::size(kMethods));
    vm.DefineHidden(broadcaster, "initialize", vm.NewNativeFunction(Initialize));
    vm.DefineHidden(vm.Global(), "AsBroadcaster", broadcaster);
}

}  // namespace swf
