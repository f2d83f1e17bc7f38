#include "swf/avm1/classes/builtins.h"

#include "swf/avm1/machine.h"

namespace swf {

void InstallBuiltins(cMachine& vm) {
    // Object and Function first: every other class is made of them.
    InstallObject(vm);
    InstallFunction(vm);
    InstallArray(vm);
    InstallString(vm);
    InstallNumber(vm);
    InstallBoolean(vm);
    InstallMath(vm);
    InstallDate(vm);
    InstallAsBroadcaster(vm);
    InstallMovieClip(vm);
    InstallMovieClipInput(vm);
    InstallButton(vm);
    InstallKey(vm);
    InstallMouse(vm);
    InstallGlobalFunctions(vm);
}

}  // namespace swf
