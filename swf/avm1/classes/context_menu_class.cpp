// ContextMenu: the items a right click would show. A saver shows no menu,
// so this only keeps what scripts set and copies it.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

// In the order scripts enumerate them (the machine lists the newest first).
const char* const kBuiltInItems[] = {"print", "forward_back", "rewind", "loop", "play", "quality", "zoom", "save"};

cObject* BuiltInItems(cMachine& vm, cObject* from) {
    cObject* items = vm.NewObject();
    for (const char* name : kBuiltInItems) vm.SetMember(items, name, from ? vm.GetMember(from, name) : cValue(true));
    return items;
}

// Fills `menu` as the constructor does; `builtIn` and `custom` null make new ones.
void Fill(cMachine& vm, cObject* menu, const cValue& onSelect, cObject* builtIn, cObject* custom) {
    vm.SetMember(menu, "onSelect", onSelect);
    vm.SetMember(menu, "builtInItems", BuiltInItems(vm, builtIn));
    std::vector<cValue> items;
    if (custom && custom->IsArray()) {
        for (const cValue& item : vm.ArrayValues(custom)) items.push_back(vm.CallMethod(item, "copy", {}));
    }
    vm.SetMember(menu, "customItems", vm.NewArray(std::move(items)));
}

cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!call.constructing || !self) return {};
    Fill(vm, self, call.Arg(0), nullptr, nullptr);
    return call.self;
}

cValue Copy(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self) return {};
    cObject* copy = vm.NewObject(self->Proto());
    Fill(vm, copy, vm.GetMember(self, "onSelect"), vm.GetMember(self, "builtInItems").Object(),
         vm.GetMember(self, "customItems").Object());
    return copy;
}

cValue HideBuiltInItems(cMachine& vm, const cCall& call) {
    cObject* items = vm.GetMember(call.self, "builtInItems").Object();
    if (!items) return {};
    for (const char* name : kBuiltInItems) vm.SetMember(items, name, false);
    return {};
}

const cMethodEntry kMethods[] = {
    {"copy", Copy},
    {"hideBuiltInItems", HideBuiltInItems},
};

}  // namespace

void InstallContextMenu(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineHidden(vm.Global(), "ContextMenu", ctor);
}

}  // namespace swf
