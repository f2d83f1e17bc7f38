// How the stage (twips) maps onto a target of some size in pixels.
#pragma once

#include "swf/format/geometry.h"
#include "swf/player.h"

namespace swf {

// ExactFit stretches the stage over the target; ShowAll scales it evenly to
// fit and centres it. Nothing is clipped: content beyond the stage shows in
// the bars.
Matrix StageToSurface(const Rect& stage, int width, int height, ScaleMode mode);

}  // namespace swf
