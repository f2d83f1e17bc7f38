#include "swf/audio/event_voice.h"

#include <algorithm>

namespace swf {
namespace {

size_t FrameAt44(uint64_t position44, int rate, size_t frames) {
    return size_t(std::min<uint64_t>(position44 * uint64_t(rate) / mixRate, frames));
}

}  // namespace

cEventVoice::cEventVoice(SoundRef sound, const cSoundInfo& info)
    : sound_(std::move(sound)), envelope_(info.envelope), step_(SourceStep(sound_->rate)),
      loopsLeft_(std::max<uint32_t>(info.loops, 1)) {
    const size_t frames = sound_->Frames();
    begin_ = FrameAt44(info.inPoint44, sound_->rate, frames);
    end_ = info.outPoint44 ? FrameAt44(*info.outPoint44, sound_->rate, frames) : frames;
    position_ = uint64_t(begin_) << 32;
}

bool cEventVoice::NextLoop() {
    if (--loopsLeft_ == 0 || begin_ >= end_) return false;
    position_ = uint64_t(begin_) << 32;
    return true;
}

bool cEventVoice::MixInto(int32_t* mix, size_t frames) {
    const float leftGain = LeftGain(), rightGain = RightGain();
    const int16_t* samples = sound_->samples.data();
    for (size_t i = 0; i < frames; ++i) {
        size_t frame = size_t(position_ >> 32);
        if (frame >= end_) {
            if (!NextLoop()) return false;
            frame = begin_;
        }
        const size_t next = frame + 1 < end_ ? frame + 1 : frame;
        StereoSample s = Interpolate(samples, sound_->channels, frame, next, uint32_t(position_));
        if (!envelope_.Empty()) {
            const StereoSample level = envelope_.GainAt(uint32_t(uint64_t(frame) * mixRate / uint64_t(sound_->rate)));
            s = {s.left * level.left, s.right * level.right};
        }
        mix[2 * i] += int32_t(s.left * leftGain);
        mix[2 * i + 1] += int32_t(s.right * rightGain);
        position_ += step_;
    }
    return true;
}

uint32_t cEventVoice::PositionMs() const {
    const uint64_t frame = std::max<uint64_t>(position_ >> 32, begin_);
    return uint32_t((frame - begin_) * 1000 / uint64_t(sound_->rate));
}

}  // namespace swf
