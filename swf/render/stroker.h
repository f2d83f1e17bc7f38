// Strokes as filled outlines: an open line becomes one polygon (one side
// forwards, a cap, the other side backwards, a cap), a closed line two
// rings run opposite ways. Corners get their join on the outer side and
// pass through the corner point on the inner side. Every outline winds the
// same way, so filling a line style's outlines together by the non-zero rule
// paints each pixel once, however they overlap, and a translucent stroke
// shows no darker corners or crossings.
#pragma once

#include "swf/format/geometry.h"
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
    // Where the outlines go: identity when the line is given in surface
    // pixels; a shape's matrix when the line is stroked in the shape's own
    // space (so that a stretched shape has stretched lines).
    Matrix toSurface;
    // How far an arc's straight pieces may fall inside it, in the line's units.
    double arcTolerance = 0.1;
};

class cStroker {
public:
    // Hard edges: outlines take the pixels whose centres they cover, on a
    // surface `rows` high. Zero measures area again.
    void SampleRowCentres(int rows) { centreRows_ = rows; }
    // Adds the stroke along `points` to `raster`. A closed line gets a
    // corner where it meets itself instead of two caps.
    void Stroke(const std::vector<PixelPoint>& points, bool closed, const StrokeStyle& style,
                SingleStyleRasterizer& raster);

private:
    void StrokeOpen();
    void StrokeClosed();
    void AddSide(bool forwards, bool closed);
    void AddJoin(PixelPoint at, PixelPoint dirIn, PixelPoint dirOut);
    void AddCap(PixelPoint at, PixelPoint dirOut, LineStyle::Cap cap);
    void AddDot();
    void AddArc(PixelPoint at, PixelPoint from, PixelPoint to, int depth);
    int ArcDepth(double cosAngle) const;
    void Emit();

    StrokeStyle style_;
    SingleStyleRasterizer* raster_ = nullptr;
    std::vector<PixelPoint> line_;     // the points without repeats
    std::vector<PixelPoint> outline_;  // the polygon being built
    std::vector<PixelPoint> surfaceOutline_;
    std::vector<PixelPoint> steps_;
    int centreRows_ = 0;
};

}  // namespace swf
