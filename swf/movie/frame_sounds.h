// What a frame gives the mixer as the playhead enters it.
#pragma once

#include "swf/audio/mixer.h"
#include "swf/movie/play_context.h"
#include "swf/movie/timeline.h"

namespace swf {

// The frame's StartSound and StartSound2; sounds not in the dictionary (or
// not exported under the class name) are passed over. The context's events
// hear of each voice started for `timeline`.
void StartFrameSounds(const Frame& frame, cPlayContext& context, cTimelineInstance& timeline);

// The sound a button's DefineButtonSound gives `transition`, if any; the
// input side calls it as the button's state changes. `button` is the
// instance showing it (its clip's Sound scopes the voice).
void PlayButtonSound(uint16_t buttonId, ButtonTransition transition, cPlayContext& context,
                     cTimelineInstance& button);

// Appends the frame's stream samples to `voice`, opening a stream voice when
// there is none yet or the last one ended. Returns the voice fed.
VoiceId FeedStream(cTimelineInstance& instance, const Frame& frame, VoiceId voice, cPlayContext& context);

}  // namespace swf
