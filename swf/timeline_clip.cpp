#include "swf/timeline_clip.h"

#include "swf/clip_bounds.h"
#include "swf/clip_geometry.h"
#include "swf/pointer_hits.h"
#include "swf/render/affine.h"
#include "swf/script_host.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace swf {

namespace {

// Scripts count depths from here down: their depth 0 is the timeline's 16384.
constexpr int32_t kScriptDepthBase = 16384;
// Clips at this timeline depth or above stay, whatever removes them.
constexpr int32_t kFirstUnremovableDepth = 2130706416;
constexpr double kPi = 3.14159265358979323846;

// _quality's names, in cScriptHost::ScriptSettings's numbering.
constexpr int kQualityLow = 0, kQualityHigh = 2, kQualityBest = 3, kQualityCount = 4;
const char* const kQualityNames[kQualityCount] = {"LOW", "MEDIUM", "HIGH", "BEST"};

// A double to int32 as the reference player's conversion does it: out of
// range, infinite or NaN gives the lowest int32.
int32_t TruncatedInt32(double value) {
    if (!(std::fabs(value) < 2147483648.0)) return INT32_MIN;
    return int32_t(value);
}

// Positions are whole twips of an int32.
double ToTwips(double pixels) { return TruncatedInt32(pixels * 20); }

double WholeTwips(double twips) { return std::floor(twips); }

double Finite(double value) { return std::isfinite(value) ? value : 0; }

// Rotation is kept in [-180, 180]; an infinity turns into NaN.
double HalfTurns(double degrees) {
    double turned = std::fmod(degrees, 360);
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    return turned;
}

// What createEmptyMovieClip shows: one frame with nothing in it.
const SpriteCharacter& EmptySprite() {
    static const SpriteCharacter empty = [] {
        SpriteCharacter sprite;
        sprite.timeline.frames.resize(1);
        return sprite;
    }();
    return empty;
}

}  // namespace

cTimelineClip::cTimelineClip(cScriptHost& host, cMachine& vm, cTimelineInstance& timeline, cObject* reused)
    : host_(host), vm_(vm), timeline_(timeline), object_(reused ? reused : vm.NewClipObject(this)) {
    vm_.Pin(object_);
    if (!reused) return;
    reused->SetClip(this);
    // _lockroot, set before the load, is for the movie that comes in.
    auto lock = reused->Properties().extract("_lockroot");
    reused->Properties().clear();
    if (lock) reused->Properties().insert(std::move(lock));
    reused->Watches().clear();
    reused->SetProto(vm.Prototypes().movieClip);
}

// Scripts may still hold the object: it outlives the clip, without a face.
cTimelineClip::~cTimelineClip() {
    object_->SetClip(nullptr);
    vm_.Unpin(object_);
}

const std::vector<ClipAction>* cTimelineClip::ClipActions() {
    if (DisplayObject* holder = timeline_.Holder()) clipActions_ = holder->clipActions;
    return clipActions_;
}

void cTimelineClip::NameIfUnnamed(uint64_t& unnamedCount) {
    DisplayObject* holder = timeline_.Holder();
    if (!holder || !holder->name.empty() || !defaultName_.empty()) return;
    defaultName_ = "instance" + std::to_string(++unnamedCount);
}

cClip* cTimelineClip::Parent() { return host_.ClipOf(timeline_.Parent()); }

namespace {

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Export names ignore case in every version; 0 for none.
uint16_t ExportedId(const cMovie& movie, const std::string& name) {
    auto exact = movie.exports.find(name);
    if (exact != movie.exports.end()) return exact->second;
    for (const auto& [exported, id] : movie.exports) {
        if (SameNameIgnoringCase(exported, name)) return id;
    }
    return 0;
}

}  // namespace

bool cTimelineClip::SameName(const std::string& a, const std::string& b) const {
    return vm_.Version() >= 7 ? a == b : SameNameIgnoringCase(a, b);
}

// A named shape has no script face: its name leads to the clip it sits in.
cClip* cTimelineClip::Child(const std::string& name) {
    for (auto& [depth, object] : timeline_.Objects()) {
        cClip* clip = object.timeline ? static_cast<cClip*>(host_.ClipOf(object.timeline.get()))
                    : object.editText ? cScriptHost::FieldClipOf(*object.editText) : nullptr;
        if (clip && SameName(clip->Name(), name)) return clip;
        if (!clip && !object.name.empty() && SameName(object.name, name)) return this;
    }
    return nullptr;
}

bool cTimelineClip::IsButton() const {
    DisplayObject* holder = timeline_.Holder();
    return holder && holder->character && holder->character->kind == CharacterKind::Button;
}

std::string cTimelineClip::Name() {
    if (!timeline_.Parent()) return host_.LevelName(timeline_);
    DisplayObject* holder = timeline_.Holder();
    return holder && !holder->name.empty() ? holder->name : defaultName_;
}

// "/" for the root, "/a/b" below it: the slash syntax's _target.
std::string cTimelineClip::SlashPath() {
    if (!timeline_.Parent()) return "/";
    std::string path;
    for (cClip* clip = this; clip && clip->Parent(); clip = clip->Parent()) path = "/" + clip->Name() + path;
    return path;
}

cValue cTimelineClip::GetProperty(ClipProperty property) {
    DisplayObject* placement = timeline_.Placement();
    const DisplayObject unplaced;
    const DisplayObject& shown = placement ? *placement : unplaced;
    const Matrix& matrix = shown.matrix;
    const cScriptHost::ScriptSettings& settings = host_.Settings();
    switch (property) {
    case ClipProperty::X: return matrix.tx / 20;
    case ClipProperty::Y: return matrix.ty / 20;
    case ClipProperty::XScale: return shown.geometry.set ? shown.geometry.xScale : ScaleX(matrix);
    case ClipProperty::YScale: return shown.geometry.set ? shown.geometry.yScale : ScaleY(matrix);
    case ClipProperty::Rotation: return shown.geometry.set ? shown.geometry.rotation : RotationDegrees(matrix);
    case ClipProperty::Alpha: return shown.colorTransform.aMult * 100.0 / 256;
    case ClipProperty::Visible: return shown.visible;
    case ClipProperty::CurrentFrame: return timeline_.CurrentFrame() + 1;
    case ClipProperty::TotalFrames:
    case ClipProperty::FramesLoaded: return timeline_.FrameCount();
    case ClipProperty::Name: return timeline_.Parent() ? Name() : shown.name;
    case ClipProperty::Target: return SlashPath();
    case ClipProperty::Width: return WholeTwips(TimelineBounds(timeline_, matrix).Width()) / 20;
    case ClipProperty::Height: return WholeTwips(TimelineBounds(timeline_, matrix).Height()) / 20;
    case ClipProperty::SoundBufTime: return settings.soundBufTime;
    case ClipProperty::HighQuality: return settings.quality == kQualityLow ? 0 : settings.quality == kQualityBest ? 2 : 1;
    case ClipProperty::Quality: return kQualityNames[settings.quality];
    case ClipProperty::FocusRect: return FocusRect();
    case ClipProperty::DropTarget: return host_.DropTargetOf(timeline_);
    case ClipProperty::Url: return host_.UrlOf(timeline_.Movie());
    case ClipProperty::XMouse: return PointerHere(true);
    case ClipProperty::YMouse: return PointerHere(false);
    default: return {};
    }
}

cValue cTimelineClip::FocusRect() {
    return FocusRectValue(host_.Settings().focusRect, timeline_.Parent() ? &focusRect_ : nullptr, SwfVersion());
}

void cTimelineClip::StartDrag(bool lockCenter, const double* bounds) { host_.StartDrag(timeline_, lockCenter, bounds); }

void cTimelineClip::StopDrag() { host_.StopDrag(); }

// In this clip's own space, in pixels, to the twip.
double cTimelineClip::PointerHere(bool x) {
    Matrix fromStage;
    if (!Invert(StageMatrix(timeline_), &fromStage)) return 0;
    const cInputState& input = vm_.Input();
    double local = x ? fromStage.a * input.mouseX + fromStage.c * input.mouseY + fromStage.tx
                     : fromStage.b * input.mouseX + fromStage.d * input.mouseY + fromStage.ty;
    return std::round(local) / 20;
}

// A NaN leaves every number property as it was.
void cTimelineClip::SetProperty(ClipProperty property, double number, const std::string& text) {
    const bool textProperty = property == ClipProperty::Name || property == ClipProperty::Quality;
    if (std::isnan(number) && !textProperty) return;
    if (SetPlayerSetting(property, number, text)) return;
    // Hiding what has the focus takes it away first; its events may even
    // remove this clip.
    if (property == ClipProperty::Visible && number == 0 && !host_.DropFocusWithin(*this)) return;
    DisplayObject* placement = timeline_.Placement();
    if (!placement) return;
    switch (property) {
    case ClipProperty::X: placement->matrix.tx = ToTwips(number); break;
    case ClipProperty::Y: placement->matrix.ty = ToTwips(number); break;
    case ClipProperty::XScale: SetGeometry(*placement, number, &ScriptGeometry::xScale); break;
    case ClipProperty::YScale: SetGeometry(*placement, number, &ScriptGeometry::yScale); break;
    case ClipProperty::Rotation: SetGeometry(*placement, HalfTurns(number), &ScriptGeometry::rotation); break;
    // Alpha keeps 16 bits of 1/256ths, so an infinity wraps to nothing.
    case ClipProperty::Alpha: placement->colorTransform.aMult = int16_t(TruncatedInt32(number * 256 / 100)); break;
    case ClipProperty::Visible: placement->visible = number != 0; break;
    case ClipProperty::Name: placement->name = text; break;
    case ClipProperty::Width: SetSize(*placement, number, true); break;
    case ClipProperty::Height: SetSize(*placement, number, false); break;
    default: return;
    }
    if (property != ClipProperty::Visible && property != ClipProperty::Name) placement->placedByScript = true;
    timeline_.MarkChanged();
}

// Quality, sound buffer and the focus rectangle (but a clip's own from
// version 6 on) belong to the whole player, whichever clip a script sets
// them on.
bool cTimelineClip::SetPlayerSetting(ClipProperty property, double number, const std::string& text) {
    cScriptHost::ScriptSettings& settings = host_.Settings();
    switch (property) {
    case ClipProperty::HighQuality:
        settings.quality = number == 0 ? kQualityLow : number >= 2 ? kQualityBest : kQualityHigh;
        return true;
    case ClipProperty::Quality:
        for (int quality = 0; quality < kQualityCount; ++quality) {
            if (SameNameIgnoringCase(text, kQualityNames[quality])) settings.quality = quality;
        }
        return true;
    case ClipProperty::SoundBufTime: settings.soundBufTime = TruncatedInt32(number); return true;
    case ClipProperty::FocusRect: settings.focusRect = number != 0; return true;
    default: return false;
    }
}

// Scales and rotation are kept as set; the matrix is made from them and
// the skew it had, with no infinity or NaN let into it.
void cTimelineClip::SetGeometry(DisplayObject& placement, double value, double ScriptGeometry::*field) {
    ScriptGeometry& g = placement.geometry;
    Matrix& m = placement.matrix;
    if (!g.set) g = {true, ScaleX(m), ScaleY(m), RotationDegrees(m), std::atan2(-m.c, m.d) - std::atan2(m.b, m.a)};
    g.*field = value;
    const double angle = g.rotation * kPi / 180;
    m.a = Finite(g.xScale / 100 * std::cos(angle));
    m.b = Finite(g.xScale / 100 * std::sin(angle));
    m.c = Finite(-g.yScale / 100 * std::sin(angle + g.skew));
    m.d = Finite(g.yScale / 100 * std::cos(angle + g.skew));
}

// The scale that makes the box `pixels` wide (or high), keeping rotation.
// A clip with nothing across that way in its own space is squashed flat
// both ways, so what it shows later stays invisible until it is sized again;
// a flat clip is sized from its own space.
void cTimelineClip::SetSize(DisplayObject& placement, double pixels, bool width) {
    BoundsBox own = TimelineBounds(timeline_, Matrix());
    double ownSize = width ? own.Width() : own.Height();
    if (ownSize <= 0) {
        SetGeometry(placement, 0, &ScriptGeometry::xScale);
        SetGeometry(placement, 0, &ScriptGeometry::yScale);
        return;
    }
    BoundsBox box = TimelineBounds(timeline_, placement.matrix);
    double now = width ? box.Width() : box.Height();
    double scaleNow = std::fabs(GetProperty(width ? ClipProperty::XScale : ClipProperty::YScale).Number());
    double scale = now > 0 ? scaleNow * pixels * 20 / now : 100 * pixels * 20 / ownSize;
    SetGeometry(placement, scale, width ? &ScriptGeometry::xScale : &ScriptGeometry::yScale);
}

void cTimelineClip::GotoFrame(int frame, bool play) {
    if (frame >= timeline_.FrameCount()) return;
    timeline_.GotoFrame(frame);
    timeline_.SetPlaying(play);
}

// Labels ignore case in every version, unlike instance names.
int cTimelineClip::FrameOfLabel(const std::string& label) {
    const std::vector<Frame>& frames = timeline_.Definition().frames;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i].label.empty() && SameNameIgnoringCase(frames[i].label, label)) return int(i);
    }
    return -1;
}

// A copy placed at the source's own depth replaces the source, this clip
// included: what the copy takes is read first, and nothing of this clip is
// touched after the placing.
void cTimelineClip::Duplicate(const std::string& name, int depth) {
    const DisplayObject* source = timeline_.Holder();
    if (!source) return;
    const Matrix matrix = source->matrix;
    const ScriptGeometry geometry = source->geometry;
    const ColorTransform colorTransform = source->colorTransform;
    const std::vector<ClipAction>* clipActions = source->clipActions;
    // Copied first: the copy may take the source's own depth and end it.
    cDrawing drawing = timeline_.Drawing();
    DisplayObject* copy = timeline_.Parent()->PlaceFromScript(depth, source->character, source->characterId, name);
    if (!copy) return;
    copy->matrix = matrix;
    copy->geometry = geometry;
    copy->colorTransform = colorTransform;
    copy->clipActions = clipActions;
    if (copy->timeline) copy->timeline->Drawing() = std::move(drawing);
}

cDrawing* cTimelineClip::Drawing() {
    timeline_.MarkChanged();
    return &timeline_.Drawing();
}

cClip* cTimelineClip::CreateChild(const std::string& exportName, const std::string& name, int depth) {
    const Character* sprite = &EmptySprite();
    uint16_t id = 0;
    if (!exportName.empty()) {
        id = ExportedId(timeline_.Movie(), exportName);
        if (id == 0) return nullptr;
        sprite = timeline_.Movie().Find(id);
    }
    if (!sprite || sprite->kind != CharacterKind::Sprite) return nullptr;
    DisplayObject* object = timeline_.PlaceFromScript(depth + kScriptDepthBase, sprite, id, name);
    return object ? host_.ClipOf(object->timeline.get()) : nullptr;
}

cClip* cTimelineClip::CreateTextField(const std::string& name, int depth, double x, double y, double width,
                                      double height) {
    const Rect bounds{0, int32_t(width * 20), 0, int32_t(height * 20)};
    DisplayObject* object = timeline_.PlaceFieldFromScript(depth + kScriptDepthBase, bounds, name);
    if (!object) return nullptr;
    object->matrix.tx = x * 20;
    object->matrix.ty = y * 20;
    return cScriptHost::FieldClipOf(*object->editText);
}

// Only what scripts placed, or moved to their depths, can go, and not from
// the topmost few depths; this object is gone when RemoveAt returns.
// References to it then reach the next clip at its path.
void cTimelineClip::Remove() {
    const int32_t depth = timeline_.Depth();
    if (!timeline_.Parent() || depth < kScriptDepthBase || depth >= kFirstUnremovableDepth ||
        !host_.DropFocusWithin(*this))
        return;
    object_->SetLeftPath(vm_.ClipPath(this));
    timeline_.Parent()->RemoveAt(depth);
}

void cTimelineClip::ConstructNow() { host_.ConstructNow(timeline_); }
// A movie's root counts its whole file; a sprite its definition.
double cTimelineClip::BytesTotal() {
    cTimelineInstance* parent = timeline_.Parent();
    if (!parent || &parent->Movie() != &timeline_.Movie()) return double(timeline_.Movie().decompressedSize);
    DisplayObject* holder = timeline_.Holder();
    const Character* character = holder ? holder->character : nullptr;
    if (!character || character->kind != CharacterKind::Sprite) return 0;
    return double(static_cast<const SpriteCharacter*>(character)->byteSize);
}

double cTimelineClip::BytesRead() {
    cTimelineInstance* parent = timeline_.Parent();
    if (!parent || &parent->Movie() != &timeline_.Movie()) return double(timeline_.Movie().fileSize);
    return BytesTotal();
}

void cTimelineClip::CallFrame(int frame) { host_.RunFrameNow(timeline_, frame); }

}  // namespace swf
