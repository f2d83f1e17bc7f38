/*
 * Pulls the mixer's signal through one reused buffer, in chunks of at most 4096 stereo frames, and
 * drops it.
 */
#include "swf/audio/silent_output.h"

#include <algorithm>

namespace swf {

void cSilentOutput::Advance(size_t frames) {
    constexpr size_t chunkFrames = 4096;
    scratch_.resize(chunkFrames * 2);
    for (size_t done = 0; done < frames;) {
        const size_t count = std::min(chunkFrames, frames - done);
        mixer_.Mix(scratch_.data(), count);
        done += count;
    }
}

}  // namespace swf
