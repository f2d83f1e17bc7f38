// Hard edges (the movie's low quality) take a pixel when its centre lies
// inside the shape. The rasteriser measures area, which agrees with the
// centre only where one straight edge crosses a pixel; at corners and on
// curves a pixel half covered can go either way. An outline redrawn as a
// staircase, each edge standing upright through a whole row at the place
// where it crosses that row's centre line, covers each pixel exactly as
// much as the row's centre line does: at least half of it just when the
// centre lies inside. Each step stands on a pixel border, so every pixel is
// covered wholly or not at all.
#pragma once

#include "swf/render/path_flattener.h"

#include <vector>

namespace swf {

// Replaces `points` (an outline piece, as FlattenPath gives it) with its
// staircase over the rows 0 to rows - 1. The steps between rows are level
// and so add nothing; a piece that crosses no row centre leaves no points.
void StepAtRowCentres(std::vector<PixelPoint>& points, int rows, std::vector<PixelPoint>& scratch);

}  // namespace swf
