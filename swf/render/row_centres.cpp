#include "swf/render/row_centres.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

// The step stands on the border left of the first pixel whose centre is at
// or right of x. Each pixel is then wholly on one side, so the rasteriser's
// rounding to 1/256 pixel cannot tip an edge that passes a hair from a
// centre, and a centre exactly on the edge goes to the style on its right.
double PixelBorderAtOrLeftOf(double x) { return std::ceil(x - 0.5); }

// Hard edges are decided on the outline as a rasteriser of 1/256 pixel
// precision holds it: an edge that passes a hair from a centre goes the way
// its rounded corners say.
PixelPoint OnSubpixelGrid(PixelPoint p) { return {std::nearbyint(p.x * 256) / 256, std::nearbyint(p.y * 256) / 256}; }

}  // namespace

void StepAtRowCentres(std::vector<PixelPoint>& points, int rows, std::vector<PixelPoint>& scratch) {
    scratch.clear();
    for (size_t i = 1; i < points.size(); ++i) {
        const PixelPoint a = OnSubpixelGrid(points[i - 1]), b = OnSubpixelGrid(points[i]);
        if (a.y == b.y || !std::isfinite(a.y) || !std::isfinite(b.y)) continue;
        const bool down = b.y > a.y;
        const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        // Rows whose centre k + 0.5 lies in [top, bottom), within the surface.
        const int first = std::max(0, int(std::ceil(std::max(top - 0.5, -1.0))));
        const int last = std::min(rows - 1, int(std::ceil(std::min(bottom - 0.5, double(rows)))) - 1);
        const double slope = (b.x - a.x) / (b.y - a.y);
        for (int n = 0; n <= last - first; ++n) {
            const int row = down ? first + n : last - n;
            const double x = PixelBorderAtOrLeftOf(a.x + (row + 0.5 - a.y) * slope);
            scratch.push_back({x, double(down ? row : row + 1)});
            scratch.push_back({x, double(down ? row + 1 : row)});
        }
    }
    points.swap(scratch);
}

}  // namespace swf
