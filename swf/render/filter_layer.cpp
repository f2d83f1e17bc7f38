/*
 * Finishes a filtered clip's layer. The drawn box is grown by the chain's reach and clipped to the
 * layer. A surface over just that box is then handed to the filters, and the held-back colour
 * transform is applied over it afterwards. The box returned tells the caller which pixels may have
 * changed.
 */
#include "swf/render/filter_layer.h"

#include "swf/render/filter_chain.h"
#include "swf/render/layer_stack.h"
#include "swf/render/paint.h"

#include <algorithm>
#include <cstddef>

namespace swf {
namespace {

PixelBox Grown(PixelBox box, FilterReach reach, int width, int height) {
    // For example, box (10,10)-(50,40) with reach (8,8) on a 100 by 100 layer becomes
    // (2,2)-(58,48); a box near an edge stops at 0 or at the layer's size.
    return {std::max(box.x0 - reach.x, 0), std::max(box.y0 - reach.y, 0), std::min(box.x1 + reach.x, width),
            std::min(box.y1 + reach.y, height)};
}

void ApplyColorTransform(const cSurface& image, const ColorTransform& color) {
    for (int y = 0; y < image.height; ++y) {
        uint8_t* p = image.pixels + ptrdiff_t(y) * image.stride;
        for (int x = 0; x < image.width; ++x, p += 4) {
            const uint32_t a = p[3];
            // As for shapes, a transform colours what is there and adds nothing around it.
            if (a == 0) continue;
            // The BGRA bytes are passed in red-first order and written back in BGRA order.
            const Rgba c = TransformPremultiplied({p[2], p[1], p[0], uint8_t(a)}, color);
            p[0] = c.b;
            p[1] = c.g;
            p[2] = c.r;
            p[3] = c.a;
        }
    }
}

}  // namespace

PixelBox FinishFilterLayer(const cSurface& layer, PixelBox drawn, const FilterLayer& filtered,
                           FilterScratch& scratch) {
    // With no filters or nothing drawn, the layer is left untouched and the same box is returned.
    if (!filtered.filters || drawn.Empty()) return drawn;
    const PixelBox area = Grown(drawn, ReachOfAll(*filtered.filters, filtered.scale), layer.width, layer.height);
    // The view keeps the layer's stride, so each row steps over the whole layer while width and
    // height cover only the grown area.
    const cSurface image{layer.pixels + ptrdiff_t(area.y0) * layer.stride + ptrdiff_t(area.x0) * 4,
                         area.x1 - area.x0, area.y1 - area.y0, layer.stride};
    DrawFilters(image, *filtered.filters, filtered.scale, scratch);
    // Skipping an identity transform saves a pass over every pixel.
    if (!filtered.color.IsIdentity()) ApplyColorTransform(image, filtered.color);
    return area;
}

}  // namespace swf
