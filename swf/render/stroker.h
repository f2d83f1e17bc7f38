// Strokes as filled outlines: each straight piece of a line becomes a
// quadrilateral, each corner a wedge (round, bevelled or mitred), each open
// end a cap. All pieces turn the same way, so filling them together by the
// non-zero rule paints the stroke once, however the pieces overlap, and a
// translucent stroke shows no darker corners.
#pragma once

#include "swf/format/shape.h"
#include "swf/render/path_flattener.h"
#include "swf/render/raster.h"

#include <vector>

namespace swf {

struct StrokeStyle {
    double halfWidth = 0.5;  // pixels
    LineStyle::Cap startCap = LineStyle::Cap::Round;
    LineStyle::Cap endCap = LineStyle::Cap::Round;
    LineStyle::Join join = LineStyle::Join::Round;
    // How far a miter may reach from its corner, in half widths; beyond it
    // the miter is cut off square.
    double miterLimit = 3;
};

class cStroker {
public:
    // Adds the stroke along `points` to `raster`. A closed line gets a
    // corner where it meets itself instead of two caps.
    void Stroke(const std::vector<PixelPoint>& points, bool closed, const StrokeStyle& style,
                SingleStyleRasterizer& raster);

private:
    void AddSegment(PixelPoint from, PixelPoint to);
    void AddJoin(PixelPoint at, PixelPoint dirIn, PixelPoint dirOut);
    void AddCap(PixelPoint at, PixelPoint dirOut, LineStyle::Cap cap);
    void AddDot();
    void AddArc(PixelPoint at, PixelPoint from, PixelPoint to, int depth);
    int ArcDepth(double cosAngle) const;
    void Emit();

    StrokeStyle style_;
    SingleStyleRasterizer* raster_ = nullptr;
    std::vector<PixelPoint> line_;   // the points without repeats
    std::vector<PixelPoint> piece_;  // the polygon being built
};

}  // namespace swf
