/*
 * Supplies the methods that DefineTextLoadingMethods puts on a LoadVars or XML prototype, and
 * DeliverLoadedText, which serves as their default onData. load resets the object's loaded flag
 * and byte count, then queues a data load of the named file for the object. sendAndLoad queues a
 * load with an empty address for the answer object, so that object gets a failed load.
 * DeliverLoadedText passes loaded text to the class's parse method before it sets loaded and calls
 * onLoad(true).
 */
#include "swf/avm1/classes/text_loading.h"

#include <iterator>

namespace swf {

namespace {

// With no object or no address, nothing is queued and the call answers false.
cValue Load(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self || call.Count() == 0) return false;
    vm.SetMember(self, "loaded", false);
    SetByteCount(vm, self, "_bytesLoaded", 0);
    // The address is turned into text before it is queued, so a number or object argument is
    // queued by its string form.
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
// These getters only read stored properties. This file sets _bytesLoaded and never sets
// _bytesTotal.
cValue GetBytesLoaded(cMachine& vm, const cCall& call) { return vm.GetMember(call.self, "_bytesLoaded"); }
cValue GetBytesTotal(cMachine& vm, const cCall& call) { return vm.GetMember(call.self, "_bytesTotal"); }

const cMethodEntry kMethods[] = {
    {"load", Load},
    {"send", Send},
    {"sendAndLoad", SendAndLoad},
    {"getBytesLoaded", GetBytesLoaded},
    {"getBytesTotal", GetBytesTotal},
    {"addRequestHeader", Nothing},
    {"onLoad", Nothing},
};

}  // namespace

void DefineTextLoadingMethods(cMachine& vm, cObject* prototype) {
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
}

// Undefined means the load failed. In that case loaded keeps the false that load or sendAndLoad
// set, and onLoad hears false.
cValue DeliverLoadedText(cMachine& vm, const cCall& call, const char* parseMethod) {
    if (call.Arg(0).IsUndefined()) {
        vm.CallMethod(call.self, "onLoad", {false});
        return {};
    }
    // Parsing comes before loaded becomes true and before onLoad(true), so the handler already
    // sees the parsed content.
    vm.CallMethod(call.self, parseMethod, {call.Arg(0)});
    vm.SetMember(call.self, "loaded", true);
    vm.CallMethod(call.self, "onLoad", {true});
    return {};
}

}  // namespace swf
