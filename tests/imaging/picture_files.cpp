/*
 * Helpers for the imaging tests: a private temporary folder per ScratchFolder, whole-file and
 * fixture reading, BMP files assembled from a few varied header fields, and decoded bitmaps
 * flattened to top-down RGB. The folder is created in the constructor and removed with its
 * contents in the destructor, so paths from PathOf and Write are only usable while the object
 * lives. BuildBmp makes input for a reader, and TopDownRgb turns a reader's result into bytes that
 * can be compared with reference pixels.
 */
#include "picture_files.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    // Shared by all instances; the atomic increment separates folders made within the same clock
    // tick.
    static std::atomic<int> counter{0};
    // Unique per process and per folder, so parallel test runs never meet.
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path path = fs::temp_directory_path() /
                    ("zv-imaging-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    // The throwing overload is used, so a folder that cannot be made ends the constructor with an
    // exception instead of leaving a path to nothing.
    fs::create_directories(path);
    folder = path.string();
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left behind silently.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string ScratchFolder::PathOf(const std::string& name) const { return (fs::path(folder) / name).string(); }

std::string ScratchFolder::Write(const std::string& name, const Bytes& bytes) const {
    std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream failed, so this one check covers both opening and
    // writing.
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string FixturePath(const std::string& name) { return std::string(ZV_TEST_FIXTURES) + "/imaging/" + name; }

Bytes ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

static void PutLe(Bytes& out, uint32_t value, int size) {
    // Low byte first, cut to size bytes: 2835 (0x0B13) with size 4 gives 13 0B 00 00.
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes BuildBmp(const BmpFields& fields) {
    Bytes out = {'B', 'M'};
    // A 14-byte file header plus a 40-byte info header come before the palette, so two palette
    // entries (8 bytes) put the pixels at offset 62.
    uint32_t dataOffset = 54 + static_cast<uint32_t>(fields.palette.size());
    PutLe(out, dataOffset + static_cast<uint32_t>(fields.pixels.size()), 4);
    PutLe(out, 0, 4);
    PutLe(out, dataOffset, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<uint32_t>(fields.width), 4);
    PutLe(out, static_cast<uint32_t>(fields.height), 4);
    PutLe(out, 1, 2);
    PutLe(out, fields.bitCount, 2);
    PutLe(out, fields.compression, 4);
    PutLe(out, fields.sizeImage, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, fields.clrUsed, 4);
    PutLe(out, 0, 4);
    out.insert(out.end(), fields.palette.begin(), fields.palette.end());
    out.insert(out.end(), fields.pixels.begin(), fields.pixels.end());
    return out;
}

static uint32_t PaletteIndex(const uint8_t* row, uint32_t x, uint32_t bitCount) {
    switch (bitCount) {
    // The most significant bit is the leftmost pixel: x = 10 reads byte 1 with shift 5; for 4 bits
    // an even column is the high nibble.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
    default: return row[x];
    }
}

Bytes TopDownRgb(const cBitmap& bitmap) {
    uint32_t width = bitmap.header.biWidth;
    uint32_t height = bitmap.header.biHeight;
    Bytes rgb;
    for (uint32_t r = 0; r < height; ++r) {
        // Stored rows run bottom-up, so output row r reads stored row height - 1 - r, stepping by
        // rowBytes to skip row padding.
        const uint8_t* row = bitmap.bits + static_cast<size_t>(height - 1 - r) * bitmap.rowBytes;
        for (uint32_t x = 0; x < width; ++x) {
            if (bitmap.header.biBitCount == 24) {
                // 24-bit pixels are stored blue, green, red and are reordered here.
                rgb.insert(rgb.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
            } else {
                const RgbQuad& colour = bitmap.colors[PaletteIndex(row, x, bitmap.header.biBitCount)];
                rgb.insert(rgb.end(), {colour.rgbRed, colour.rgbGreen, colour.rgbBlue});
            }
        }
    }
    return rgb;
}
