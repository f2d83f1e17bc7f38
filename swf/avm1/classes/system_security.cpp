// System.security: a saver plays its movie from the disk with no say over
// the network, so its sandbox is "localWithNetwork" and the domain calls
// change nothing.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

cValue Nothing(cMachine&, const cCall&) { return {}; }

const cMethodEntry kMethods[] = {
    {"allowDomain", Nothing},
    {"allowInsecureDomain", Nothing},
    {"loadPolicyFile", Nothing},
};

}  // namespace

void InstallSystemSecurity(cMachine& vm) {
    cObject* system = vm.GetMember(vm.Global(), "System").Object();
    if (!system) {
        system = vm.NewObject();
        vm.DefineHidden(vm.Global(), "System", system);
    }
    cObject* security = vm.NewObject();
    vm.DefineMethods(security, kMethods, std::size(kMethods));
    vm.DefineHidden(security, "sandboxType", "localWithNetwork");
    vm.DefineHidden(system, "security", security);
}

}  // namespace swf
