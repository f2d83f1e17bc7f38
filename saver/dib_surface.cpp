#include "saver/dib_surface.h"

#include <stdexcept>

void cDibSurface::Resize(int width, int height) {
    if (width == view_.width && height == view_.height)
        return;
    Release();
    if (width <= 0 || height <= 0)
        return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows, as the player writes them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_)
        throw std::runtime_error("Not enough memory for the movie's frame");
    memoryDc_ = CreateCompatibleDC(nullptr);
    if (!memoryDc_) {
        Release();
        throw std::runtime_error("Not enough memory for the movie's frame");
    }
    previous_ = SelectObject(memoryDc_, bitmap_);
    view_ = {static_cast<uint8_t*>(bits), width, height, width * 4};
}

void cDibSurface::Paint(HDC dc) const {
    if (bitmap_)
        BitBlt(dc, 0, 0, view_.width, view_.height, memoryDc_, 0, 0, SRCCOPY);
}

void cDibSurface::Release() {
    if (memoryDc_) {
        SelectObject(memoryDc_, previous_);
        DeleteDC(memoryDc_);
    }
    if (bitmap_)
        DeleteObject(bitmap_);
    memoryDc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    view_ = {};
}
