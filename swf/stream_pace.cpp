#include "swf/stream_pace.h"

namespace swf {
namespace {

// In frames' worth of sound: below the first the device is about to run
// dry; above the second the timeline has outrun what can be heard soon.
constexpr double lateBelow = 0.5;
constexpr double earlyAbove = 3;

}  // namespace

StreamPace PaceOfStream(const cMixer& mixer, VoiceId stream, double perFrame) {
    if (!stream || perFrame <= 0 || !mixer.IsPlaying(stream)) return StreamPace::FollowClock;
    const double queued = double(mixer.StreamFramesQueued(stream)) / perFrame;
    if (queued < lateBelow) return StreamPace::Late;
    if (queued > earlyAbove) return StreamPace::Early;
    return StreamPace::FollowClock;
}

}  // namespace swf
