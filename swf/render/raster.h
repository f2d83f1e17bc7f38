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

}  // namespace swf
