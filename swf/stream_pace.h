// Keeps a timeline in step with its stream sound while a device plays it at
// the device's own pace: frames are never allowed to starve the sound, and
// never run far ahead of it. Late frames are run at once, without drawing
// in between; the sound itself never skips.
#pragma once

#include "swf/audio/mixer.h"

namespace swf {

enum class StreamPace {
    FollowClock,  // no stream, or the sound is where the frames are
    Late,         // the device has played nearly all the frames fed: run one now
    Early,        // more than a few frames of sound wait: hold the timeline
};

// `perFrame`: source frames of sound that one timeline frame carries.
StreamPace PaceOfStream(const cMixer& mixer, VoiceId stream, double perFrame);

}  // namespace swf
