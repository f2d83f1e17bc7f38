#include "tools/zvpack/movie_preview.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "swf/player.h"

namespace {

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be read: " + path.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// The frame's pixels are opaque (the movie's background is under them), so
// dropping alpha from the premultiplied BGRA leaves the colours as they are.
std::vector<uint8_t> BmpFromBgra(const std::vector<uint8_t>& pixels, int width, int height) {
    uint32_t rowSize = (uint32_t(width) * 3 + 3) & ~3u;
    uint32_t dataSize = rowSize * uint32_t(height);
    std::vector<uint8_t> bmp = {'B', 'M'};
    PutLittleEndian(bmp, 54 + dataSize, 4);
    PutLittleEndian(bmp, 0, 4);
    PutLittleEndian(bmp, 54, 4);
    PutLittleEndian(bmp, 40, 4);
    PutLittleEndian(bmp, uint32_t(width), 4);
    PutLittleEndian(bmp, uint32_t(height), 4);  // rows bottom up
    PutLittleEndian(bmp, 1, 2);
    PutLittleEndian(bmp, 24, 2);
    for (int field = 0; field < 6; ++field) PutLittleEndian(bmp, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = pixels.data() + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) bmp.insert(bmp.end(), row + x * 4, row + x * 4 + 3);
        bmp.resize(bmp.size() + (rowSize - uint32_t(width) * 3));
    }
    return bmp;
}

}  // namespace

std::vector<uint8_t> MovieFrameBmp(const std::filesystem::path& movie, int frame) {
    swf::cPlayer player;
    try {
        player.Load(ReadWholeFile(movie), movie.parent_path().string());
    } catch (const swf::cMovieError& error) {
        throw std::runtime_error(error.what());
    }
    player.SetLoop(false);
    player.SetScaleMode(swf::ScaleMode::ShowAll);
    player.Play();
    double frameTime = 1000.0 / (player.FrameRate() > 0 ? player.FrameRate() : 12);
    // One frame's time a step, at most frame - 1 steps: a movie that jumps
    // back in its own scripts still ends the loop.
    for (int step = 1; step < frame && player.Playing(); ++step) player.Advance(frameTime);

    std::vector<uint8_t> pixels(size_t(previewWidth) * previewHeight * 4);
    player.Render({pixels.data(), previewWidth, previewHeight, previewWidth * 4});
    return BmpFromBgra(pixels, previewWidth, previewHeight);
}
