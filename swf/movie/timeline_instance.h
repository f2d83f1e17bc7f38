// A playing timeline: the root's, or one sprite's or button's. It keeps a
// display list by depth and a playhead, and moves through its frames by
// replaying their recorded commands.
#pragma once

#include "swf/movie/display_object.h"
#include "swf/movie/drawing.h"
#include "swf/movie/play_context.h"
#include "swf/movie/timeline.h"

#include <cstdint>
#include <map>
#include <string>

namespace swf {

class cTimelineInstance {
public:
    // Shows frame 1 at once. `nesting` counts the timelines around it;
    // `parent` and `depth` say where it is shown (none for the root).
    // `movie` holds its characters: a movie loaded into a clip brings its
    // own; otherwise the parent's, or the context's for a root.
    cTimelineInstance(const Timeline& timeline, cPlayContext& context, int nesting,
                      cTimelineInstance* parent = nullptr, int32_t depth = 0, const cMovie* movie = nullptr);
    ~cTimelineInstance();
    cTimelineInstance(const cTimelineInstance&) = delete;
    cTimelineInstance& operator=(const cTimelineInstance&) = delete;

    int CurrentFrame() const { return current_; }  // 0-based
    int FrameCount() const { return int(timeline_.frames.size()); }
    bool Playing() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }
    // Whether reaching the last frame starts again (sprites always do).
    void SetLooping(bool looping) { looping_ = looping; }

    // Going back rebuilds the list from frame 1; objects placed by the same
    // command as before are kept with their state.
    void GotoFrame(int frame);
    // One frame of time for this timeline alone: it moves on if it plays.
    void Step();
    // One frame of time: this timeline moves on if it plays, then every
    // sprite in it that was not created during this same tick.
    void Tick();

    const std::map<int32_t, DisplayObject>& Objects() const { return objects_; }
    std::map<int32_t, DisplayObject>& Objects() { return objects_; }
    const Timeline& Definition() const { return timeline_; }
    // What scripts drew on it; shown under everything in its display list.
    const cDrawing& Drawing() const { return drawing_; }
    cDrawing& Drawing() { return drawing_; }
    // Scripts' own sprites (createEmptyMovieClip, attachMovie,
    // duplicateMovieClip) replace what is at `depth` and stay when the
    // timeline goes back. Null when the bounds on sprites refuse it.
    DisplayObject* PlaceFromScript(int32_t depth, const Character* sprite, uint16_t id, const std::string& name);
    // createTextField: an empty field of `bounds` (twips) at `depth`.
    DisplayObject* PlaceFieldFromScript(int32_t depth, const Rect& bounds, const std::string& name);
    void RemoveAt(int32_t depth);
    // Trades the entries at two depths (either may be empty); what moved
    // stays when the timeline goes back, as scripts' own sprites do.
    void SwapDepths(int32_t a, int32_t b);
    // A button shows another of its states: what it shows is replaced by
    // the state's one frame.
    void ShowState(const Timeline& state);
    // A script moved, scaled or hid something it shows.
    void MarkChanged() { context_.changed = true; }
    cTimelineInstance* Parent() const { return parent_; }
    int32_t Depth() const { return depth_; }
    const cMovie& Movie() const { return movie_; }
    cPlayContext& Context() const { return context_; }
    // A loaded movie's root replaces what shows at `depth`, keeping its
    // name and placement. Null when the bounds on sprites refuse it.
    DisplayObject* PlaceMovie(int32_t depth, const cMovie& movie);
    // The display-list entry that shows this timeline; null for the root.
    DisplayObject* Holder() const;
    // Where it is shown: its holder, or for a root (no parent) its own
    // placement, which scripts may move, scale, fade and hide too.
    DisplayObject* Placement();
    const DisplayObject* Placement() const { return const_cast<cTimelineInstance*>(this)->Placement(); }
    // This timeline's stream sound in the mixer; 0 when none plays.
    VoiceId StreamVoice() const { return stream_; }

private:
    using ObjectMap = std::map<int32_t, DisplayObject>;

    void NextFrame();
    void Enter(int frame, ObjectMap* reusable);
    void KeepScriptObjects(ObjectMap& previous);
    void PlayFrameSounds(bool jumped);
    void ApplyFrame(int frame, ObjectMap* reusable);
    void Apply(const DisplayCommand& command, int frame, ObjectMap* reusable);
    void Create(const DisplayCommand& command, int frame, ObjectMap* reusable);
    void SetCharacter(DisplayObject& object, uint16_t id, int32_t depth);
    void AddField(DisplayObject& object, std::unique_ptr<EditTextInstance> field, int32_t depth);
    static void ResetFields(DisplayObject& object);
    static void SetFields(const DisplayCommand& command, DisplayObject& object);

    const Timeline& timeline_;
    cPlayContext& context_;
    const cMovie& movie_;
    int nesting_;
    cTimelineInstance* parent_;
    int32_t depth_;
    int current_ = 0;
    bool playing_ = true;
    bool looping_ = true;
    ObjectMap objects_;
    DisplayObject ownPlacement_;
    cDrawing drawing_;
    VoiceId stream_ = 0;  // this timeline's stream sound in the mixer
};

}  // namespace swf
