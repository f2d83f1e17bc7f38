// ContextMenuItem: one custom item of a ContextMenu; kept, never shown.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

// Both the constructor and copy fill an item through this one place. A copy therefore gets exactly
// these five members, read from the source when copy runs, and nothing else the source may have
// gained.
void Fill(cMachine& vm, cObject* item, const cValue& caption, const cValue& onSelect, const cValue& separatorBefore,
          const cValue& enabled, const cValue& visible) {
    vm.SetMember(item, "caption", caption);
    vm.SetMember(item, "onSelect", onSelect);
    vm.SetMember(item, "separatorBefore", separatorBefore);
    vm.SetMember(item, "enabled", enabled);
    vm.SetMember(item, "visible", visible);
}

// Flags left out take their defaults: no separator, enabled, visible.
cValue FlagOr(cMachine& vm, const cCall& call, size_t index, bool fallback) {
    // The check is on the argument count, not the value. An omitted flag takes the fallback, but a
    // flag passed as undefined goes through ToBoolean and becomes false: new ContextMenuItem("a",
    // f, false, undefined) gives enabled false, while new ContextMenuItem("a", f, false) gives
    // enabled true.
    return call.Count() > index ? cValue(vm.ToBoolean(call.Arg(index))) : cValue(fallback);
}

cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    // Called without new, or with no object as this, it sets nothing and returns undefined.
    if (!call.constructing || !self) return {};
    Fill(vm, self, call.Arg(0), call.Arg(1), FlagOr(vm, call, 2, false), FlagOr(vm, call, 3, true),
         FlagOr(vm, call, 4, true));
    return call.self;
}

cValue Copy(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self) return {};
    // The copy inherits from the original's prototype, so copying an instance of a subclass gives
    // another instance of that subclass.
    cObject* copy = vm.NewObject(self->Proto());
    Fill(vm, copy, vm.GetMember(self, "caption"), vm.GetMember(self, "onSelect"),
         vm.GetMember(self, "separatorBefore"), vm.GetMember(self, "enabled"), vm.GetMember(self, "visible"));
    return copy;
}

const cMethodEntry kMethods[] = {
    {"copy", Copy},
};

}  // namespace

void InstallContextMenuItem(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineHidden(vm.Global(), "ContextMenuItem", ctor);
}

}  // namespace swf
