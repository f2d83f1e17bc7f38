#include "swf/script_host.h"
#include "swf/selection_class.h"
#include "swf/stage_class.h"
#include "swf/text_snapshot_class.h"

#include "swf/avm1/classes/shared_objects.h"
#include "swf/avm1/player_version.h"
#include "swf/companion_file.h"
#include "swf/text_field_class.h"

#include <cctype>
#include <cstdio>

namespace swf {

namespace {

// Clip event bits of PlaceObject2/3, as the loader stores them.
constexpr uint32_t kEventLoad = 0x01;
constexpr uint32_t kEventEnterFrame = 0x02;
constexpr uint32_t kEventUnload = 0x04;
constexpr uint32_t kEventInitialize = 0x0200;
constexpr uint32_t kEventConstruct = 0x040000;

// Scripts that keep raising scripts (a goto in every frame script of a
// loop) stop here for the tick.
constexpr size_t kMaxJobsPerRun = 100000;

bool StartsWithCaseless(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// `lowered` is in lower case already.
bool EqualsCaseless(const std::string& text, const std::string& lowered) {
    return text.size() == lowered.size() && StartsWithCaseless(text, lowered);
}

}  // namespace

cScriptHost::cScriptHost(int swfVersion, const cPlayer::TraceHandler& onTrace,
                         const cPlayer::FSCommandHandler& onFSCommand)
    : onTrace_(onTrace), onFSCommand_(onFSCommand), vm_(swfVersion, this) {
    textFieldPrototype_ = InstallTextField(vm_);
    InstallSelection(vm_);
    InstallStage(vm_);
    InstallTextSnapshot(vm_);
    vm_.Pin(textFieldPrototype_);
}

cScriptHost::~cScriptHost() = default;

void cScriptHost::KeepSharedObjects() { SaveSharedObjects(vm_); }

void cScriptHost::SetVariable(const std::string& name, const std::string& value) {
    if (started_)
        SetNow(name, value);
    else
        pendingVariables_.emplace_back(name, value);
}

// "v", "/clip:v", "_root.clip.v", "_level0.v": the part before the last
// colon or dot is a path from the root.
void cScriptHost::SetNow(const std::string& name, const std::string& value) {
    if (!root_) return;
    cObject* target = root_->ScriptObject();
    std::string variable = name;
    size_t cut = name.rfind(':');
    if (cut == std::string::npos) cut = name.rfind('.');
    if (cut != std::string::npos) {
        target = cut == 0 ? target : vm_.ResolvePath(target, name.substr(0, cut));
        variable = name.substr(cut + 1);
    }
    if (target) vm_.SetMember(target, variable, cValue(value));
}

Rect cScriptHost::MovieStage() const { return root_ ? root_->Timeline().Movie().header.stage : Rect(); }

// Before the first frame's scripts nobody listens yet.
void cScriptHost::SetViewSize(int width, int height) {
    if (!started_) {
        stage_.viewWidth = width;
        stage_.viewHeight = height;
        return;
    }
    if (ResizeStageView(vm_, width, height)) RunQueued();
}

void cScriptHost::Start() {
    if (started_) return;
    started_ = true;
    // The root's oldest variable: a form the movie sends lists it last.
    SetNow("$version", PlayerVersionText());
    for (const auto& [name, value] : pendingVariables_) SetNow(name, value);
    pendingVariables_.clear();
    RunQueued();
}

void cScriptHost::Tick() {
    movieLoads_.ForgetGoneMovies();
    if (sounds_) sounds_->DeliverCompletions(vm_);
    std::vector<uint64_t> order;
    order.reserve(clipsInOrder_.size());
    for (const auto& entry : clipsInOrder_) order.push_back(entry.first);
    for (auto number = order.rbegin(); number != order.rend(); ++number) {
        auto found = clipsInOrder_.find(*number);
        if (found == clipsInOrder_.end()) continue;  // removed by a timeline stepped before it
        cTimelineInstance& timeline = found->second->Timeline();
        jobs_.push_back({JobKind::EnterFrame, &timeline});
        timeline.Step();
    }
    movieLoads_.NewFrame();
}

// Unload events of gone sprites and initialize and construct events of new
// ones go before everything else queued, even the frame script of the
// timeline that removed or placed them.
void cScriptHost::PassTime(double milliseconds) {
    vm_.Timers().Advance(vm_, milliseconds);
    RunQueued();
}

void cScriptHost::RunQueued() {
    ShowVariables(std::move(newFields_));
    newFields_.clear();
    RunJobs();
    // Movies asked for on an earlier frame arrive after this frame's
    // scripts; their first frames run at once.
    if (movieLoads_.FinishDue()) RunJobs();
    movieLoads_.DeliverInits();
    RunUrgentJobs();
    // Loads finish once the frame's scripts are done, so a handler set after
    // load() was called is there to hear it.
    vm_.Loads().FinishAll(vm_);
    RunUrgentJobs();
    newFields_.clear();
    ShowVariables(std::vector<cTextFieldClip*>(fields_.begin(), fields_.end()));
    vm_.ClearSharedStack();
    DeliverCommands();
}

void cScriptHost::RunJobs() {
    size_t run = 0;
    for (size_t i = 0; i < jobs_.size() && run < kMaxJobsPerRun; ++i, ++run) {
        run += RunUrgentJobs();
        Job job = jobs_[i];
        Run(job);
    }
    RunUrgentJobs();
    jobs_.clear();
}

// A getter or watch on a bound variable may remove fields: each is looked
// up again before it is read.
void cScriptHost::ShowVariables(const std::vector<cTextFieldClip*>& fields) {
    for (cTextFieldClip* field : fields) {
        if (!fields_.count(field) || field->Field().variable.empty()) continue;
        try {
            field->ShowVariable();
        } catch (const cScriptThrow&) {
        } catch (const cScriptAbort& abort) {
            Log("ActionScript: stopped reading a field's variable: " + abort.reason + ".");
        }
    }
}

// A field takes its default name in turn with the sprites placed around it.
void cScriptHost::FieldCreated(cTimelineInstance& parent, int32_t depth, EditTextInstance& field) {
    field.face = std::make_unique<cTextFieldClip>(*this, vm_, textFieldPrototype_, parent, depth, field);
    initializeJobs_.push_back({JobKind::NameField, &parent, 0, nullptr, nullptr, nullptr, depth});
}

void cScriptHost::NameField(cTimelineInstance* parent, int32_t depth) {
    if (!parent) return;
    auto at = parent->Objects().find(depth);
    if (at == parent->Objects().end() || !at->second.editText) return;
    if (cTextFieldClip* field = FieldClipOf(*at->second.editText)) field->NameIfUnnamed(unnamedInstances_);
}

void cScriptHost::FieldAdded(cTextFieldClip& field) {
    fields_.insert(&field);
    newFields_.push_back(&field);
}

void cScriptHost::FieldGone(cTextFieldClip& field) { fields_.erase(&field); }

cTextFieldClip* cScriptHost::FieldClipOf(EditTextInstance& field) {
    return dynamic_cast<cTextFieldClip*>(field.face.get());
}

size_t cScriptHost::RunUrgentJobs() {
    return RunFirstJobs(unloadJobs_) + RunFirstJobs(initActionJobs_) + RunFirstJobs(initializeJobs_) +
           RunFirstJobs(constructJobs_);
}

size_t cScriptHost::RunFirstJobs(std::vector<Job>& queue) {
    size_t count = 0;
    for (; count < queue.size() && count < kMaxJobsPerRun; ++count) {
        Job job = queue[count];
        Run(job);
    }
    for (size_t i = count; i < queue.size(); ++i) {
        if (queue[i].kind == JobKind::Unload) vm_.Unpin(queue[i].object);
    }
    queue.clear();
    return count;
}

void cScriptHost::Run(const Job& job) {
    if (job.kind == JobKind::Unload) {
        if (job.bytes)
            RunBytes(*job.bytes, job.object, job.movie);
        else
            CallHandler(job.object, "onUnload");
        vm_.Unpin(job.object);
        return;
    }
    if (job.kind == JobKind::NameField) {
        NameField(job.timeline, job.depth);
        return;
    }
    cTimelineClip* clip = ClipOf(job.timeline);
    if (!clip) return;
    if (job.kind == JobKind::Frame)
        RunFrameNow(clip->Timeline(), job.frame);
    else if (job.kind == JobKind::InitActions)
        RunInitActions(*clip, job.frame);
    else if (job.kind == JobKind::Initialize)
        Initialize(*clip);
    else if (job.kind == JobKind::Construct)
        Construct(*clip);
    else if (job.kind == JobKind::Load)
        RunEvent(*clip, kEventLoad, "onLoad");
    else
        RunEvent(*clip, kEventEnterFrame, "onEnterFrame");
}

// Once per sprite definition of each movie, before the clips its frame
// places are initialised: a class registered here is theirs.
void cScriptHost::RunInitActions(cTimelineClip& clip, int frame) {
    const std::vector<Frame>& frames = clip.Timeline().Definition().frames;
    if (frame < 0 || frame >= int(frames.size())) return;
    for (const InitAction& init : frames[frame].initActions) {
        const cMovie& movie = clip.Timeline().Movie();
        if (initialisedSprites_.insert({&movie, init.sprite}).second) RunBytes(init.actions, clip.ScriptObject(), &movie);
    }
}

void cScriptHost::RunFrameNow(cTimelineInstance& timeline, int frame) {
    cTimelineClip* clip = ClipOf(&timeline);
    const std::vector<Frame>& frames = timeline.Definition().frames;
    if (!clip || frame < 0 || frame >= int(frames.size())) return;
    for (const std::vector<uint8_t>& actions : frames[frame].actions) {
        RunBytes(actions, clip->ScriptObject(), &timeline.Movie());
    }
}

// The first a sprite hears of scripts: its placement is complete by now, so
// a button is known as one and takes its prototype.
void cScriptHost::Initialize(cTimelineClip& clip) {
    clip.NameIfUnnamed(unnamedInstances_);
    if (clip.IsButton() && vm_.Prototypes().button) clip.ScriptObject()->SetProto(vm_.Prototypes().button);
    RunEvent(clip, kEventInitialize, nullptr);
}

// A registered class's prototype is there for the construct events; its
// constructor runs after them.
void cScriptHost::Construct(cTimelineClip& clip) {
    const DisplayObject* holder = clip.Timeline().Holder();
    cObject* constructor = holder ? classes_.ClassOf(clip.Timeline().Movie(), holder->characterId) : nullptr;
    cObject* object = clip.ScriptObject();
    if (constructor) object->SetProto(vm_.GetMember(constructor, "prototype").Object());
    RunEvent(clip, kEventConstruct, nullptr);
    if (constructor) vm_.ConstructOn(object, constructor);
}

void cScriptHost::ConstructNow(cTimelineInstance& timeline) {
    for (std::vector<Job>* queue : {&initializeJobs_, &constructJobs_}) {
        for (Job& job : *queue) {
            if (job.timeline != &timeline) continue;
            Job now = job;
            job.timeline = nullptr;
            Run(now);
        }
    }
}

void cScriptHost::RunEvent(cTimelineClip& clip, uint32_t event, const char* handler) {
    cObject* object = clip.ScriptObject();
    if (const std::vector<ClipAction>* actions = clip.ClipActions()) {
        for (const ClipAction& action : *actions) {
            if (action.events & event) RunBytes(action.actions, object, &clip.Timeline().Movie());
        }
    }
    if (handler) CallHandler(object, handler);
}

// Frame and event bytes belong to their movie: the first outlives the
// machine; a loaded one is kept alive by the functions its scripts define.
void cScriptHost::RunBytes(const std::vector<uint8_t>& bytes, cObject* target, const cMovie* movie) {
    std::shared_ptr<const void> owner = movie ? movieLoads_.Owner(*movie) : nullptr;
    vm_.RunActions(cActionBytes(owner, &bytes), target);
}

void cScriptHost::CallHandler(cObject* target, const char* handler) {
    cValue fn = vm_.GetMember(target, handler);
    if (fn.Object() && fn.Object()->IsFunction()) vm_.CallFromHost(fn, target, {});
}

void cScriptHost::DeliverCommands() {
    std::vector<std::pair<std::string, std::string>> commands = std::move(commands_);
    commands_.clear();
    if (!onFSCommand_) return;
    for (const auto& [command, args] : commands) onFSCommand_(command, args);
}

cTimelineClip* cScriptHost::ClipOf(cTimelineInstance* timeline) {
    auto found = clips_.find(timeline);
    return found == clips_.end() ? nullptr : found->second.get();
}

cClip* cScriptHost::Level(int level) { return level == 0 ? root_ : ClipOf(movieLoads_.Level(level)); }

std::string cScriptHost::LevelName(const cTimelineInstance& timeline) const {
    if (root_ && &root_->Timeline() == &timeline) return "_level0";
    int level = movieLoads_.LevelOf(timeline);
    return level < 0 ? std::string() : "_level" + std::to_string(level);
}

void cScriptHost::LoadMovie(cObject* clip, int level, const std::string& address, cObject* loader) {
    movieLoads_.Add(clip, level, address, loader);
}

void cScriptHost::RegisterClass(const std::string& exportName, cObject* constructor) {
    classes_.Register(exportName, constructor);
}

// fscommand reaches the host; this player opens no window, but the request
// is heard as any other.
void cScriptHost::GetUrl(const cNetworkRequest& navigation) {
    static const std::string kPrefix = "fscommand:";
    if (StartsWithCaseless(navigation.url, kPrefix)) {
        commands_.emplace_back(navigation.url.substr(kPrefix.size()), navigation.target);
        return;
    }
    Log("getURL(\"" + navigation.url + "\", \"" + navigation.target + "\") ignored: this player loads nothing");
    cNetworkRequest request = navigation;
    // "blank" in any case names a new window, as "_blank" does.
    if (EqualsCaseless(request.target, "blank") || EqualsCaseless(request.target, "_blank")) request.target = "_blank";
    NetworkRequest(request);
}

bool cScriptHost::ReadCompanionFile(const std::string& address, std::string& bytes) {
    return swf::ReadCompanionFile(folder_, address, bytes);
}

double cScriptHost::Timer() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startTime_).count();
}

// Movies read only files beside the first, so every address is a plain
// name in the folder that "file:///" stands for; the folder itself stays
// private.
cValue cScriptHost::UrlOf(const cMovie& movie) const {
    static const std::string kFolder = "file:///";
    if (root_ && &root_->Timeline().Movie() == &movie) return fileName_.empty() ? cValue() : cValue(kFolder + fileName_);
    const std::string* address = movieLoads_.AddressOf(movie);
    return address ? cValue(kFolder + *address) : cValue();
}

void cScriptHost::Trace(const std::string& line) {
    if (onTrace_) onTrace_(line);
}

// The authoring tool's player reports this in its trace output, so movies'
// recorded traces carry it.
void cScriptHost::PlaceRefused(cTimelineInstance&, int32_t depth) {
    Trace("Warning: Failed to place object at depth " + std::to_string(depth) + ".");
}

void cScriptHost::NetworkRequest(const cNetworkRequest& request) {
    if (onRequest_ && *onRequest_) (*onRequest_)(request);
}

void cScriptHost::Log(const std::string& line) { std::fprintf(stderr, "swf: %s\n", line.c_str()); }

void cScriptHost::StopSounds() {
    if (sounds_) sounds_->Stop(nullptr, 0);
}

void cScriptHost::SoundStarted(cTimelineInstance& timeline, VoiceId voice, const cSoundData* sound) {
    if (sounds_) sounds_->Track(voice, ClipOf(&timeline), sound);
}

void cScriptHost::Created(cTimelineInstance& timeline) {
    uint64_t number = nextCreationNumber_++;
    auto clip = std::make_unique<cTimelineClip>(*this, vm_, timeline, std::exchange(reusedObject_, nullptr));
    if (!timeline.Parent() && !root_) root_ = clip.get();
    clipsInOrder_[number] = clip.get();
    creationNumbers_[clip.get()] = number;
    clips_[&timeline] = std::move(clip);
    initializeJobs_.push_back({JobKind::Initialize, &timeline});
    constructJobs_.push_back({JobKind::Construct, &timeline});
    // The root's own first frame may set its onLoad.
    if (timeline.Parent()) jobs_.push_back({JobKind::Load, &timeline});
    FrameEntered(timeline, 0);
    if (!timeline.Parent()) jobs_.push_back({JobKind::Load, &timeline});
}

void cScriptHost::FrameEntered(cTimelineInstance& timeline, int frame) {
    const Frame& entered = timeline.Definition().frames[frame];
    if (!entered.initActions.empty()) initActionJobs_.push_back({JobKind::InitActions, &timeline, frame});
    if (!entered.actions.empty()) jobs_.push_back({JobKind::Frame, &timeline, frame});
}

void cScriptHost::Destroyed(cTimelineInstance& timeline) {
    auto found = clips_.find(&timeline);
    if (found == clips_.end()) return;
    cTimelineClip* clip = found->second.get();
    cObject* object = clip->ScriptObject();
    if (const std::vector<ClipAction>* actions = clip->ClipActions()) {
        for (const ClipAction& action : *actions) {
            if (!(action.events & kEventUnload)) continue;
            vm_.Pin(object);
            unloadJobs_.push_back({JobKind::Unload, nullptr, 0, object, &action.actions, &timeline.Movie()});
        }
    }
    vm_.Pin(object);
    unloadJobs_.push_back({JobKind::Unload, nullptr, 0, object, nullptr});
    for (std::vector<Job>* queue : {&initActionJobs_, &initializeJobs_, &constructJobs_, &jobs_}) {
        for (Job& job : *queue) {
            if (job.timeline == &timeline) job.timeline = nullptr;
        }
    }
    if (clip == root_) root_ = nullptr;
    movieLoads_.Destroyed(timeline);
    if (hovered_ == &timeline) hovered_ = nullptr;
    if (pressed_ == &timeline) pressed_ = nullptr;
    buttonLooks_.erase(&timeline);
    dropTargets_.erase(&timeline);
    if (dragging_.timeline == &timeline) dragging_ = Dragging();
    if (sounds_) sounds_->Forget(clip);
    clipsInOrder_.erase(creationNumbers_[clip]);
    creationNumbers_.erase(clip);
    clips_.erase(found);
}

}  // namespace swf
