// The machine's face toward the display list. The timeline implements cClip
// for every sprite it shows and cClipHost once for the player; nothing else
// in the machine knows how clips are drawn or stored.
#pragma once

#include "swf/avm1/network_request.h"
#include "swf/avm1/sound_host.h"
#include "swf/avm1/value.h"
#include "swf/format/filters.h"
#include "swf/format/geometry.h"

#include <optional>
#include <string>

namespace swf {

class cDrawing;
class cSharedObjectStore;

// Display properties in the numbering of GetProperty and SetProperty.
enum class ClipProperty {
    X, Y, XScale, YScale, CurrentFrame, TotalFrames, Alpha, Visible, Width, Height, Rotation,
    Target, FramesLoaded, Name, DropTarget, Url, HighQuality, FocusRect, SoundBufTime, Quality,
    XMouse, YMouse,
};
constexpr int kClipPropertyCount = 22;

// "_x" gives ClipProperty::X; -1 for a name that is no display property.
int ClipPropertyIndex(const std::string& name);

// Whether `name` names a level: "_levelN" or "_flashN" in any case. N is
// read from the leading digits ("_level" and "_level0a" are level 0) and
// wraps as a 32-bit number; `level` is -1 where it comes out negative or
// has a minus sign.
bool LevelName(const std::string& name, int& level);

class cClip;
class cMachine;
// Sets a display property from a script's value, read as the property
// takes it: a text for _name and _quality, a number for the rest, so
// valueOf or toString runs once at most.
void SetClipProperty(cMachine& vm, cClip& clip, ClipProperty property, const cValue& value);

// _focusrect as a script reads it. Version 5 knows only the player's
// setting, as a number; later versions give each clip, button and field
// its own (null: it follows the player's), and the root the player's.
cValue FocusRectValue(bool playerSetting, const cValue* own, int version);

struct ClipBox {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

class cClip {
public:
    virtual ~cClip() = default;

    // The object holding the clip's variables, made by cMachine::NewClipObject.
    virtual cObject* ScriptObject() = 0;
    virtual cClip* Parent() = 0;
    // An instance name below this clip; case-insensitive before version 7.
    virtual cClip* Child(const std::string& name) = 0;
    // Roots answer "_level0", "_level1", ...
    virtual std::string Name() = 0;

    virtual cValue GetProperty(ClipProperty property) = 0;
    // SetClipProperty reads the script's value: `text` for _name and
    // _quality, `number` (NaN: no number) for the others.
    virtual void SetProperty(ClipProperty property, double number, const std::string& text) = 0;
    // Its own _focusrect from version 6 on: true, false or null.
    virtual void SetOwnFocusRect(const cValue&) {}

    // Frames count from 0.
    virtual void GotoFrame(int frame, bool play) = 0;
    // -1 when no frame has the label.
    virtual int FrameOfLabel(const std::string& label) = 0;
    // Runs a frame's scripts without going there (the Call action).
    virtual void CallFrame(int frame) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool FrameLoaded(int frame) = 0;

    // `depth` as the timeline counts (scripts' depth 0 is 16384).
    virtual void Duplicate(const std::string& name, int depth) = 0;
    // A new child: an empty clip for an empty `exportName`, else the sprite
    // exported under it (attachMovie). Null when there is none.
    virtual cClip* CreateChild(const std::string&, const std::string&, int) { return nullptr; }
    // createTextField: a new empty field; sizes in pixels. Null when refused.
    virtual cClip* CreateTextField(const std::string&, int, double, double, double, double) { return nullptr; }
    // Text fields answer typeof with "object" and have no timeline.
    virtual bool IsTextField() const { return false; }
    // Buttons, too, are clips to the machine but objects to typeof.
    virtual bool IsButton() const { return false; }
    virtual void Remove() = 0;
    // A clip a script has just made, its init object copied: its class's
    // constructor runs now, inside the script, not when the queue gets to it.
    virtual void ConstructNow() {}
    virtual void StartDrag(bool lockCenter, const double* bounds) = 0;
    virtual void StopDrag() = 0;

    // Depths below count as the timeline does (scripts' depth 0 is 16384).
    // Where it sits in its parent; a root sits at 0.
    virtual int Depth() { return 0; }
    // What shows at `depth`: its clip or text field, this clip for a shape
    // or static text (they have no script object of their own), null for
    // nothing.
    virtual cClip* ClipAtDepth(int) { return nullptr; }
    // One above the deepest thing it shows, at least the scripts' depth 0.
    virtual int NextHighestDepth() { return 16384; }
    // Trades places with what is at `depth` in its parent (maybe nothing).
    virtual void SwapDepths(int) {}
    // The box of what it shows in `space`'s coordinates (null: the stage's),
    // in pixels; false when it shows nothing.
    virtual bool Bounds(cClip*, ClipBox&) { return false; }
    // A point in pixels from its own coordinates to the stage's, or back.
    virtual void ToStage(double&, double&) {}
    virtual void FromStage(double&, double&) {}
    // Whether a stage point (pixels) falls in its box, or with `shapeFlag`
    // on something it draws.
    virtual bool HitsPoint(double, double, bool) { return false; }
    virtual int SwfVersion() { return 0; }
    // What its file says (getSWFVersion): -1 for a loaded picture, which
    // plays with its loader's version.
    virtual int FileVersion() { return SwfVersion(); }
    // What scripts draw on it (the drawing methods); null where nothing can
    // be drawn. The caller changes it, so the picture counts as changed.
    virtual cDrawing* Drawing() { return nullptr; }
    // Its placement's matrix (twips) and colour transform, as Color and
    // Transform read and write them (a root's own placement too); false
    // when it has none.
    virtual bool Placement(Matrix&, ColorTransform&) { return false; }
    virtual void SetPlacement(const Matrix&, const ColorTransform&) {}
    // How it is laid over what is below, in the file's numbering (1 normal,
    // 2 layer, 3 multiply ... 14 hardlight).
    virtual int BlendMode() { return 1; }
    virtual void SetBlendMode(int) {}
    // The filters drawn over it, first first.
    virtual std::vector<Filter> Filters() { return {}; }
    virtual void SetFilters(std::vector<Filter>) {}
    // cacheAsBitmap, and opaqueBackground as 0xRRGGBB (none: no box).
    virtual bool CacheAsBitmap() { return false; }
    virtual void SetCacheAsBitmap(bool) {}
    virtual std::optional<uint32_t> OpaqueBackground() { return std::nullopt; }
    virtual void SetOpaqueBackground(std::optional<uint32_t>) {}
    // Through every clip around it: to the stage's twips, and its colour as shown.
    virtual Matrix ConcatenatedMatrix() { return {}; }
    virtual ColorTransform ConcatenatedColor() { return {}; }
    // The bytes of what it shows: a movie's file, a sprite's definition.
    virtual double BytesTotal() { return 0; }
    // What was read to show it: a movie's file as stored (compressed or
    // not), a sprite's definition.
    virtual double BytesRead() { return 0; }
    // What a Sound on this clip set: it scales the sounds the clip plays.
    cSoundTransform& SoundTransform() { return soundTransform_; }

private:
    cSoundTransform soundTransform_;
};

class cClipHost {
public:
    virtual ~cClipHost() = default;

    // _level0 is the movie's root; null where no movie is loaded.
    virtual cClip* Level(int) { return nullptr; }
    // getURL to a window, fscommand among them.
    virtual void GetUrl(const cNetworkRequest&) {}
    // loadMovie and unloadMovie (an empty address) into `clip`, or into
    // level `level` when `clip` is null; it happens after the frame's
    // scripts. `loader`, a MovieClipLoader or null, hears how it went.
    virtual void LoadMovie(cObject*, int, const std::string&, cObject*) {}
    // A companion file beside the movie (companion_file.h says which
    // addresses may be read); false when it may not or cannot be.
    virtual bool ReadCompanionFile(const std::string&, std::string&) { return false; }
    // Milliseconds since the movie started.
    virtual double Timer() { return 0; }
    virtual void Trace(const std::string&) {}
    // A problem worth a line in the player's log (runaway scripts, limits).
    virtual void Log(const std::string&) {}
    virtual void ToggleQuality() {}
    // Object.registerClass; a null constructor takes the class away.
    virtual void RegisterClass(const std::string&, cObject*) {}
    virtual void StopSounds() {}
    // Null where the movie has no sound (the Sound class then does nothing).
    virtual cSoundHost* Sounds() { return nullptr; }
    // The clip, button or text field with the keyboard focus, or null.
    virtual cClip* Focus() { return nullptr; }
    // Moves the focus there (null: nowhere), raising the focus events;
    // false when the clip cannot take the focus.
    virtual bool SetFocus(cClip*) { return false; }
    // Where shared objects outlive the machine; null: they live in it only.
    virtual cSharedObjectStore* SharedObjects() { return nullptr; }
    // A request that goes nowhere (the saver is offline), for the record.
    virtual void NetworkRequest(const cNetworkRequest&) {}
};

}  // namespace swf
