#include "swf/audio/stream_voice.h"

namespace swf {

cStreamVoice::cStreamVoice(int rate, int channels) : channels_(channels), step_(SourceStep(rate)) {}

void cStreamVoice::Append(const int16_t* samples, size_t frames) {
    DropPlayed();
    queue_.insert(queue_.end(), samples, samples + frames * size_t(channels_));
}

// Keeps the queue from growing with everything ever heard.
void cStreamVoice::DropPlayed() {
    const size_t heard = size_t(position_ >> 32);
    if (heard == 0) return;
    queue_.erase(queue_.begin(), queue_.begin() + ptrdiff_t(heard * size_t(channels_)));
    played_ += heard;
    position_ -= uint64_t(heard) << 32;
}

bool cStreamVoice::MixInto(int32_t* mix, size_t frames) {
    const float leftGain = LeftGain(), rightGain = RightGain();
    const size_t queued = queue_.size() / size_t(channels_);
    for (size_t i = 0; i < frames; ++i) {
        const size_t frame = size_t(position_ >> 32);
        if (frame >= queued) return !ended_;
        const size_t next = frame + 1 < queued ? frame + 1 : frame;
        const StereoSample s = Interpolate(queue_.data(), channels_, frame, next, uint32_t(position_));
        mix[2 * i] += int32_t(s.left * leftGain);
        mix[2 * i + 1] += int32_t(s.right * rightGain);
        position_ += step_;
    }
    return true;
}

}  // namespace swf
