// TextFormat objects: what getTextFormat gives and setTextFormat takes. A
// property that is null (or undefined) is left as the text has it; one that
// differs over a range reads as null.
#pragma once

#include "swf/avm1/machine.h"
#include "swf/text/text_format.h"

#include <vector>

namespace swf {

// The TextFormat constructor and its prototype.
void InstallTextFormat(cMachine& vm);

// A new TextFormat object holding what `formats` share.
cObject* MakeFormatObject(cMachine& vm, const std::vector<const TextFormat*>& formats);
// Applies the properties `object` sets to `format`.
void ApplyFormatObject(cMachine& vm, cObject* object, TextFormat& format);

}  // namespace swf
