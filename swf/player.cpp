#include "swf/player.h"
#include "swf/focus_highlight.h"

#include "swf/movie/draw_list_builder.h"
#include "swf/movie/movie_loader.h"
#include "swf/movie/timeline_instance.h"
#include "swf/player_state.h"
#include "swf/stage_transform.h"
#include "swf/stream_pace.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Frame rates outside what Flash Player plays are brought into its range;
// a header rate of 0 plays at the authoring tools' default.
double PlayableFrameRate(double rate) { return rate <= 0 ? 12.0 : std::min(rate, 120.0); }

// Frames a late timeline may run in one Advance beyond those due by the
// clock, so a stream that stays starved (a gap in its blocks) cannot make
// the player spin.
constexpr int maxCatchUpFrames = 8;

}  // namespace

cPlayer::cPlayer() : impl_(std::make_unique<Impl>()) {}
cPlayer::~cPlayer() { KeepSharedObjects(); }

void cPlayer::KeepSharedObjects() {
    if (impl_->scripts) impl_->scripts->KeepSharedObjects();
}

// The movies the movie imports from are asked for as it loads; none is
// read yet, so the movie plays without what it would import.
void cPlayer::RequestImports() {
    for (const std::string& address : impl_->movie->imports) {
        cNetworkRequest request;
        request.url = address;
        impl_->scripts->NetworkRequest(request);
    }
}

void cPlayer::SetSharedObjectFolder(const std::string& folder) {
    KeepSharedObjects();
    if (folder.empty())
        impl_->sharedObjects = std::make_shared<cMemorySharedObjectStore>();
    else
        impl_->sharedObjects = std::make_shared<cFolderSharedObjectStore>(folder);
    if (impl_->scripts) impl_->scripts->SetSharedObjects(impl_->sharedObjects.get());
}

void cPlayer::Load(std::vector<uint8_t> movie, const std::string& folder, const std::string& fileName) {
    auto next = std::make_unique<Impl>();
    next->movie = LoadMovie(movie);
    // The old movie's sounds stop before the new one's first frame starts its own.
    impl_->mixer->StopAll();
    next->mixer = impl_->mixer;
    KeepSharedObjects();
    next->sharedObjects = impl_->sharedObjects;
    next->silence = std::move(impl_->silence);
    next->output = impl_->output;
    next->folder = folder;
    next->context = std::make_unique<cPlayContext>(*next->movie);
    next->context->mixer = next->mixer.get();
    next->onFSCommand = std::move(impl_->onFSCommand);
    next->onTrace = std::move(impl_->onTrace);
    next->onRequest = std::move(impl_->onRequest);
    next->sounds = std::make_unique<cSoundScripting>(*next->mixer, *next->movie, folder);
    next->scripts = std::make_unique<cScriptHost>(next->movie->header.version, next->onTrace, next->onFSCommand);
    next->scripts->SetMovieFolder(folder);
    if (next->movie->recursionLimit > 0) next->scripts->SetRecursionLimit(next->movie->recursionLimit);
    next->scripts->SetMovieFileName(fileName);
    next->scripts->SetSounds(next->sounds.get());
    next->scripts->SetSharedObjects(next->sharedObjects.get());
    next->scripts->SetOnRequest(&next->onRequest);
    next->scripts->SetPlayContext(next->context.get());
    for (const auto& [name, value] : impl_->variables) next->scripts->SetVariable(name, value);
    next->context->events = next->scripts.get();
    // Frame 1's sounds start as the root is made; its scripts run at the first Advance.
    next->mixer->HoldNewVoices();
    next->root = std::make_unique<cTimelineInstance>(next->movie->timeline, *next->context, 0);
    next->root->SetLooping(impl_->loop);
    next->loop = impl_->loop;
    next->scale = impl_->scale;
    impl_ = std::move(next);
    RequestImports();
}

int cPlayer::SwfVersion() const { return impl_->movie ? impl_->movie->header.version : 0; }
double cPlayer::FrameRate() const { return impl_->movie ? PlayableFrameRate(impl_->movie->header.frameRate) : 0; }
int cPlayer::FrameCount() const { return impl_->root ? impl_->root->FrameCount() : 0; }
Rect cPlayer::Stage() const { return impl_->movie ? impl_->movie->header.stage : Rect(); }
int cPlayer::CurrentFrame() const { return impl_->root ? impl_->root->CurrentFrame() + 1 : 0; }

std::vector<std::string> cPlayer::Unsupported() const {
    if (!impl_->movie) return {};
    std::vector<std::string> list = impl_->movie->unsupported;
    if (impl_->context->instancesRefused) list.emplace_back("sprites beyond the number this player holds at once");
    return list;
}

void cPlayer::SetOnFSCommand(FSCommandHandler handler) { impl_->onFSCommand = std::move(handler); }
void cPlayer::SetOnTrace(TraceHandler handler) { impl_->onTrace = std::move(handler); }
void cPlayer::SetOnRequest(RequestHandler handler) { impl_->onRequest = std::move(handler); }

// Before a movie is loaded they wait for its root.
void cPlayer::SetVariable(const std::string& name, const std::string& value) {
    if (impl_->scripts)
        impl_->scripts->SetVariable(name, value);
    else
        impl_->variables.emplace_back(name, value);
}

void cPlayer::SetLoop(bool loop) {
    impl_->loop = loop;
    if (impl_->root) impl_->root->SetLooping(loop);
}

void cPlayer::SetScaleMode(ScaleMode mode) {
    if (mode == impl_->scale) return;
    impl_->scale = mode;
    if (impl_->context) impl_->context->changed = true;
}

void cPlayer::SetQuality(Quality quality) {
    if (quality == impl_->quality) return;
    impl_->quality = quality;
    if (impl_->context) impl_->context->changed = true;
}

void cPlayer::Play() {
    if (impl_->root) impl_->root->SetPlaying(true);
}

void cPlayer::Stop() {
    if (impl_->root) impl_->root->SetPlaying(false);
}

void cPlayer::Rewind() {
    if (impl_->root) impl_->root->GotoFrame(0);
}

bool cPlayer::Playing() const { return impl_->root && impl_->root->Playing(); }

cMixer& cPlayer::Mixer() { return *impl_->mixer; }

void cPlayer::SetAudioOutput(cAudioOutput* output) { impl_->output = output; }

// The sound of a frame's time is pulled before the next frame runs, so
// sounds that frame starts begin at its own time.
void cPlayer::MoveSoundOn(double milliseconds) {
    impl_->audioMs += milliseconds;
    const uint64_t target = uint64_t(std::llround(impl_->audioMs * mixRate / 1000.0));
    cAudioOutput& output = impl_->output ? *impl_->output : *impl_->silence;
    output.Advance(size_t(target - impl_->audioFrames));
    impl_->audioFrames = target;
}

// The root's stream sound, when a device plays it at its own pace and the
// root moves on with it.
StreamPace cPlayer::RootStreamPace() const {
    const auto& stream = impl_->movie->timeline.stream;
    if (!stream || !impl_->output || !impl_->output->HasOwnClock() || !impl_->root->Playing()) {
        return StreamPace::FollowClock;
    }
    return PaceOfStream(*impl_->mixer, impl_->root->StreamVoice(), stream->rate / FrameRate());
}

bool cPlayer::Advance(double milliseconds) {
    if (!impl_->root) return false;
    impl_->scripts->Start();
    impl_->mixer->ReleaseNewVoices();  // held since the load, for frame 1's scripts
    if (std::isfinite(milliseconds) && milliseconds > 0) impl_->pendingMs += milliseconds;
    const double frameMs = 1000.0 / FrameRate();
    for (int catchUp = 0;;) {
        const StreamPace pace = RootStreamPace();
        if (pace == StreamPace::Early) {
            impl_->pendingMs = std::min(impl_->pendingMs, frameMs);
            break;
        }
        const bool late = pace == StreamPace::Late && catchUp < maxCatchUpFrames;
        if (impl_->pendingMs < frameMs && !late) break;
        if (impl_->pendingMs >= frameMs) {
            impl_->pendingMs -= frameMs;
        } else {
            ++catchUp;
        }
        RunFrame(frameMs);
    }
    return impl_->context->changed;
}

void cPlayer::RunFrame(double frameMs) {
    MoveSoundOn(frameMs);
    impl_->mixer->HoldNewVoices();
    ++impl_->context->tick;
    impl_->scripts->Tick();
    impl_->scripts->RunQueued();
    impl_->scripts->PassTime(frameMs);
    impl_->mixer->ReleaseNewVoices();
}

DrawList cPlayer::FrameDrawList(int width, int height) const {
    DrawList list;
    FillFrameDrawList(width, height, list);
    return list;
}

void cPlayer::FillFrameDrawList(int width, int height, DrawList& list) const {
    list.commands.clear();
    if (!impl_->root) return;
    list.background = impl_->movie->background;
    list.antiAliased = impl_->quality != Quality::Low;
    const Matrix toSurface = StageToSurface(impl_->movie->header.stage, width, height, impl_->scale);
    AppendDrawCommands(*impl_->root, toSurface, list);
    for (const cTimelineInstance* level : impl_->scripts->Levels()) AppendDrawCommands(*level, toSurface, list);
    AppendFocusHighlight(impl_->scripts->FocusHighlight(), toSurface, impl_->focusHighlight, list);
}

}  // namespace swf
