// Where a frame is drawn: premultiplied BGRA pixels, 4 bytes each, rows top
// down, owned by the caller (a DIB section on Windows, a vector elsewhere).
#pragma once

#include <cstdint>

namespace swf {

struct cSurface {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next
};

}  // namespace swf
