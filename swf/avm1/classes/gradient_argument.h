// The arguments that beginGradientFill and lineGradientStyle share, and the
// colour-and-alpha pair of the plain fill and line calls.
#pragma once

#include "swf/avm1/machine.h"
#include "swf/format/shape.h"

namespace swf {

// 0xRRGGBB and an alpha of 0 to 100 (undefined: opaque).
Rgba ScriptColor(cMachine& vm, const cValue& rgb, const cValue& alpha);
// (type, colors, alphas, ratios, matrix, spreadMethod, interpolationMethod,
// focalPointRatio); false for an unknown type, a missing matrix, too many
// arguments, arrays of different lengths or a whole ratio outside 0 to 255.
bool ReadGradientFill(cMachine& vm, const cCall& call, FillStyle& fill);

}  // namespace swf
