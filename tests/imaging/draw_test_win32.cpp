/*
 * Draws decoded pictures into an in-memory 32-bit DIB section and compares the pixels with the
 * image's own top-down RGB. The checks are that cImage::Draw copies at the picture's size and
 * offset and touches nothing around it. MemoryCanvas owns the device context and the section. It
 * restores the previously selected object before deleting them.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "imaging/image.h"
#include "picture_files.h"

namespace {

// A memory device context drawing into a top-down 32-bit DIB section.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height) : width(width), height(height) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row y starts at pixels[y * width], which
        // Rgb and At rely on.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
        previous = SelectObject(dc, section);
        // A known background value lets untouched pixels be recognised after drawing.
        for (int i = 0; i < width * height; ++i) pixels[i] = 0x00123456;
    }
    ~MemoryCanvas() {
        SelectObject(dc, previous);
        DeleteObject(section);
        DeleteDC(dc);
    }

    // Red, green, blue of the pixels in the rectangle, top row first.
    Bytes Rgb(int left, int top, int w, int h) const {
        // Queued GDI drawing must reach the section's memory before that memory is read directly.
        GdiFlush();
        Bytes rgb;
        for (int y = top; y < top + h; ++y) {
            for (int x = left; x < left + w; ++x) {
                uint32_t pixel = pixels[y * width + x];
                // In a 32-bit DIB pixel, blue is the low byte, so shifts of 16 and 8 pick red and
                // green.
                rgb.insert(rgb.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
            }
        }
        return rgb;
    }
    uint32_t At(int x, int y) const { return pixels[y * width + x]; }

    HDC dc;

private:
    int width, height;
    HBITMAP section;
    HGDIOBJ previous;
    uint32_t* pixels = nullptr;
};

TEST(BitmapDraw, CopiesThePixelsAtTheirOwnSize) {
    for (const char* name : {"bits24.bmp", "bits8.bmp", "bits1.bmp", "rle4.bmp", "baseline.jpg"}) {
        SCOPED_TRACE(name);
        cImage image;
        image.Load(FixturePath(name).c_str(), 0, imgUnknown);
        int width = image.header.biWidth;
        int height = image.header.biHeight;
        // The margin, 5 pixels wider and 4 taller, leaves room around the picture, which is drawn
        // at (3, 2).
        MemoryCanvas canvas(width + 5, height + 4);

        EXPECT_TRUE(image.Draw(canvas.dc, 3, 2, SRCCOPY));
        EXPECT_EQ(canvas.Rgb(3, 2, width, height), TopDownRgb(image));
        // Nothing outside the picture's own rectangle is touched.
        EXPECT_EQ(canvas.At(2, 2), 0x00123456u);
        EXPECT_EQ(canvas.At(3 + width, 2 + height), 0x00123456u);
        EXPECT_EQ(canvas.At(3, 1), 0x00123456u);
    }
}

}  // namespace
