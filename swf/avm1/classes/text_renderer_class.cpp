// flash.text.TextRenderer (version 8 on): the settings of advanced
// anti-aliasing. The saver draws all text one way, so the tables a movie
// gives are taken and have no effect.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

namespace swf {

namespace {

cValue Itself(cMachine&, const cCall& call) { return call.self; }

cValue Nothing(cMachine&, const cCall&) { return {}; }

}  // namespace

void InstallTextRenderer(cMachine& vm) {
    cObject* flash = vm.GetMember(vm.Global(), "flash").Object();
    if (!flash) {
        flash = vm.NewObject();
        vm.DefineHidden(vm.Global(), "flash", flash);
    }
    cObject* text = vm.NewObject();
    vm.DefineHidden(flash, "text", text);
    cObject* ctor = vm.NewNativeFunction(Itself);
    vm.MakeClass(ctor, vm.NewObject());
    vm.DefineHidden(ctor, "setAdvancedAntialiasingTable", vm.NewNativeFunction(Nothing));
    vm.DefineHidden(ctor, "maxLevel", 4.0);
    vm.DefineHidden(text, "TextRenderer", ctor);
}

}  // namespace swf
