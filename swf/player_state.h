// cPlayer's state, shared by its files.
#pragma once

#include "swf/audio/mixer.h"
#include "swf/audio/silent_output.h"
#include "swf/avm1/shared_object_store.h"
#include "swf/movie/movie.h"
#include "swf/movie/play_context.h"
#include "swf/movie/timeline_instance.h"
#include "swf/player.h"
#include "swf/render/renderer.h"
#include "swf/script_host.h"
#include "swf/sound_scripting.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace swf {

struct cPlayer::Impl {
    // Declared in the order they depend on each other: the movie outlives
    // what plays it, the mixer the timelines that play into it. The mixer
    // passes from one movie to the next, as outputs hold on to it.
    std::shared_ptr<cMixer> mixer = std::make_shared<cMixer>();
    std::unique_ptr<cSilentOutput> silence = std::make_unique<cSilentOutput>(*mixer);
    cAudioOutput* output = nullptr;  // the caller's; null: silence
    double audioMs = 0;              // movie time that the output was moved on by
    uint64_t audioFrames = 0;
    std::unique_ptr<cMovie> movie;
    std::unique_ptr<cPlayContext> context;
    std::unique_ptr<cSoundScripting> sounds;
    // Between the context and the root: it hears the root's end.
    std::unique_ptr<cScriptHost> scripts;
    std::unique_ptr<cTimelineInstance> root;
    std::string folder;
    // Like the mixer, it passes from one movie to the next.
    std::shared_ptr<cSharedObjectStore> sharedObjects = std::make_shared<cMemorySharedObjectStore>();

    bool loop = true;
    ScaleMode scale = ScaleMode::ShowAll;
    Quality quality = Quality::High;
    double pendingMs = 0;
    int viewWidth = 0, viewHeight = 0;  // what Render drew last; 0: the stage at 1:1
    std::vector<std::pair<std::string, std::string>> variables;
    FSCommandHandler onFSCommand;
    TraceHandler onTrace;
    RequestHandler onRequest;
    std::unique_ptr<cRenderer> renderer;
    // The last frame's draw commands: a frame of thousands of glyphs would
    // otherwise map and unmap their storage every frame.
    DrawList frameList;
    Shape focusHighlight;  // drawn last in frameList
};

}  // namespace swf
