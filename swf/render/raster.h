// The Anti-Grain Geometry types the renderer is built from: colours, 8-bit
// coverage for masks, and the compound rasteriser that fills every style of
// a shape in one pass by the styles left and right of each edge.
#pragma once

#include <agg2/agg_color_rgba.h>
#include <agg2/agg_pixfmt_gray.h>
#include <agg2/agg_rasterizer_compound_aa.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

namespace swf {

using Rasterizer = agg::rasterizer_compound_aa<agg::rasterizer_sl_clip_dbl>;
// Faster where only one style is drawn: most shapes' fills, and every stroke.
using SingleStyleRasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;
using Color = agg::rgba8;

using CoverageFormat = agg::pixfmt_gray8_pre;

// A scanline that can draw edges hard (the movie's low quality): a pixel is
// covered wholly when at least half of it is, and otherwise not at all.
// Hardening coverage where the rasteriser hands it over serves every way of
// drawing alike: one style or many, colours or mask coverage.
template <class Base>
class cEdgeScanline : public Base {
public:
    void SetHard(bool hard) { hard_ = hard; }

    // The calls AGG's rasterisers make.
    void add_cell(int x, unsigned cover) { Base::add_cell(x, Cover(cover)); }
    void add_span(int x, unsigned len, unsigned cover) { Base::add_span(x, len, Cover(cover)); }

private:
    unsigned Cover(unsigned cover) const { return !hard_ ? cover : cover >= 128 ? 255 : 0; }

    bool hard_ = false;
};

}  // namespace swf
