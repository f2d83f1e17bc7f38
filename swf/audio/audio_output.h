// Where the mixer's signal goes. Outputs pull from the mixer: a sound device
// at its own pace on its own thread, a file or nothing at the pace of the
// movie's clock.
#pragma once

#include <cstddef>

namespace swf {

class cAudioOutput {
public:
    virtual ~cAudioOutput() = default;

    // The movie's clock moved on by `frames` frames at the mix rate. An
    // output without a clock of its own pulls that many frames now; a device
    // takes no notice.
    virtual void Advance(size_t frames) = 0;
    // A device plays at its own pace: a timeline with a stream sound then
    // follows what it has played rather than the movie's clock.
    virtual bool HasOwnClock() const { return false; }
};

}  // namespace swf
