// LoadVars: variables as "name=value&..." text, loaded from a companion
// file.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/text_loading.h"
#include "swf/avm1/machine.h"
#include "swf/avm1/url_variables.h"

#include <iterator>

namespace swf {

namespace {

// When called without new, this answers undefined. With new, it hands back the object being built.
cValue Construct(cMachine&, const cCall& call) { return call.constructing ? call.self : cValue(); }

cValue Decode(cMachine& vm, const cCall& call) {
    if (!call.self.Object()) return {};
    // Each decoded pair is set as a member of this. A name that appears twice ends with the value
    // set last. If this is not an object, nothing is set.
    for (const auto& [name, value] : DecodeUrlVariables(vm.ToString(call.Arg(0)))) vm.SetMember(call.self, name, value);
    return {};
}

cValue ToString(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self) return "";
    std::string out;
    // Every enumerable member becomes name=value, with both parts encoded, and the pairs are
    // joined by '&'. For example, members a=1 and b=2 give "a=1&b=2". An object with no members
    // gives "".
    for (const std::string& name : vm.EnumerableNames(self)) {
        if (!out.empty()) out += '&';
        out += EncodeUrlComponent(name) + "=" + EncodeUrlComponent(vm.ToString(vm.GetMember(self, name)));
    }
    return out;
}

// The loaded text is handed to DeliverLoadedText along with the name "decode".
cValue OnData(cMachine& vm, const cCall& call) { return DeliverLoadedText(vm, call, "decode"); }

const cMethodEntry kMethods[] = {
    {"decode", Decode},
    {"toString", ToString},
    {"onData", OnData},
};

}  // namespace

void InstallLoadVars(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    // The shared text-loading methods go on the same prototype after the LoadVars methods are
    // defined.
    DefineTextLoadingMethods(vm, prototype);
    vm.DefineHidden(prototype, "contentType", "application/x-www-form-urlencoded");
    vm.DefineHidden(vm.Global(), "LoadVars", ctor);
}

}  // namespace swf
