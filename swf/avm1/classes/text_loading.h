// What LoadVars and XML share: text loaded from a companion file beside the
// movie, and sends that go nowhere (the saver talks to no server).
#pragma once

#include "swf/avm1/machine.h"

namespace swf {

// load, send, sendAndLoad, getBytesLoaded, getBytesTotal, addRequestHeader
// and an empty onLoad, on a class's prototype.
void DefineTextLoadingMethods(cMachine& vm, cObject* prototype);

// The default onData: a failed load (undefined) tells onLoad(false);
// otherwise `parseMethod` takes the text before onLoad(true).
cValue DeliverLoadedText(cMachine& vm, const cCall& call, const char* parseMethod);

}  // namespace swf
