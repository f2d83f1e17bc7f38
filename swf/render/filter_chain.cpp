/*
 * Works out how far a clip's filters can paint past what was drawn, then draws the filters in
 * order over the layer. ReachOf gives one filter's reach from its blur spread plus, for shadows
 * and bevels, the absolute size of its offset. ReachOfAll adds these reaches along the chain,
 * since each filter works over what the one before it left. DrawFilters sends each filter to its
 * drawing routine, and all of them share one scratch space.
 */
#include "swf/render/filter_chain.h"

#include "swf/render/filter_planes.h"

#include <algorithm>
#include <cstdlib>

namespace swf {

FilterReach ReachOf(const Filter& filter, FilterScale scale) {
    switch (filter.kind) {
    case Filter::Kind::Blur:
    case Filter::Kind::DropShadow:
    case Filter::Kind::Glow:
    case Filter::Kind::Bevel:
    case Filter::Kind::GradientGlow:
    case Filter::Kind::GradientBevel: {
        // Inner shadows paint inside the picture only, but what they blur
        // runs that far past it.
        const BlurSize blur = BlurOf(filter, scale);
        // Blurs and glows stay centred on the picture; the other kinds are thrown by their
        // distance and angle. For example, blurX 9 at quality 2 spreads a radius of 4 twice,
        // giving 8, and an offset x of -3 adds 3, giving 11.
        const PixelOffset offset = filter.kind == Filter::Kind::Glow || filter.kind == Filter::Kind::Blur
                                       ? PixelOffset()
                                       : OffsetOf(filter, scale);
        return {BlurReach(blur.x, blur.passes) + std::abs(offset.x),
                BlurReach(blur.y, blur.passes) + std::abs(offset.y)};
    }
    case Filter::Kind::Convolution:
    case Filter::Kind::ColorMatrix:
    // These kinds add no reach, so the area is not grown for them.
    case Filter::Kind::DisplacementMap: return {};
    }
    // Any kind not listed above reaches nothing.
    return {};
}

FilterReach ReachOfAll(const std::vector<Filter>& filters, FilterScale scale) {
    // Capped well past any screen, so sums cannot overflow.
    constexpr int kFarthest = 1 << 20;
    FilterReach total;
    for (const Filter& filter : filters) {
        const FilterReach reach = ReachOf(filter, scale);
        // Each reach is capped before adding and the total is capped after, so the total stays at
        // most 2^20 however long the chain.
        total.x = std::min(total.x + std::min(reach.x, kFarthest), kFarthest);
        total.y = std::min(total.y + std::min(reach.y, kFarthest), kFarthest);
    }
    return total;
}

void DrawFilters(const cSurface& image, const std::vector<Filter>& filters, FilterScale scale,
                 FilterScratch& scratch) {
    for (const Filter& filter : filters) {
        switch (filter.kind) {
        case Filter::Kind::Blur:
            // A plain blur works on all four channels of the picture itself, not on an alpha
            // plane.
            BlurPlane(image.pixels, image.width, image.height, image.stride, 4, BlurOf(filter, scale), scratch.blur);
            break;
        case Filter::Kind::DropShadow:
        case Filter::Kind::Glow:
        // Shadows and glows, plain or gradient, share one routine.
        case Filter::Kind::GradientGlow: DrawShadow(image, filter, scale, scratch); break;
        case Filter::Kind::Bevel:
        case Filter::Kind::GradientBevel: DrawBevel(image, filter, scale, scratch); break;
        case Filter::Kind::ColorMatrix: DrawColorMatrix(image, filter); break;
        case Filter::Kind::Convolution: DrawConvolution(image, filter, scratch); break;
        // Displacement maps need a bitmap that only scripts give.
        case Filter::Kind::DisplacementMap: break;
        }
    }
}

}  // namespace swf
