// What FileReference and FileReferenceList share: a saver shows no file
// dialog, so every browse or download that would open one ends as if the
// user cancelled it, once the script that asked is done.
#pragma once

#include "swf/avm1/machine.h"

namespace swf {

// _global.flash.net, made on first use.
cObject* NetPackage(cMachine& vm);
// browse's type filters: none at all, or an array of objects with their own
// non-empty description and extension. A filter's toString may throw.
bool FiltersAllowed(cMachine& vm, const cCall& call);
// The dialog that was never shown reports onCancel to `self`'s listeners.
void ReportCancelled(cMachine& vm, cObject* self);

}  // namespace swf
