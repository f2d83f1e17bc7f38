/*
 * Queues a stream's decoded blocks and plays them through AddResampled at the stream's rate. Heard
 * frames are trimmed from the front only when a new block is appended.
 */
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
    // Only whole frames are subtracted, so the fraction stays and FramesPlayed keeps counting
    // across the trim.
    position_ -= uint64_t(heard) << 32;
}

bool cStreamVoice::MixInto(float* mix, size_t frames) {
    const size_t queued = queue_.size() / size_t(channels_);
    // With everything queued already heard, the voice adds nothing. It stays alive until
    // EndOfStream has been called.
    if ((position_ >> 32) >= queued) return !ended_;
    const size_t run = FramesUntil(position_, step_, queued, frames);
    AddResampled(queue_.data(), channels_, queued, position_, step_, run, {{LeftGain(), RightGain()}, {}}, mix,
                 CrossGains());
    return true;
}

}  // namespace swf
