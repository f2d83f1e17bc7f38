// DefineMorphShape and DefineMorphShape2: two shapes of the same structure,
// start and end, edge for edge and style for style. A placement's ratio
// (0..65535) picks the shape between them.
#pragma once

#include "swf/format/reader.h"
#include "swf/format/shape.h"
#include "swf/format/styles.h"

namespace swf {

struct MorphShape {
    Shape start;
    Shape end;
};

// Reads the tag after its character id. `version` is 1 or 2.
MorphShape ReadMorphShape(cReader& in, int version, const BitmapLookup& bitmaps);

// The shape at `ratio` (0 = start, 1 = end).
Shape InterpolateMorph(const MorphShape& morph, double ratio);

}  // namespace swf
