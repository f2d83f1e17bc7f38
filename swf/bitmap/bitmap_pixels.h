// The pixels of a script's BitmapData and what scripts do to them. They are
// kept premultiplied, as the reference player keeps them, so a colour read
// back from a translucent pixel may differ from what was written; colours
// pass in and out as straight 0xAARRGGBB.
#pragma once

#include "swf/format/filters.h"
#include "swf/format/geometry.h"
#include "swf/render/bitmap.h"

#include <cstdint>
#include <memory>

namespace swf {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// threshold's tests of a source colour against the threshold, both masked.
enum class ThresholdTest { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };

struct ThresholdRule {
    ThresholdTest test = ThresholdTest::Equal;
    uint32_t threshold = 0;
    uint32_t color = 0;  // what a pixel that passes becomes
    uint32_t mask = 0xFFFFFFFF;
    bool copySource = false;  // a pixel that fails takes the source's colour
};

class cBitmapPixels {
public:
    // Sizes are checked by the caller (see MaySize).
    cBitmapPixels(int width, int height, bool transparent, uint32_t fill);

    // Whether a movie of `version` may make a bitmap of this size.
    static bool MaySize(int swfVersion, double width, double height);

    int Width() const { return bitmap_->Width(); }
    int Height() const { return bitmap_->Height(); }
    bool Transparent() const { return transparent_; }
    // Shared with the fills that show it.
    const std::shared_ptr<cBitmap>& Bitmap() const { return bitmap_; }

    // Outside the bitmap: 0, and writes are ignored.
    uint32_t GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, uint32_t argb);
    // The colour only; the pixel keeps its alpha.
    void SetPixel(int x, int y, uint32_t rgb);

    void FillRect(PixelRect rect, uint32_t argb);
    // Every pixel joined to (x, y) through pixels of its colour takes `argb`.
    // False when no pixel changed.
    bool FloodFill(int x, int y, uint32_t argb);
    // From `source` (which may be this bitmap); `mergeAlpha` lays it over.
    void CopyPixels(const cBitmapPixels& source, PixelRect from, int toX, int toY, bool mergeAlpha);
    void ApplyColorTransform(PixelRect rect, const ColorTransform& transform);
    // applyFilter: `source`'s pixels in `from` through the filter, written at
    // (toX, toY); `source` may be this bitmap.
    void ApplyFilter(const cBitmapPixels& source, PixelRect from, int toX, int toY, const Filter& filter);
    // threshold: tests each pixel of `source` in `from`, writing at (toX,
    // toY) on; answers how many passed.
    int Threshold(const cBitmapPixels& source, PixelRect from, int toX, int toY, const ThresholdRule& rule);
    // The box of the pixels whose stored colour under `mask` is (or is not)
    // `color` under it.
    PixelRect ColorBounds(uint32_t mask, uint32_t color, bool findColor) const;
    void Scroll(int dx, int dy);
    // hitTest: whether a pixel of alpha `threshold` or more lies at the point,
    // in the rectangle, or where `other` (moved by dx, dy) has one of alpha
    // `otherThreshold` or more.
    bool HitsPoint(int x, int y, uint32_t threshold) const;
    bool HitsRect(PixelRect rect, uint32_t threshold) const;
    bool HitsBitmap(uint32_t threshold, const cBitmapPixels& other, int dx, int dy, uint32_t otherThreshold) const;
    std::unique_ptr<cBitmapPixels> Clone() const;
    // compare: a transparent bitmap of the differences with `other` (of the
    // same size), or null when every pixel is equal. Where colours differ a
    // pixel holds this one's channels less the other's (each wrapped to a
    // byte) and is opaque; where only alpha differs, it is white with the
    // difference as its alpha.
    std::unique_ptr<cBitmapPixels> Difference(const cBitmapPixels& other) const;

private:
    // `rect` cut to the bitmap; false when nothing is left.
    bool Clip(PixelRect& rect) const;
    uint32_t Raw(int x, int y) const;
    void SetRaw(int x, int y, uint32_t premultiplied);
    uint32_t Stored(uint32_t argb) const;

    std::shared_ptr<cBitmap> bitmap_;
    bool transparent_;
};

}  // namespace swf
