// Where the rasteriser's spans land: premultiplied BGRA pixels, blended
// "source over", optionally through a mask's coverage. AGG's own pixel
// formats blend one channel at a time; this one blends two channels per
// multiply and stores opaque runs whole, which is most of what a frame is.
#pragma once

#include "swf/render/raster.h"
#include "swf/render/surface.h"

#include <cstdint>
#include <vector>

namespace swf {

class cSpanBlender {
public:
    using color_type = Color;

    // `clip` is the mask coverage (one byte a pixel, rows `surface.width`
    // long) or null. `scratch` holds coverage combined with the mask.
    cSpanBlender(const cSurface& surface, const uint8_t* clip, std::vector<uint8_t>& scratch)
        : surface_(surface), clip_(clip), scratch_(scratch) {}

    // The calls AGG's scanline renderers make.
    void blend_solid_hspan(int x, int y, unsigned len, const Color& c, const uint8_t* covers);
    void blend_hline(int x, int y, unsigned x2, const Color& c, uint8_t cover);
    void blend_color_hspan(int x, int y, unsigned len, const Color* colors, const uint8_t* covers,
                           uint8_t cover = 255);

private:
    // Cuts the span to the surface; false when nothing is left. `skipped`
    // is how many pixels were cut from its start.
    bool Fit(int& x, int y, unsigned& len, unsigned& skipped) const;
    // The span's coverage after the mask; `covers` null means `cover` throughout.
    const uint8_t* Covers(int x, int y, unsigned len, const uint8_t* covers, uint8_t cover) {
        return clip_ ? MaskedCovers(x, y, len, covers, cover) : covers;
    }
    const uint8_t* MaskedCovers(int x, int y, unsigned len, const uint8_t* covers, uint8_t cover);
    uint8_t* Row(int y) const { return surface_.pixels + ptrdiff_t(y) * surface_.stride; }

    cSurface surface_;
    const uint8_t* clip_;
    std::vector<uint8_t>& scratch_;
};

}  // namespace swf
