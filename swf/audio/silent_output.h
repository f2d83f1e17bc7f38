// No device: the mixer's signal is pulled and dropped, so sounds still end,
// their completion is still seen and a stream sound still paces its timeline.
#pragma once

#include <vector>

#include "swf/audio/audio_output.h"
#include "swf/audio/mixer.h"

namespace swf {

class cSilentOutput : public cAudioOutput {
public:
    explicit cSilentOutput(cMixer& mixer) : mixer_(mixer) {}

    void Advance(size_t frames) override;

private:
    cMixer& mixer_;
    std::vector<int16_t> scratch_;
};

}  // namespace swf
