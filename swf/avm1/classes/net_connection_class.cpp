// NetConnection: a connection to null (local media) opens at once; a saver
// talks to no server, so a remote one never opens, and closing it reports
// the attempt's end with an empty status.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"
#include "swf/avm1/remote_call.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace swf {

namespace {

void Status(cMachine& vm, const cValue& self, const char* code) {
    cObject* event = vm.NewObject();
    vm.SetMember(event, "level", "status");
    vm.SetMember(event, "code", code);
    vm.CallMethod(self, "onStatus", {event});
}

// Open: connected to null; remote: waiting for a server that never answers.
bool Open(cMachine& vm, const cValue& self) { return vm.ToBoolean(vm.GetMember(self, "isConnected")); }
bool Waiting(cMachine& vm, const cValue& self) { return vm.ToBoolean(vm.GetMember(self, "_remote")); }

void CloseIfOpen(cMachine& vm, const cValue& self) {
    const bool remote = Waiting(vm, self);
    if (!Open(vm, self) && !remote) return;
    vm.DefineHidden(self.Object(), "isConnected", false);
    vm.DefineHidden(self.Object(), "_remote", false);
    Status(vm, self, "NetConnection.Connect.Closed");
    if (remote) vm.CallMethod(self, "onStatus", {});
}

cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!call.constructing || !self) return {};
    vm.DefineHidden(self, "isConnected", false);
    return call.self;
}

cValue Connect(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self || call.Count() == 0) return false;
    CloseIfOpen(vm, call.self);
    const cValue address = call.Arg(0);
    if (address.IsNull() || address.IsUndefined()) {
        vm.DefineHidden(self, "isConnected", true);
        Status(vm, call.self, "NetConnection.Connect.Success");
        return true;
    }
    vm.DefineHidden(self, "_remote", true);
    vm.DefineHidden(self, "_address", vm.ToString(address));
    return true;
}

cValue Close(cMachine& vm, const cCall& call) {
    if (call.self.Object()) CloseIfOpen(vm, call.self);
    return {};
}

// A remote call: the AMF message is made as a server would receive it, and
// handed to the host, since it can never be sent.
cValue Call(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self || call.Count() == 0 || !Waiting(vm, call.self)) return {};
    const double calls = vm.ToNumber(vm.GetMember(self, "_calls")) + 1;
    vm.DefineHidden(self, "_calls", std::isnan(calls) ? 1.0 : calls);
    const std::vector<cValue> arguments(call.args.begin() + std::min<size_t>(2, call.Count()), call.args.end());
    cNetworkRequest request;
    request.url = vm.ToString(vm.GetMember(self, "_address"));
    request.method = "POST";
    request.mimeType = "application/x-amf";
    request.body = RemoteCallMessage(vm, vm.ToString(call.Arg(0)), "/" + vm.ToString(vm.GetMember(self, "_calls")), arguments);
    vm.Host().NetworkRequest(request);
    return {};
}
cValue Nothing(cMachine&, const cCall&) { return {}; }

const cMethodEntry kMethods[] = {
    {"connect", Connect},
    {"close", Close},
    {"call", Call},
    {"addHeader", Nothing},
};

}  // namespace

void InstallNetConnection(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineHidden(vm.Global(), "NetConnection", ctor);
}

}  // namespace swf
