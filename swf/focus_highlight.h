// The yellow frame the player draws over everything, around the button or
// clip that has the keyboard focus, while the keys last moved it.
#pragma once

#include "swf/clip_bounds.h"
#include "swf/render/draw_list.h"

namespace swf {

// `stageBox` in stage twips. The frame lies inside the box rounded to
// whole surface pixels, three pixels wide; `shape` must outlive the list.
void AppendFocusHighlight(const BoundsBox& stageBox, const Matrix& stageToSurface, Shape& shape, DrawList& list);

}  // namespace swf
