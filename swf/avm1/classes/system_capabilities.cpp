// System.capabilities and System.IME: what the player tells a movie about
// the machine. A saver has sound but no printer, camera, microphone or
// input method editor, and runs as a stand-alone player.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"
#include "swf/avm1/player_version.h"

#include <iterator>

namespace swf {

namespace {

// Serves both the IME getters and setters: setEnabled and the other setters also answer false and
// store nothing.
cValue False(cMachine&, const cCall&) { return false; }

cValue UnknownMode(cMachine&, const cCall&) { return "UNKNOWN"; }

// Every entry ignores its arguments. getConversionMode is the only one that answers something
// other than false.
const cMethodEntry kImeMethods[] = {
    {"getEnabled", False},
    {"setEnabled", False},
    {"getConversionMode", UnknownMode},
    {"setConversionMode", False},
    {"setCompositionString", False},
    {"doConversion", False},
};

// Builds a new object on each call. Every entry is a fixed value defined through DefineHidden, not
// an accessor, so nothing here reflects later changes.
cObject* Capabilities(cMachine& vm) {
    cObject* capabilities = vm.NewObject();
    const struct {
        const char* name;
        bool value;
    } flags[] = {
        {"hasAudio", true},          {"hasMP3", true},
        {"hasStreamingAudio", true}, {"hasEmbeddedVideo", false},
        {"hasStreamingVideo", false}, {"hasAudioEncoder", false},
        {"hasVideoEncoder", false},   {"hasPrinting", false},
        {"hasAccessibility", false},  {"hasScreenBroadcast", false},
        {"hasScreenPlayback", false}, {"isDebugger", false},
        {"avHardwareDisable", true},  {"localFileReadDisable", false},
    };
    for (const auto& flag : flags) vm.DefineHidden(capabilities, flag.name, flag.value);
    // Only version comes from elsewhere. All other values are written here.
    vm.DefineHidden(capabilities, "version", PlayerVersionText());
    vm.DefineHidden(capabilities, "playerType", "StandAlone");
    vm.DefineHidden(capabilities, "language", "en");
    vm.DefineHidden(capabilities, "screenColor", "color");
    vm.DefineHidden(capabilities, "pixelAspectRatio", 1.0);
    vm.DefineHidden(capabilities, "screenDPI", 72.0);
    return capabilities;
}

}  // namespace

void InstallSystemCapabilities(cMachine& vm) {
    // A System object already made by another installer is reused, so the order in which the
    // System installers run does not matter. A non-object value under System is replaced.
    cObject* system = vm.GetMember(vm.Global(), "System").Object();
    if (!system) {
        system = vm.NewObject();
        vm.DefineHidden(vm.Global(), "System", system);
    }
    vm.DefineHidden(system, "capabilities", Capabilities(vm));
    cObject* ime = vm.NewObject();
    vm.DefineMethods(ime, kImeMethods, std::size(kImeMethods));
    vm.DefineHidden(system, "IME", ime);
}

}  // namespace swf
