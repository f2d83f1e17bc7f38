// flash.net.FileReferenceList: picks files through a dialog a saver never
// shows; browse ends in onCancel.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/file_browsing.h"

#include <iterator>

namespace swf {

namespace {

cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!call.constructing || !self) return {};
    // Each instance gets its own hidden _listeners array, so listeners added to one list are not
    // shared with another.
    vm.DefineHidden(self, "_listeners", vm.NewArray());
    return call.self;
}

cValue Browse(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    // With no object as this, or with refused filters, it answers false and queues nothing.
    // Otherwise onCancel is queued and it answers true.
    if (!self || !FiltersAllowed(vm, call)) return false;
    ReportCancelled(vm, self);
    return true;
}

const cMethodEntry kMethods[] = {
    {"browse", Browse},
};

}  // namespace

void InstallFileReferenceList(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    ShareBroadcasterMethods(vm, prototype);
    // The constructor goes under flash.net, which is created if it does not exist yet.
    vm.SetMember(NetPackage(vm), "FileReferenceList", ctor);
}

}  // namespace swf
