// Accessibility: a saver runs with no screen reader attached, so it is never
// active and the updates it is sent go nowhere.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

cValue NotActive(cMachine&, const cCall&) { return false; }

cValue Nothing(cMachine&, const cCall&) { return {}; }

const cMethodEntry kMethods[] = {
    {"isActive", NotActive},
    {"sendEvent", Nothing},
    {"updateProperties", Nothing},
};

}  // namespace

void InstallAccessibility(cMachine& vm) {
    cObject* accessibility = vm.NewObject();
    vm.DefineMethods(accessibility, kMethods, std::size(kMethods));
    vm.DefineHidden(vm.Global(), "Accessibility", accessibility);
}

}  // namespace swf
