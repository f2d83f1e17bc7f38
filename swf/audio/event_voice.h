// An event sound playing: from its in point to its out point, as many times
// as it loops, shaped by its envelope.
#pragma once

#include "swf/audio/envelope.h"
#include "swf/audio/sound_data.h"
#include "swf/audio/sound_info.h"
#include "swf/audio/voice.h"

namespace swf {

class cEventVoice : public cVoice {
public:
    // The sound must have a rate from 1 to maxSourceRate.
    cEventVoice(SoundRef sound, const cSoundInfo& info);

    bool MixInto(float* mix, size_t frames) override;

    const cSoundData* Sound() const { return sound_.get(); }
    // Milliseconds into the current loop.
    uint32_t PositionMs() const;

private:
    bool NextLoop();
    double Position44(uint64_t position) const;
    // The source frame where the current run stops: the out point, or the
    // next envelope point.
    size_t RunLimit() const;
    GainRamp Gains(size_t run);

    SoundRef sound_;
    cEnvelope envelope_;
    size_t begin_ = 0;  // frames of the sound
    size_t end_ = 0;
    uint64_t position_ = 0;  // 32.32, see SourceStep
    uint64_t step_;
    uint32_t loopsLeft_;
};

}  // namespace swf
