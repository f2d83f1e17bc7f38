// The system's sound device, fed by the mixer from a thread of its own.
#pragma once

#include <memory>
#include <string>

#include "swf/audio/audio_output.h"
#include "swf/audio/mixer.h"

namespace swf {

// With no device the player must still run, silently: the answer is then a
// cSilentOutput and `problem` says why, for one line in the log. The output
// stops the sound at once when it is destroyed.
std::unique_ptr<cAudioOutput> OpenSoundDevice(cMixer& mixer, std::string& problem);

}  // namespace swf
