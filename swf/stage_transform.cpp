#include "swf/stage_transform.h"

#include <algorithm>

namespace swf {

Matrix StageToSurface(const Rect& stage, int width, int height, ScaleMode mode) {
    // A stage without area is taken at one pixel per 20 twips.
    double sx = stage.Width() > 0 ? double(width) / stage.Width() : 1 / 20.0;
    double sy = stage.Height() > 0 ? double(height) / stage.Height() : 1 / 20.0;
    double offsetX = 0, offsetY = 0;
    if (mode == ScaleMode::ShowAll) {
        sx = sy = std::min(sx, sy);
        offsetX = (width - stage.Width() * sx) / 2;
        offsetY = (height - stage.Height() * sy) / 2;
    }
    Matrix m;
    m.a = sx;
    m.d = sy;
    m.tx = offsetX - stage.xMin * sx;
    m.ty = offsetY - stage.yMin * sy;
    return m;
}

}  // namespace swf
