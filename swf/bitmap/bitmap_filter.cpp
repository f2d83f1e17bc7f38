// BitmapData.applyFilter: the filter drawn as it is over clips, over the
// source's rectangle and the pixels around it within the filter's reach,
// written back the rectangle's size at the destination.
#include "swf/bitmap/bitmap_pixels.h"

#include "swf/render/filter_chain.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace swf {

void cBitmapPixels::ApplyFilter(const cBitmapPixels& source, PixelRect from, int toX, int toY,
                                const Filter& filter) {
    PixelRect cut = from;
    if (!source.Clip(cut)) return;
    toX += cut.x - from.x, toY += cut.y - from.y;
    const std::vector<Filter> filters{filter};
    const FilterReach reach = ReachOfAll(filters, {});
    // Both within the source's size, so the sums stay small.
    const int marginX = std::min(reach.x, source.Width()), marginY = std::min(reach.y, source.Height());
    const int width = cut.width + 2 * marginX, height = cut.height + 2 * marginY;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sx = cut.x - marginX + x, sy = cut.y - marginY + y;
            if (sx < 0 || sy < 0 || sx >= source.Width() || sy >= source.Height()) continue;
            const uint32_t raw = source.Raw(sx, sy);
            std::memcpy(&pixels[(size_t(y) * size_t(width) + size_t(x)) * 4], &raw, 4);
        }
    }
    FilterScratch scratch;
    DrawFilters({pixels.data(), width, height, width * 4}, filters, {}, scratch);
    for (int y = 0; y < cut.height; ++y) {
        for (int x = 0; x < cut.width; ++x) {
            const int tx = toX + x, ty = toY + y;
            if (tx < 0 || ty < 0 || tx >= Width() || ty >= Height()) continue;
            uint32_t pixel;
            std::memcpy(&pixel, &pixels[(size_t(y + marginY) * size_t(width) + size_t(x + marginX)) * 4], 4);
            SetRaw(tx, ty, transparent_ ? pixel : pixel | 0xFF000000u);
        }
    }
}

}  // namespace swf
