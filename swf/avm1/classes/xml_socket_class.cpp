// XMLSocket: a saver is offline, so every connection fails. The attempt is
// reported to the host, and onConnect hears false after the script, as it
// would once a real attempt failed.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <cmath>
#include <iterator>

namespace swf {

namespace {

cValue Construct(cMachine&, const cCall& call) { return call.self; }

// A missing or null host is the movie's own, which for a local movie is this machine.
cValue Connect(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self) return false;
    cNetworkRequest request;
    request.kind = cNetworkRequest::Kind::Socket;
    request.url = call.Arg(0).IsNullish() ? "localhost" : vm.ToString(call.Arg(0));
    const double port = vm.ToNumber(call.Arg(1));
    request.port = std::isfinite(port) && port >= 0 && port <= 65535 ? int(port) : 0;
    vm.Host().NetworkRequest(request);
    vm.Loads().Add(vm, self, "onConnect", cLoadQueue::Kind::Refused);
    return true;
}

// Data arrives as text; by default it is parsed for onXML.
cValue OnData(cMachine& vm, const cCall& call) {
    cValue xml = vm.Construct(vm.GetMember(vm.Global(), "XML"), {call.Arg(0)});
    vm.CallMethod(call.self, "onXML", {xml});
    return {};
}

cValue Nothing(cMachine&, const cCall&) { return {}; }

const cMethodEntry kMethods[] = {
    {"connect", Connect},
    {"send", Nothing},
    {"close", Nothing},
    {"onData", OnData},
};

}  // namespace

void InstallXmlSocket(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineHidden(vm.Global(), "XMLSocket", ctor);
}

}  // namespace swf
