#include "swf/render/affine.h"

#include <cmath>

namespace swf {

bool Invert(const Matrix& m, Matrix* inverse) {
    double det = m.a * m.d - m.b * m.c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) {
        return false;
    }
    double a = m.d / det, b = -m.b / det, c = -m.c / det, d = m.a / det;
    *inverse = {a, b, c, d, -(a * m.tx + c * m.ty), -(b * m.tx + d * m.ty)};
    return true;
}

double XAxisScale(const Matrix& m) { return std::sqrt(m.a * m.a + m.b * m.b); }

double YAxisScale(const Matrix& m) { return std::sqrt(m.c * m.c + m.d * m.d); }

double AxisScale(const Matrix& m) { return (XAxisScale(m) + YAxisScale(m)) / 2; }

}  // namespace swf
