// flash.net.FileReference: browse and download open dialogs a saver never
// shows, so they end in onCancel; upload has no file to send.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/file_browsing.h"

#include <iterator>

namespace swf {

namespace {

// "scheme://host...": anything else is refused before a dialog would open.
bool LooksLikeAddress(const std::string& url) {
    size_t scheme = url.find("://");
    return scheme != std::string::npos && scheme > 0 && scheme + 3 < url.size();
}

cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!call.constructing || !self) return {};
    vm.DefineHidden(self, "_listeners", vm.NewArray());
    return call.self;
}

cValue Browse(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self || !FiltersAllowed(vm, call)) return false;
    ReportCancelled(vm, self);
    return true;
}

cValue Download(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self || call.Count() == 0 || !LooksLikeAddress(vm.ToString(call.Arg(0)))) return false;
    ReportCancelled(vm, self);
    return true;
}

cValue Upload(cMachine&, const cCall&) { return false; }
cValue Cancel(cMachine&, const cCall&) { return {}; }

const cMethodEntry kMethods[] = {
    {"browse", Browse},
    {"download", Download},
    {"upload", Upload},
    {"cancel", Cancel},
};

}  // namespace

void InstallFileReference(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    ShareBroadcasterMethods(vm, prototype);
    vm.SetMember(NetPackage(vm), "FileReference", ctor);
}

}  // namespace swf
