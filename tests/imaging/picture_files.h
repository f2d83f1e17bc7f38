// Helpers shared by the imaging tests: scratch files, BMP files built byte by
// byte, and pictures turned into plain RGB for comparison.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/bitmap.h"

using Bytes = std::vector<uint8_t>;

// A folder of its own under the temporary folder, removed with its files.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    // Writes `bytes` to a file of that name in the folder; returns its path.
    std::string Write(const std::string& name, const Bytes& bytes) const;
    std::string PathOf(const std::string& name) const;

private:
    std::string folder;
};

std::string FixturePath(const std::string& name);
Bytes ReadWholeFile(const std::string& path);

// The fields of a BMP file that the tests vary; the rest are plain.
struct BmpFields {
    int32_t width = 4;
    int32_t height = 2;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    uint32_t clrUsed = 0;
    Bytes palette;  // 4 bytes per entry, written straight after the header
    Bytes pixels;   // written straight after the palette
};

Bytes BuildBmp(const BmpFields& fields);

// The picture top row first, three bytes red, green, blue per pixel, looked
// up in the colour table for 1, 4 and 8 bits: the layout of ImageMagick's
// "rgb:" output.
Bytes TopDownRgb(const cBitmap& bitmap);
