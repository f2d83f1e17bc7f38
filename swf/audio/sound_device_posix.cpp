// Outside Windows the player writes its sound to files only (swfplay --wav).
#include "swf/audio/sound_device.h"

#include "swf/audio/silent_output.h"

namespace swf {

std::unique_ptr<cAudioOutput> OpenSoundDevice(cMixer& mixer, std::string& problem) {
    problem = "OpenSoundDevice - no sound device in this build; playing silently.";
    return std::make_unique<cSilentOutput>(mixer);
}

}  // namespace swf
