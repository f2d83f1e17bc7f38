// A decoded picture: premultiplied BGRA, 4 bytes a pixel, rows top down.
#pragma once

#include <cstdint>
#include <vector>

namespace swf {

class cBitmap {
public:
    cBitmap(int width, int height, std::vector<uint8_t> pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    const uint8_t* Pixels() const { return pixels_.data(); }
    // Scripts' BitmapData changes its pixels while fills show them.
    uint8_t* MutablePixels() { return pixels_.data(); }
    int Stride() const { return width_ * 4; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace swf
