#include "swf/render/affine.h"

#include <algorithm>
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

// The singular values of the 2x2 part: sqrt((E ± sqrt(E² - 4·det²)) / 2)
// with E the sum of the squared entries.
double LeastScale(const Matrix& m) {
    double e = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d, det = m.a * m.d - m.b * m.c;
    double root = std::sqrt(std::max(0.0, e * e - 4 * det * det));
    return std::sqrt(std::max(0.0, (e - root) / 2));
}

double MostScale(const Matrix& m) {
    double e = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d, det = m.a * m.d - m.b * m.c;
    double root = std::sqrt(std::max(0.0, e * e - 4 * det * det));
    return std::sqrt((e + root) / 2);
}

bool IsConformal(const Matrix& m) {
    double tolerance = 1e-3 * (std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d));
    bool rotation = std::fabs(m.a - m.d) <= tolerance && std::fabs(m.b + m.c) <= tolerance;
    bool reflection = std::fabs(m.a + m.d) <= tolerance && std::fabs(m.b - m.c) <= tolerance;
    return rotation || reflection;
}

}  // namespace swf
