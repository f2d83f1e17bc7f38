#include "swf/clip_geometry.h"

#include <cmath>

namespace swf {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The y axis's angle: the rotation plus any skew the placement holds.
double AngleY(const Matrix& m) { return std::atan2(-m.c, m.d); }

}  // namespace

double ScaleX(const Matrix& m) { return std::hypot(m.a, m.b) * 100; }
double ScaleY(const Matrix& m) { return std::hypot(m.c, m.d) * 100; }
double RotationDegrees(const Matrix& m) { return std::atan2(m.b, m.a) * 180 / kPi; }

void SetScaleX(Matrix& m, double percent) {
    double angle = std::atan2(m.b, m.a);
    m.a = percent / 100 * std::cos(angle);
    m.b = percent / 100 * std::sin(angle);
}

void SetScaleY(Matrix& m, double percent) {
    double angle = AngleY(m);
    m.c = -percent / 100 * std::sin(angle);
    m.d = percent / 100 * std::cos(angle);
}

void SetRotation(Matrix& m, double degrees) {
    double sx = ScaleX(m) / 100, sy = ScaleY(m) / 100;
    double skew = AngleY(m) - std::atan2(m.b, m.a);
    double angle = degrees * kPi / 180;
    m.a = sx * std::cos(angle);
    m.b = sx * std::sin(angle);
    m.c = -sy * std::sin(angle + skew);
    m.d = sy * std::cos(angle + skew);
}

}  // namespace swf
