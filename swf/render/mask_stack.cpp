#include "swf/render/mask_stack.h"

#include <cstddef>

namespace swf {

void cMaskStack::Begin(int width, int height) {
    if (int(layers_.size()) <= depth_) {
        layers_.emplace_back();
    }
    Layer& layer = layers_[depth_++];
    layer.coverage.assign(size_t(width) * size_t(height), 0);
    layer.complete = false;
}

void cMaskStack::End() {
    if (depth_ == 0 || layers_[depth_ - 1].complete) {
        return;
    }
    Layer& inner = layers_[depth_ - 1];
    inner.complete = true;
    // Intersect with the mask that clipped when this one began.
    for (int i = depth_ - 2; i >= 0; --i) {
        if (layers_[i].complete) {
            const std::vector<uint8_t>& outer = layers_[i].coverage;
            for (size_t p = 0; p < inner.coverage.size(); ++p) {
                inner.coverage[p] = uint8_t((inner.coverage[p] * (outer[p] + 1)) >> 8);
            }
            return;
        }
    }
}

void cMaskStack::Pop() {
    if (depth_ > 0) {
        --depth_;
    }
}

uint8_t* cMaskStack::Drawing() {
    return depth_ > 0 && !layers_[depth_ - 1].complete ? layers_[depth_ - 1].coverage.data() : nullptr;
}

const uint8_t* cMaskStack::Clip() const {
    return depth_ > 0 && layers_[depth_ - 1].complete ? layers_[depth_ - 1].coverage.data() : nullptr;
}

}  // namespace swf
