#include "swf/movie/timeline_instance.h"

#include "swf/movie/edit_text_instance.h"
#include "swf/movie/frame_sounds.h"
#include "swf/movie/movie_loader.h"
#include "swf/movie/text_characters.h"

#include <algorithm>

namespace swf {

namespace {

// placedFrame of what scripts placed: no frame's command made it.
constexpr int kPlacedByScript = -1;
// Scripts' depth 0; a rewind clears what scripts put below it.
constexpr int32_t kFirstScriptDepth = 16384;

}  // namespace

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;
DisplayObject::DisplayObject(DisplayObject&&) noexcept = default;
DisplayObject& DisplayObject::operator=(DisplayObject&&) noexcept = default;

cTimelineInstance::cTimelineInstance(const Timeline& timeline, cPlayContext& context, int nesting,
                                     cTimelineInstance* parent, int32_t depth, const cMovie* movie)
    : timeline_(timeline),
      context_(context),
      movie_(movie ? *movie : parent ? parent->Movie() : context.movie),
      nesting_(nesting),
      parent_(parent),
      depth_(depth) {
    ++context_.timelineInstances;
    if (context_.events) context_.events->Created(*this);
    ApplyFrame(0, nullptr);
    PlayFrameSounds(false);
}

// Sprites inside go first: unload runs from the innermost out. Each goes
// while the list it sits in is still whole, since its unload looks its
// holder up there. A timeline that leaves the stage takes its stream sound
// with it.
cTimelineInstance::~cTimelineInstance() {
    for (auto& [depth, object] : objects_) object.timeline.reset();
    objects_.clear();
    if (context_.events) context_.events->Destroyed(*this);
    --context_.timelineInstances;
    if (stream_ && context_.mixer) context_.mixer->Stop(stream_);
}

DisplayObject* cTimelineInstance::Placement() { return parent_ ? Holder() : &ownPlacement_; }

DisplayObject* cTimelineInstance::Holder() const {
    if (!parent_) return nullptr;
    auto at = parent_->objects_.find(depth_);
    return at != parent_->objects_.end() && at->second.timeline.get() == this ? &at->second : nullptr;
}

void cTimelineInstance::GotoFrame(int frame) {
    if (frame < 0 || frame >= FrameCount() || frame == current_) return;
    if (frame > current_) {
        const bool jumped = frame > current_ + 1;
        for (int f = current_ + 1; f < frame; ++f) ApplyFrame(f, nullptr);
        Enter(frame, nullptr);
        PlayFrameSounds(jumped);
        return;
    }
    ObjectMap previous = std::move(objects_);
    objects_.clear();
    for (int f = 0; f < frame; ++f) ApplyFrame(f, &previous);
    KeepScriptObjects(previous);
    Enter(frame, &previous);
    context_.changed = true;
    PlayFrameSounds(true);
}

// Sounds play as the playhead enters a frame, never for the frames a jump
// passes over or replays. After a jump the stream starts again from the
// frame's own block.
void cTimelineInstance::PlayFrameSounds(bool jumped) {
    if (!context_.mixer) return;
    const Frame& frame = timeline_.frames[size_t(current_)];
    StartFrameSounds(frame, context_, *this);
    if (jumped && stream_) {
        context_.mixer->Stop(stream_);
        stream_ = 0;
    }
    stream_ = FeedStream(*this, frame, stream_, context_);
}

// Sprites placed by the frames passed over are made before the target
// frame's scripts are raised; those the target frame places, after.
void cTimelineInstance::Enter(int frame, ObjectMap* reusable) {
    if (context_.events) context_.events->FrameEntered(*this, frame);
    ApplyFrame(frame, reusable);
}

void cTimelineInstance::KeepScriptObjects(ObjectMap& previous) {
    for (auto it = previous.begin(); it != previous.end();) {
        if (it->second.placedFrame == kPlacedByScript && it->first >= kFirstScriptDepth && !objects_.count(it->first)) {
            objects_[it->first] = std::move(it->second);
            it = previous.erase(it);
        } else {
            ++it;
        }
    }
}

DisplayObject* cTimelineInstance::PlaceFromScript(int32_t depth, const Character* sprite, uint16_t id,
                                                  const std::string& name) {
    const Timeline* inner = TimelineOf(sprite);
    if (!inner || nesting_ >= kMaxNesting || context_.timelineInstances >= kMaxTimelineInstances) return nullptr;
    objects_.erase(depth);
    DisplayObject& object = objects_[depth];
    object.characterId = id;
    object.character = sprite;
    object.name = name;
    object.placedFrame = kPlacedByScript;
    object.placedTick = context_.tick;
    object.timeline = std::make_unique<cTimelineInstance>(*inner, context_, nesting_ + 1, this, depth);
    context_.changed = true;
    return &object;
}

DisplayObject* cTimelineInstance::PlaceMovie(int32_t depth, const cMovie& movie) {
    if (nesting_ >= kMaxNesting || context_.timelineInstances >= kMaxTimelineInstances) return nullptr;
    DisplayObject& object = objects_[depth];
    object.timeline.reset();
    object.editText.reset();
    object.characterId = 0;
    object.character = nullptr;
    object.clipActions = nullptr;
    object.placedTick = context_.tick;
    object.timeline = std::make_unique<cTimelineInstance>(movie.timeline, context_, nesting_ + 1, this, depth, &movie);
    context_.changed = true;
    return &object;
}

DisplayObject* cTimelineInstance::PlaceFieldFromScript(int32_t depth, const Rect& bounds, const std::string& name) {
    objects_.erase(depth);
    DisplayObject& object = objects_[depth];
    object.name = name;
    object.placedFrame = kPlacedByScript;
    object.placedTick = context_.tick;
    AddField(object, std::make_unique<EditTextInstance>(bounds, FieldFonts(movie_, false)), depth);
    context_.changed = true;
    return &object;
}

void cTimelineInstance::AddField(DisplayObject& object, std::unique_ptr<EditTextInstance> field, int32_t depth) {
    object.editText = std::move(field);
    if (context_.events) context_.events->FieldCreated(*this, depth, *object.editText);
}

void cTimelineInstance::RemoveAt(int32_t depth) {
    objects_.erase(depth);
    context_.changed = true;
}

void cTimelineInstance::SwapDepths(int32_t a, int32_t b) {
    if (a == b) return;
    auto first = objects_.extract(a);
    auto second = objects_.extract(b);
    for (auto* node : {&first, &second}) {
        if (node->empty()) continue;
        int32_t to = node->key() == a ? b : a;
        node->key() = to;
        node->mapped().placedFrame = kPlacedByScript;
        if (node->mapped().timeline) node->mapped().timeline->depth_ = to;
        objects_.insert(std::move(*node));
    }
    context_.changed = true;
}

void cTimelineInstance::Step() {
    if (playing_) NextFrame();
}

void cTimelineInstance::Tick() {
    Step();
    for (auto& [depth, object] : objects_) {
        if (object.timeline && object.placedTick != context_.tick) object.timeline->Tick();
    }
}

// At the last frame a looping timeline goes back to frame 1 (a one-frame
// timeline stays as it is, and plays on); one that does not loop stops. A
// timeline cut short stays on its last frame, still playing.
void cTimelineInstance::NextFrame() {
    if (current_ + 1 < FrameCount())
        GotoFrame(current_ + 1);
    else if (!looping_)
        playing_ = false;
    else if (timeline_.complete)
        GotoFrame(0);
}

void cTimelineInstance::ShowState(const Timeline& state) {
    ObjectMap previous = std::move(objects_);
    objects_.clear();
    context_.changed = true;
    if (state.frames.empty()) return;
    for (const DisplayCommand& command : state.frames[0].commands) Apply(command, 0, &previous);
}

void cTimelineInstance::ApplyFrame(int frame, ObjectMap* reusable) {
    current_ = frame;
    if (&timeline_ == &context_.movie.timeline) context_.rootFramesReached = std::max(context_.rootFramesReached, frame + 1);
    for (const DisplayCommand& command : timeline_.frames[frame].commands) Apply(command, frame, reusable);
}

void cTimelineInstance::Apply(const DisplayCommand& command, int frame, ObjectMap* reusable) {
    context_.changed = true;
    auto at = objects_.find(command.depth);
    if (command.kind == DisplayCommand::Kind::Remove) {
        if (at != objects_.end()) objects_.erase(at);
        return;
    }
    // A place command on an occupied depth is refused: what is there stays.
    if (!command.move && at != objects_.end()) {
        if (context_.events) context_.events->PlaceRefused(*this, command.depth);
        return;
    }
    if (at == objects_.end()) {
        if (command.character) Create(command, frame, reusable);
        return;
    }
    DisplayObject& object = at->second;
    if (command.character && *command.character != object.characterId) {
        SetCharacter(object, *command.character, command.depth);
    }
    SetFields(command, object);
}

void cTimelineInstance::Create(const DisplayCommand& command, int frame, ObjectMap* reusable) {
    if (reusable) {
        auto old = reusable->find(command.depth);
        if (old != reusable->end() && old->second.characterId == *command.character &&
            old->second.placedFrame == frame && old->second.character) {
            DisplayObject& kept = objects_[command.depth] = std::move(old->second);
            reusable->erase(old);
            ResetFields(kept);
            SetFields(command, kept);
            return;
        }
    }
    DisplayObject object;
    object.placedFrame = frame;
    SetCharacter(object, *command.character, command.depth);
    // A character the file has not defined yet places nothing, leaving the
    // depth free for a later command.
    if (!object.character) return;
    SetFields(command, object);
    objects_[command.depth] = std::move(object);
}

void cTimelineInstance::SetCharacter(DisplayObject& object, uint16_t id, int32_t depth) {
    object.characterId = id;
    // The first movie's characters exist once its root has reached their
    // definition; a loaded movie arrives whole.
    object.character = &movie_ == &context_.movie ? movie_.FindReached(id, context_.rootFramesReached) : movie_.Find(id);
    object.placedTick = context_.tick;
    object.morphShape.reset();
    object.morphRatio = -1;
    object.timeline.reset();
    object.editText.reset();
    if (object.character && object.character->kind == CharacterKind::EditText) {
        auto field = std::make_unique<EditTextInstance>(*static_cast<const EditTextCharacter*>(object.character));
        auto rendering = movie_.textRendering.find(id);
        if (rendering != movie_.textRendering.end()) field->rendering = rendering->second;
        AddField(object, std::move(field), depth);
        return;
    }
    const Timeline* inner = TimelineOf(object.character);
    if (!inner) return;
    if (nesting_ >= kMaxNesting || context_.timelineInstances >= kMaxTimelineInstances) {
        context_.instancesRefused = true;
        return;
    }
    object.timeline = std::make_unique<cTimelineInstance>(*inner, context_, nesting_ + 1, this, depth);
}

// A kept object takes its placement from the commands again, as new.
void cTimelineInstance::ResetFields(DisplayObject& object) {
    object.matrix = Matrix();
    object.colorTransform = ColorTransform();
    object.ratio = 0;
    object.name.clear();
    object.clipDepth = 0;
    object.blendMode = 0;
    object.filters.clear();
    object.clipActions = nullptr;
    object.geometry.set = false;
    object.placedByScript = false;
}

void cTimelineInstance::SetFields(const DisplayCommand& command, DisplayObject& object) {
    if (command.matrix && !object.placedByScript) {
        object.matrix = *command.matrix;
        object.geometry.set = false;
    }
    if (command.colorTransform && !object.placedByScript) object.colorTransform = *command.colorTransform;
    if (command.ratio) object.ratio = *command.ratio;
    if (command.name) object.name = *command.name;
    if (command.clipDepth) object.clipDepth = *command.clipDepth;
    if (command.blendMode) object.blendMode = *command.blendMode;
    if (command.filters) object.filters = *command.filters;
    if (!command.clipActions.empty()) object.clipActions = &command.clipActions;
}

}  // namespace swf
