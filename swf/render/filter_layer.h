// What becomes of a clip's layer when the clip has filters: the area it
// drew grows by the filters' reach, they are drawn over it, and the clip's
// colour transform, held back until now so that it colours the filters'
// shadows and glows too, is applied to the result.
#pragma once

#include "swf/format/filters.h"
#include "swf/format/geometry.h"
#include "swf/render/filter_effects.h"
#include "swf/render/surface.h"

#include <vector>

namespace swf {

struct PixelBox;

struct FilterLayer {
    const std::vector<Filter>* filters = nullptr;
    FilterScale scale;
    ColorTransform color;
};

// Draws the layer's filters over `drawn`, the part of `layer` drawn into,
// and returns the part they cover.
PixelBox FinishFilterLayer(const cSurface& layer, PixelBox drawn, const FilterLayer& filtered,
                           FilterScratch& scratch);

}  // namespace swf
