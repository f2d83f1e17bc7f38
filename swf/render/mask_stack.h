// Masks as 8-bit coverage the size of the surface. A mask is drawn into a
// fresh layer; when complete it is intersected with the mask around it, so
// the top layer alone says what shows. Layers are kept for the next frame,
// and a frame without masks touches none of this.
#pragma once

#include <cstdint>
#include <vector>

namespace swf {

class cMaskStack {
public:
    // Starts a new, empty layer to draw a mask into.
    void Begin(int width, int height);
    // The mask being drawn is complete and clips what follows.
    void End();
    // The innermost mask stops clipping.
    void Pop();
    void Clear() { depth_ = 0; }

    // The layer being drawn into, or null when no mask is being drawn.
    uint8_t* Drawing();
    // The coverage that clips drawing, or null when nothing clips.
    const uint8_t* Clip() const;

private:
    struct Layer {
        std::vector<uint8_t> coverage;
        bool complete = false;
    };

    std::vector<Layer> layers_;  // those past depth_ are spares
    int depth_ = 0;
};

}  // namespace swf
