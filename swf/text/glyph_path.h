// Builds a glyph's fill-only outline from the contours that font engines give
// (move, line, quadratic and cubic pieces, em units, y down). Cubic pieces,
// which the shape model lacks, become quadratics.
#pragma once

#include "swf/text/font.h"

namespace swf {

class cGlyphPath {
public:
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void QuadTo(double cx, double cy, double x, double y);
    void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    // Closes the open contour back to its start.
    void Close();

    // The outline so far. Font engines wind outer contours either way round;
    // the fill goes on the side where the outer contours hold their inside,
    // found from the sign of the total enclosed area.
    Shape Finish();

private:
    void Add(bool curve, double cx, double cy, double x, double y);

    Shape shape_;
    double penX_ = 0, penY_ = 0;
    double startX_ = 0, startY_ = 0;
    double twiceArea_ = 0;
    bool open_ = false;
};

// Sets `outline.bounds` to hold every point of its paths, control points
// included (a glyph read from a movie comes without bounds).
void FitOutlineBounds(Shape& outline);

}  // namespace swf
