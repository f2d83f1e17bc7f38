/*
 * Holds the steps that FileReference and FileReferenceList take when browsing. NetPackage finds or
 * creates the flash.net object their constructors are put in. Browse first checks its filter
 * argument with FiltersAllowed, which reads each filter's own description and extension. Only when
 * the filters pass does ReportCancelled queue onCancel in the machine's load queue, to be
 * broadcast later rather than during the call.
 */
#include "swf/avm1/classes/file_browsing.h"

namespace swf {

namespace {

// An own property's text; false when it is missing, empty, or its getter
// throws (toString throwing reaches the script).
bool OwnText(cMachine& vm, cObject* filter, const char* name, std::string& text) {
    // Only properties the filter object owns count; inherited ones are treated as missing.
    if (!filter->FindOwn(vm.Key(name))) return false;
    cValue value;
    try {
        // Only a throw from reading the member is swallowed. A throw from ToString below reaches
        // the script.
        value = vm.GetMember(filter, name);
    } catch (const cScriptThrow&) {
        return false;
    }
    text = vm.ToString(value);
    return !text.empty();
}

}  // namespace

cObject* NetPackage(cMachine& vm) {
    cObject* flash = vm.GetMember(vm.Global(), "flash").Object();
    if (!flash) {
        flash = vm.NewObject();
        vm.DefineHidden(vm.Global(), "flash", flash);
    }
    cObject* net = vm.GetMember(flash, "net").Object();
    if (!net) {
        net = vm.NewObject();
        vm.SetMember(flash, "net", net);
    }
    return net;
}

bool FiltersAllowed(cMachine& vm, const cCall& call) {
    if (call.Count() == 0) return true;
    cObject* filters = call.Arg(0).Object();
    if (!filters || !filters->IsArray()) return false;
    const std::vector<cValue> list = vm.ArrayValues(filters);
    // An empty array is refused, unlike passing no argument at all.
    if (list.empty()) return false;
    for (const cValue& element : list) {
        cObject* filter = element.Object();
        std::string description, extension;
        if (!filter || !OwnText(vm, filter, "description", description) || !OwnText(vm, filter, "extension", extension)) {
            return false;
        }
        // The text of macType is computed and discarded, so its toString runs, and may throw, for
        // each filter that has one.
        if (filter->FindOwn(vm.Key("macType"))) vm.ToString(vm.GetMember(filter, "macType"));
    }
    return true;
}

void ReportCancelled(cMachine& vm, cObject* self) {
    // The event is added to the load queue as a broadcast instead of being called here, so
    // listeners hear it after the current script has finished.
    vm.Loads().Add(vm, self, "onCancel", cLoadQueue::Kind::Broadcast);
}

}  // namespace swf
