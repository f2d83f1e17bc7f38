// The stream sound of a timeline: blocks of samples arrive as its frames
// play and are heard in order. When the timeline falls behind, the voice
// waits in silence without moving on, so the sound never skips.
#pragma once

#include <vector>

#include "swf/audio/voice.h"

namespace swf {

class cStreamVoice : public cVoice {
public:
    // `rate` from 1 to maxSourceRate, `channels` 1 or 2.
    cStreamVoice(int rate, int channels);

    bool MixInto(float* mix, size_t frames) override;

    void Append(const int16_t* samples, size_t frames);
    // No more blocks will come: the voice ends once the queue has been heard.
    void EndOfStream() { ended_ = true; }
    // Source frames heard so far: the clock a timeline follows its sound by.
    uint64_t FramesPlayed() const { return played_ + (position_ >> 32); }
    size_t FramesQueued() const { return queue_.size() / size_t(channels_) - size_t(position_ >> 32); }

private:
    void DropPlayed();

    int channels_;
    uint64_t step_;
    std::vector<int16_t> queue_;  // interleaved; frames before position_ were heard
    uint64_t position_ = 0;       // 32.32 into queue_, see SourceStep
    uint64_t played_ = 0;         // frames heard and dropped from queue_
    bool ended_ = false;
};

}  // namespace swf
