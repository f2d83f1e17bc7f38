#include "swf/avm1/classes/builtins.h"

#include "swf/avm1/machine.h"

namespace swf {

// The bits of ASSetPropFlags that keep a name from movies older than a
// version; a movie may still clear them to see the name.
void HideBeforeVersion(cMachine& vm, cObject* target, const std::string& name, int version) {
    const uint32_t bit = version >= 8 ? 0x1000 : version == 7 ? 0x400 : 0x80;
    cProperty* property = target->FindOwn(vm.Key(name));
    if (!property) return;
    property->flags |= bit;
    if (vm.Version() < version) property->flags |= propHiddenForVersion;
}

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
    InstallError(vm);
    InstallAsBroadcaster(vm);
    InstallMovieClip(vm);
    InstallRegisterClass(vm);
    InstallMovieClipInput(vm);
    InstallButton(vm);
    InstallKey(vm);
    InstallMouse(vm);
    InstallSound(vm);
    InstallGlobalFunctions(vm);
    InstallXmlNode(vm);
    InstallXml(vm);
    InstallLoadVars(vm);
    InstallTimerFunctions(vm);
    InstallPoint(vm);
    InstallMatrix(vm);
    InstallRectangle(vm);
    InstallColor(vm);
    InstallBitmapData(vm);
    InstallFilters(vm);
    InstallColorTransform(vm);
    InstallTransform(vm);
    InstallMovieClipLoader(vm);
    InstallContextMenu(vm);
    InstallContextMenuItem(vm);
    InstallExternalInterface(vm);
    InstallFileReference(vm);
    InstallFileReferenceList(vm);
    InstallSystemSecurity(vm);
    InstallNetConnection(vm);
    InstallSharedObject(vm);
    InstallXmlSocket(vm);
    InstallLocalConnection(vm);
    InstallPrintJob(vm);
    InstallAccessibility(vm);
    InstallCaptureDevices(vm);
    InstallVideoClasses(vm);
    InstallSystemCapabilities(vm);
    InstallTextRenderer(vm);
    InstallAsNative(vm);  // numbers the functions installed above
    HideBeforeVersion(vm, vm.Global(), "flash", 8);
}

}  // namespace swf
