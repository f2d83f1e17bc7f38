// Layers for clips drawn apart from what lies beneath them (blend modes,
// filters): each is a premultiplied BGRA surface the size of the target, blended into
// the surface below when it ends. Only the area drawn into a layer is
// blended and cleared again, so a small clip costs little on a large
// screen. Buffers are kept for the next frame; a frame without layers
// touches none of this.
#pragma once

#include "swf/render/blend_mode.h"
#include "swf/render/filter_layer.h"
#include "swf/render/surface.h"

#include <cstdint>
#include <vector>

namespace swf {

// An area of pixels, x1 and y1 excluded.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

class cLayerStack {
public:
    // Layers nested deeper than this draw into the layer around them, as if
    // their mode were normal: each costs a buffer the size of the screen.
    static constexpr int kMostLayers = 8;

    // Starts a frame drawn into `target`, with no layers open.
    void Reset(const cSurface& target);
    void Begin(BlendMode mode);
    // A layer whose filters are drawn over it before it is blended, normally.
    void BeginFiltered(const FilterLayer& filtered);
    // Blends the innermost layer into the surface below it. Alpha and erase
    // with no layer below act on the stage, whose alpha never shows: they
    // leave it as it is.
    void End();

    // Where drawing goes now: the innermost layer, or the target.
    const cSurface& Current() const { return current_; }
    // Drawing is about to cover `area` of the current surface.
    void Touch(PixelBox area);

private:
    struct Layer {
        std::vector<uint8_t> pixels;
        PixelBox drawn;
        BlendMode mode = BlendMode::Normal;
        FilterLayer filtered;
    };

    cSurface SurfaceOf(Layer& layer) const;
    void Composite(Layer& layer, const cSurface& below, bool belowIsStage) const;

    cSurface target_;
    cSurface current_;
    std::vector<Layer> layers_;  // those past depth_ are spares, all clear
    int depth_ = 0;
    int ignored_ = 0;  // layers begun past the limit, still open
    FilterScratch filterScratch_;
};

}  // namespace swf
