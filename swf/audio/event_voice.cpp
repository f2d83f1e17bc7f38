/*
 * Plays one event sound from its in point to its out point, as many times as it loops. The source
 * position is kept in 32.32 fixed point and advances by step_ for each 44.1 kHz output frame.
 * MixInto splits each request into runs that end at the out point or the next envelope point.
 * Within a run the envelope gain ramps linearly, so each run needs only a start gain and a
 * per-frame slope. Returning false tells the mixer that the voice has finished.
 */
#include "swf/audio/event_voice.h"

#include <algorithm>

namespace swf {
namespace {

size_t FrameAt44(uint64_t position44, int rate, size_t frames) {
    // Converts a 44.1 kHz position to a source frame and clamps it to the sound's length. For a
    // sound at half the mix rate, position 44100 gives frame 22050.
    return size_t(std::min<uint64_t>(position44 * uint64_t(rate) / mixRate, frames));
}

}  // namespace

cEventVoice::cEventVoice(SoundRef sound, const cSoundInfo& info)
    : sound_(std::move(sound)), envelope_(info.envelope), step_(SourceStep(sound_->rate)),
      loopsLeft_(std::max<uint32_t>(info.loops, 1)) {
    const size_t frames = sound_->Frames();
    begin_ = FrameAt44(info.inPoint44, sound_->rate, frames);
    end_ = info.outPoint44 ? FrameAt44(*info.outPoint44, sound_->rate, frames) : frames;
    // The whole frame sits in the upper 32 bits and the fraction in the lower 32.
    position_ = uint64_t(begin_) << 32;
}

bool cEventVoice::NextLoop() {
    // The count is decremented first, so one loop ends after a single pass. An empty range between
    // the in and out points never restarts.
    if (--loopsLeft_ == 0 || begin_ >= end_) return false;
    position_ = uint64_t(begin_) << 32;
    return true;
}

bool cEventVoice::MixInto(float* mix, size_t frames) {
    for (size_t done = 0; done < frames;) {
        // Past the out point the voice either restarts at begin_ or reports that it has finished.
        if ((position_ >> 32) >= end_ && !NextLoop()) return false;
        const size_t run = FramesUntil(position_, step_, RunLimit(), frames - done);
        const GainRamp gains = Gains(run);
        AddResampled(sound_->samples.data(), sound_->channels, end_, position_, step_, run, gains, mix + 2 * done,
                     CrossGains());
        done += run;
    }
    return true;
}

// A source position (32.32) in 44.1 kHz frames.
double cEventVoice::Position44(uint64_t position) const {
    // Dividing by 2^32 gives source frames, and scaling by mixRate / rate gives 44.1 kHz frames.
    // Frame 100 of a sound at half the mix rate maps to 200.
    return double(position) * (double(mixRate) / 4294967296.0) / sound_->rate;
}

size_t cEventVoice::RunLimit() const {
    const size_t frame = size_t(position_ >> 32);
    const std::optional<uint32_t> point = envelope_.NextPointAfter(Position44(position_));
    if (!point) return end_;
    // Rounds up, so the run stops at the first source frame at or after the point. The clamp
    // forces at least one frame of progress and never passes the out point.
    const size_t pointFrame = size_t((uint64_t(*point) * uint64_t(sound_->rate) + mixRate - 1) / mixRate);
    return std::clamp(pointFrame, frame + 1, end_);
}

GainRamp cEventVoice::Gains(size_t run) {
    const float left = LeftGain(), right = RightGain();
    const StereoSample from = envelope_.GainAt(Position44(position_));
    // The gain where the run ends. Dividing the difference by run gives the per-frame slope.
    const StereoSample to = envelope_.GainAt(Position44(position_ + run * step_));
    return {{from.left * left, from.right * right},
            {(to.left - from.left) * left / float(run), (to.right - from.right) * right / float(run)}};
}

uint32_t cEventVoice::PositionMs() const {
    // Positions before begin_ count as 0 ms.
    const uint64_t frame = std::max<uint64_t>(position_ >> 32, begin_);
    return uint32_t((frame - begin_) * 1000 / uint64_t(sound_->rate));
}

}  // namespace swf
