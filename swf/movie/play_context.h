// What every timeline instance of one playing movie shares.
#pragma once

#include "swf/audio/mixer.h"
#include "swf/movie/movie.h"

#include <cstdint>

namespace swf {

// Sprite and button instances alive at once: a bound on what a movie that
// places sprites of sprites many times over can make the player hold.
constexpr int kMaxTimelineInstances = 20000;

class cTimelineInstance;
struct EditTextInstance;

// What the script side hears from the timelines. Scripts never run inside
// these calls: the listener queues them and runs them once the display list
// is settled.
class cTimelineEvents {
public:
    virtual ~cTimelineEvents() = default;
    // Before the instance shows its first frame.
    virtual void Created(cTimelineInstance& timeline) = 0;
    // A playhead move to `frame` (0-based), before its commands are replayed.
    virtual void FrameEntered(cTimelineInstance& timeline, int frame) = 0;
    virtual void Destroyed(cTimelineInstance& timeline) = 0;
    // A text field was placed at `depth` of `parent`; it lives as long as
    // its display-list entry.
    virtual void FieldCreated(cTimelineInstance& /*parent*/, int32_t /*depth*/, EditTextInstance& /*field*/) {}
    // A place command found its depth taken and placed nothing.
    virtual void PlaceRefused(cTimelineInstance& /*timeline*/, int32_t /*depth*/) {}
    // The timeline started a voice (`sound` null: its stream sound).
    virtual void SoundStarted(cTimelineInstance&, VoiceId, const cSoundData*) {}
};

struct cPlayContext {
    explicit cPlayContext(const cMovie& m) : movie(m) {}

    const cMovie& movie;
    uint64_t tick = 0;           // frames of time played so far
    bool changed = true;         // the picture changed since it was last drawn
    int timelineInstances = 0;
    int rootFramesReached = 0;  // how far the root timeline has ever played
    bool instancesRefused = false;  // the bound above was met
    cMixer* mixer = nullptr;        // where the movie's sounds play; none: silent
    cTimelineEvents* events = nullptr;
};

}  // namespace swf
