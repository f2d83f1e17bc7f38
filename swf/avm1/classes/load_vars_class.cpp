// LoadVars: variables as "name=value&..." text, loaded from a companion
// file.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"
#include "swf/avm1/url_variables.h"

#include <iterator>

namespace swf {

namespace {

cValue Construct(cMachine&, const cCall& call) { return call.constructing ? call.self : cValue(); }

cValue Decode(cMachine& vm, const cCall& call) {
    if (!call.self.Object()) return {};
    for (const auto& [name, value] : DecodeUrlVariables(vm.ToString(call.Arg(0)))) vm.SetMember(call.self, name, value);
    return {};
}

cValue ToString(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self) return "";
    std::string out;
    for (const std::string& name : vm.EnumerableNames(self)) {
        if (!out.empty()) out += '&';
        out += EncodeUrlComponent(name) + "=" + EncodeUrlComponent(vm.ToString(vm.GetMember(self, name)));
    }
    return out;
}

cValue Load(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self || call.Count() == 0) return false;
    vm.SetMember(self, "loaded", false);
    vm.SetMember(self, "_bytesLoaded", 0);
    vm.Loads().Add(vm, self, vm.ToString(call.Arg(0)), cLoadQueue::Kind::Data);
    return true;
}

// Nothing is sent anywhere; the answer's target hears a failed load.
cValue SendAndLoad(cMachine& vm, const cCall& call) {
    cObject* target = call.Arg(1).Object();
    if (!call.self.Object() || !target) return false;
    vm.SetMember(target, "loaded", false);
    vm.Loads().Add(vm, target, "", cLoadQueue::Kind::Data);
    return true;
}

cValue Send(cMachine&, const cCall&) { return false; }
cValue Nothing(cMachine&, const cCall&) { return {}; }
cValue GetBytesLoaded(cMachine& vm, const cCall& call) { return vm.GetMember(call.self, "_bytesLoaded"); }
cValue GetBytesTotal(cMachine& vm, const cCall& call) { return vm.GetMember(call.self, "_bytesTotal"); }

cValue OnData(cMachine& vm, const cCall& call) {
    if (call.Arg(0).IsUndefined()) {
        vm.CallMethod(call.self, "onLoad", {false});
        return {};
    }
    vm.CallMethod(call.self, "decode", {call.Arg(0)});
    vm.SetMember(call.self, "loaded", true);
    vm.CallMethod(call.self, "onLoad", {true});
    return {};
}

const cMethodEntry kMethods[] = {
    {"load", Load},
    {"send", Send},
    {"sendAndLoad", SendAndLoad},
    {"decode", Decode},
    {"toString", ToString},
    {"getBytesLoaded", GetBytesLoaded},
    {"getBytesTotal", GetBytesTotal},
    {"addRequestHeader", Nothing},
    {"onData", OnData},
    {"onLoad", Nothing},
};

}  // namespace

void InstallLoadVars(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineHidden(prototype, "contentType", "application/x-www-form-urlencoded");
    vm.DefineHidden(vm.Global(), "LoadVars", ctor);
}

}  // namespace swf
