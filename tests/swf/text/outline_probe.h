// Asks of a glyph outline whether a point is inside it, by counting the
// crossings of a ray to the right with the outline's (flattened) edges.
#pragma once

#include "swf/format/shape.h"

inline bool InsideOutline(const swf::Shape& shape, double x, double y) {
    int crossings = 0;
    auto edge = [&](double x0, double y0, double x1, double y1) {
        if ((y0 > y) == (y1 > y)) return;
        if (x0 + (y - y0) * (x1 - x0) / (y1 - y0) > x) ++crossings;
    };
    for (const swf::ShapePath& path : shape.paths) {
        double px = path.startX, py = path.startY;
        for (const swf::PathSegment& s : path.segments) {
            if (!s.curve) {
                edge(px, py, s.x, s.y);
            } else {
                const int pieces = 16;
                double qx = px, qy = py;
                for (int i = 1; i <= pieces; ++i) {
                    const double t = double(i) / pieces, u = 1 - t;
                    const double nx = u * u * px + 2 * u * t * s.controlX + t * t * s.x;
                    const double ny = u * u * py + 2 * u * t * s.controlY + t * t * s.y;
                    edge(qx, qy, nx, ny);
                    qx = nx;
                    qy = ny;
                }
            }
            px = s.x;
            py = s.y;
        }
    }
    return crossings % 2 == 1;
}
