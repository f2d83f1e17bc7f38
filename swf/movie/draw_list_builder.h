// Turns a timeline instance's display list, and the lists inside it, into
// the renderer's draw commands, back to front.
#pragma once

#include "swf/movie/timeline_instance.h"
#include "swf/render/draw_list.h"

namespace swf {

// `toSurface` maps the root's twips to surface pixels.
void AppendDrawCommands(const cTimelineInstance& root, const Matrix& toSurface, DrawList& out);

}  // namespace swf
