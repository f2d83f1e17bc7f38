#include "swf/render/layer_stack.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace swf {

void cLayerStack::Reset(const cSurface& target) {
    const size_t bytes = size_t(target.width) * size_t(target.height) * 4;
    if (target.width != target_.width || target.height != target_.height) {
        for (Layer& layer : layers_) layer.pixels.assign(bytes, 0);
    }
    // Layers left open by the last frame are dropped, and must be clear.
    for (int i = 0; i < depth_; ++i) {
        Layer& layer = layers_[i];
        std::fill(layer.pixels.begin(), layer.pixels.end(), 0);
        layer.drawn = {};
    }
    target_ = target;
    current_ = target;
    depth_ = 0;
    ignored_ = 0;
}

void cLayerStack::Begin(BlendMode mode) {
    if (depth_ >= kMostLayers || ignored_ > 0) {
        ++ignored_;
        return;
    }
    if (int(layers_.size()) <= depth_) {
        layers_.emplace_back();
        layers_.back().pixels.assign(size_t(target_.width) * size_t(target_.height) * 4, 0);
    }
    Layer& layer = layers_[depth_++];
    layer.mode = mode;
    layer.drawn = {};
    layer.filtered = {};
    current_ = SurfaceOf(layer);
}

void cLayerStack::BeginFiltered(const FilterLayer& filtered) {
    Begin(BlendMode::Normal);
    if (ignored_ == 0) layers_[depth_ - 1].filtered = filtered;
}

void cLayerStack::End() {
    if (ignored_ > 0) {
        --ignored_;
        return;
    }
    if (depth_ == 0) return;
    Layer& layer = layers_[--depth_];
    const bool belowIsStage = depth_ == 0;
    current_ = belowIsStage ? target_ : SurfaceOf(layers_[depth_ - 1]);
    if (layer.filtered.filters) {
        layer.drawn = FinishFilterLayer(SurfaceOf(layer), layer.drawn, layer.filtered, filterScratch_);
    }
    if (!layer.drawn.Empty()) {
        Composite(layer, current_, belowIsStage);
        if (!belowIsStage) Touch(layer.drawn);
        // Clear what was drawn, so the spare is ready for the next layer.
        for (int y = layer.drawn.y0; y < layer.drawn.y1; ++y) {
            uint8_t* row = layer.pixels.data() + (size_t(y) * size_t(target_.width) + size_t(layer.drawn.x0)) * 4;
            std::memset(row, 0, size_t(layer.drawn.x1 - layer.drawn.x0) * 4);
        }
    }
    layer.drawn = {};
}

void cLayerStack::Touch(PixelBox area) {
    if (depth_ == 0) return;
    area.x0 = std::max(area.x0, 0);
    area.y0 = std::max(area.y0, 0);
    area.x1 = std::min(area.x1, target_.width);
    area.y1 = std::min(area.y1, target_.height);
    if (area.Empty()) return;
    PixelBox& drawn = layers_[depth_ - 1].drawn;
    if (drawn.Empty()) {
        drawn = area;
        return;
    }
    drawn.x0 = std::min(drawn.x0, area.x0);
    drawn.y0 = std::min(drawn.y0, area.y0);
    drawn.x1 = std::max(drawn.x1, area.x1);
    drawn.y1 = std::max(drawn.y1, area.y1);
}

cSurface cLayerStack::SurfaceOf(Layer& layer) const {
    return {layer.pixels.data(), target_.width, target_.height, target_.width * 4};
}

void cLayerStack::Composite(Layer& layer, const cSurface& below, bool belowIsStage) const {
    if (belowIsStage && ActsOnAlpha(layer.mode)) return;
    const PixelBox& r = layer.drawn;
    for (int y = r.y0; y < r.y1; ++y) {
        const uint8_t* from = layer.pixels.data() + (size_t(y) * size_t(target_.width) + size_t(r.x0)) * 4;
        uint8_t* to = below.pixels + ptrdiff_t(y) * below.stride + ptrdiff_t(r.x0) * 4;
        BlendPixels(layer.mode, from, to, r.x1 - r.x0);
    }
}

}  // namespace swf
