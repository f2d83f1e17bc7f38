// What the renderer draws for one frame, in order, back to front. The player
// builds it from the display list; the renderer knows nothing of timelines.
#pragma once

#include "swf/format/filters.h"
#include "swf/format/geometry.h"
#include "swf/format/shape.h"

#include <vector>

namespace swf {

struct DrawCommand {
    enum class Kind : uint8_t {
        Shape,      // draw `shape` through `matrix` and `colorTransform`
        BeginMask,  // the following shapes, up to EndMask, make a mask
        EndMask,    // the mask is complete: it clips what follows
        PopMask,    // the innermost mask no longer clips
        BeginLayer, // what follows, up to EndLayer, is drawn apart
        EndLayer,   // the layer is blended with `blendMode` into what is below
    };

    Kind kind = Kind::Shape;
    const Shape* shape = nullptr;
    // Shape space (twips) to surface pixels.
    Matrix matrix;
    ColorTransform colorTransform;
    uint8_t blendMode = 0;  // of BeginLayer, the file's numbering
    // Of BeginLayer: filters drawn over the layer, then `colorTransform`,
    // before it is blended normally. Sizes in them scale by `matrix`'s a
    // and d. They outlive the list's drawing.
    const std::vector<Filter>* filters = nullptr;
};

struct DrawList {
    Rgba background;
    std::vector<DrawCommand> commands;
    // Off at the movie's low quality: edges are hard, pixel by pixel.
    bool antiAliased = true;
};

}  // namespace swf
