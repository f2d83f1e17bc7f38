// Loads the input as a movie, plays a few frames and draws each into a
// small surface, as the saver does.
#include <cstdint>
#include <vector>

#include "swf/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    swf::cPlayer player;
    try {
        player.Load(std::vector<uint8_t>(data, data + size), ".");
    } catch (const swf::cMovieError&) {
        return 0;
    }
    std::vector<uint8_t> pixels(64 * 48 * 4);
    swf::cSurface surface{pixels.data(), 64, 48, 64 * 4};
    for (int frame = 0; frame < 8; ++frame) {
        player.Render(surface);
        player.Advance(1000.0 / player.FrameRate());
    }
    return 0;
}
