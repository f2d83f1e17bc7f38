// Matrix helpers the renderer needs beyond the format's record: inversion
// (to map surface pixels back into gradient and bitmap space) and scale.
#pragma once

#include "swf/format/geometry.h"

namespace swf {

// False when `m` squashes the plane onto a line or a point (or is so close
// to it that its inverse would be meaningless).
bool Invert(const Matrix& m, Matrix* inverse);

// How much `m` stretches lengths: the mean of its two axes' lengths.
double AxisScale(const Matrix& m);
double XAxisScale(const Matrix& m);
double YAxisScale(const Matrix& m);
// The least and most that `m` stretches a length in any direction.
double LeastScale(const Matrix& m);
double MostScale(const Matrix& m);
// Whether `m` keeps angles and scales all directions alike (so a line
// keeps one width).
bool IsConformal(const Matrix& m);

}  // namespace swf
