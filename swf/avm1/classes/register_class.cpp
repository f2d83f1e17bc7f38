// Object.registerClass: clips of an exported sprite are made with a class.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

// Anything but a function as the class takes the name's class away.
cValue RegisterClass(cMachine& vm, const cCall& call) {
    if (call.Count() < 2) return false;
    cObject* constructor = call.Arg(1).Object();
    if (constructor && !constructor->IsFunction()) constructor = nullptr;
    const std::string name = vm.ToString(call.Arg(0));
    vm.Host().RegisterClass(name, constructor);
    vm.ClassAliases().Register(vm.Key(name), name, constructor);
    return true;
}

const cMethodEntry kMethods[] = {
    {"registerClass", RegisterClass},
};

}  // namespace

void InstallRegisterClass(cMachine& vm) {
    cObject* object = vm.GetMember(vm.Global(), "Object").Object();
    if (object) vm.DefineMethods(object, kMethods, std::size(kMethods));
}

}  // namespace swf
