// A clip's filters drawn one after the other over the layer it was drawn
// into, each over what the one before it left.
#pragma once

#include "swf/format/filters.h"
#include "swf/render/filter_effects.h"
#include "swf/render/surface.h"

#include <vector>

namespace swf {

// How far past what was drawn the filters together may paint.
FilterReach ReachOfAll(const std::vector<Filter>& filters, FilterScale scale);

// Draws the filters over `image`, which must reach that far past the
// drawing.
void DrawFilters(const cSurface& image, const std::vector<Filter>& filters, FilterScale scale,
                 FilterScratch& scratch);

}  // namespace swf
