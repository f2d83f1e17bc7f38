// Display properties as scripts see them, read from and written into a
// placement matrix and colour transform: position in pixels, scale in
// percent, rotation in degrees, alpha in percent.
#pragma once

#include "swf/format/geometry.h"

namespace swf {

double ScaleX(const Matrix& m);
double ScaleY(const Matrix& m);
double RotationDegrees(const Matrix& m);

// Each keeps the other two of scale x, scale y and rotation.
void SetScaleX(Matrix& m, double percent);
void SetScaleY(Matrix& m, double percent);
void SetRotation(Matrix& m, double degrees);

}  // namespace swf
