// The ActionScript machine of one playing movie and what joins it to the
// timelines: a script face for every timeline instance, the queue of
// scripts that frames and clip events raise, and the player's trace and
// FSCommand handlers.
//
// Timelines only report what happened; the queue runs the scripts after the
// display list is settled, in the order they were raised, so a frame's
// script sees the objects its frame placed. FSCommands wait until the queue
// is empty: the handler may tear the player down.
#pragma once

#include "swf/avm1/clip_host.h"
#include "swf/avm1/machine.h"
#include "swf/class_registry.h"
#include "swf/movie/clip_bounds.h"
#include "swf/movie/play_context.h"
#include "swf/movie_loads.h"
#include "swf/player.h"
#include "swf/text_field_clip.h"
#include "swf/sound_scripting.h"
#include "swf/stage_class.h"
#include "swf/timeline_clip.h"

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace swf {

class cScriptHost : public cClipHost, public cTimelineEvents {
public:
    cScriptHost(int swfVersion, const cPlayer::TraceHandler& onTrace, const cPlayer::FSCommandHandler& onFSCommand);
    ~cScriptHost() override;
    cScriptHost(const cScriptHost&) = delete;
    cScriptHost& operator=(const cScriptHost&) = delete;

    // A ScriptLimits tag's recursion depth.
    void SetRecursionLimit(int frames) { vm_.SetRecursionLimit(frames); }
    // Where the movie's companion files are, the only files loads read.
    void SetMovieFolder(const std::string& folder) { folder_ = folder; }
    void SetMovieFileName(const std::string& name) { fileName_ = name; }
    // Before Start the variable waits, to be on the root before frame 1's
    // scripts; afterwards its path is resolved at once.
    void SetVariable(const std::string& name, const std::string& value);
    // Runs frame 1's scripts, once.
    void Start();
    bool Started() const { return started_; }
    // One frame of time: every timeline, newest first, raises enterFrame
    // and moves on; those made during the tick wait for the next.
    void Tick();
    // Moves the movie's clock on: intervals and timeouts due by then run,
    // then what they queued.
    void PassTime(double milliseconds);
    // Runs what is queued, then hands over the FSCommands it raised.
    void RunQueued();
    // The Call action: a frame's scripts at once, without going there.
    void RunFrameNow(cTimelineInstance& timeline, int frame);
    cTimelineClip* ClipOf(cTimelineInstance* timeline);
    // Where loaded movies play; it must outlive this host.
    void SetPlayContext(cPlayContext* context) { movieLoads_.SetPlayContext(context); }
    // Levels above 0 that movies were loaded into, lowest first.
    std::vector<const cTimelineInstance*> Levels() const { return movieLoads_.Levels(); }
    // "_level0" for the root, "_levelN" for a loaded level; empty otherwise.
    std::string LevelName(const cTimelineInstance& timeline) const;
    // The address a loaded movie came from; null for the first movie.
    const std::string* AddressOf(const cMovie& movie) const { return movieLoads_.AddressOf(movie); }
    // The next timeline created takes this clip object (a movie loaded
    // into a clip keeps the clip's object); null: a new one.
    void ReuseScriptObject(cObject* object) { reusedObject_ = object; }
    // Where the Sound class plays; it must outlive this host.
    void SetSounds(cSoundScripting* sounds) { sounds_ = sounds; }
    // Where shared objects are kept; it must outlive this host. Before the
    // movie goes, KeepSharedObjects writes them there.
    void SetSharedObjects(cSharedObjectStore* store) { sharedObjects_ = store; }
    void KeepSharedObjects();
    // Hears the requests the movie makes; it must outlive this host.
    void SetOnRequest(const cPlayer::RequestHandler* handler) { onRequest_ = handler; }

    // Input, with the pointer in stage twips (script_host_input.cpp). The
    // scripts it raises run at once, before what they queue.
    // `reported`: the window reported a move, even to where the pointer
    // was, and the movie hears it; else only a real move counts.
    void PointerMoved(double x, double y, bool reported);
    void PointerPressed(bool down);
    void KeyChanged(int code, uint32_t character, bool down);
    void WindowFocusLost();
    // Typing and Select All reach the focused input field (script_host_focus.cpp).
    void TypeText(const std::u32string& text);
    void SelectAllText();
    void MoveCaret(bool forward);
    // One clip at a time follows the pointer; `bounds` (left, top, right,
    // bottom in its parent's pixels) or null.
    void StartDrag(cTimelineInstance& timeline, bool lockCenter, const double* bounds);
    void StopDrag();
    // The slash path of what the clip was last dropped on, or is over while dragged.
    std::string DropTargetOf(cTimelineInstance& timeline);
    // _url: where a movie came from, as an address; undefined when unknown.
    cValue UrlOf(const cMovie& movie) const;

    // What scripts set for the whole player, whichever clip they set it on.
    struct ScriptSettings {
        int quality = 2;  // _quality: 0 LOW, 1 MEDIUM, 2 HIGH, 3 BEST
        int32_t soundBufTime = 5;
        bool focusRect = true;
    };
    ScriptSettings& Settings() { return settings_; }

    // Stage's settings, and the size of the movie's own stage (twips).
    StageSettings& Stage() { return stage_; }
    Rect MovieStage() const;
    // The view the movie is drawn into, in pixels; Stage reports it under
    // noScale, and its listeners hear when that resizes the stage.
    void SetViewSize(int width, int height);

    // A clip a script made runs its initialize and construct events now.
    void ConstructNow(cTimelineInstance& timeline);

    cClip* Level(int level) override;
    void RegisterClass(const std::string& exportName, cObject* constructor) override;
    void GetUrl(const cNetworkRequest& navigation) override;
    void LoadMovie(cObject* clip, int level, const std::string& address, cObject* loader) override;
    double Timer() override;
    bool ReadCompanionFile(const std::string& address, std::string& bytes) override;
    void Trace(const std::string& line) override;
    void Log(const std::string& line) override;
    void StopSounds() override;
    cSoundHost* Sounds() override { return sounds_; }
    cSharedObjectStore* SharedObjects() override { return sharedObjects_; }
    void NetworkRequest(const cNetworkRequest& request) override;
    cClip* Focus() override;
    bool SetFocus(cClip* clip) override;
    // In stage twips, around the focused button or clip while its focus
    // rectangle shows; empty otherwise (script_host_focus.cpp).
    BoundsBox FocusHighlight();

    void Created(cTimelineInstance& timeline) override;
    void FrameEntered(cTimelineInstance& timeline, int frame) override;
    void Destroyed(cTimelineInstance& timeline) override;
    void FieldCreated(cTimelineInstance& parent, int32_t depth, EditTextInstance& field) override;
    void PlaceRefused(cTimelineInstance& timeline, int32_t depth) override;

    // Text fields' faces report themselves while they live.
    void FieldAdded(cTextFieldClip& field);
    void FieldGone(cTextFieldClip& field);
    // A clip about to be removed or hidden takes the focus away from
    // itself and what it holds (script_host_focus.cpp). False when the
    // focus events removed the clip: the caller must not touch it again.
    bool DropFocusWithin(cClip& clip);
    static cTextFieldClip* FieldClipOf(EditTextInstance& field);
    void SoundStarted(cTimelineInstance& timeline, VoiceId voice, const cSoundData* sound) override;

private:
    enum class JobKind { Frame, InitActions, Initialize, NameField, Construct, Load, EnterFrame, Unload };
    // One queued script. Unload jobs hold the gone clip's object (pinned
    // until they run) and their bytes; null bytes call onUnload.
    struct Job {
        JobKind kind;
        cTimelineInstance* timeline = nullptr;  // null once it is gone
        int frame = 0;
        cObject* object = nullptr;
        const std::vector<uint8_t>* bytes = nullptr;
        const cMovie* movie = nullptr;  // whose bytes they are
        int32_t depth = 0;              // NameField: the field's depth on the timeline
    };

    // Run and empty the queues that go first; how many ran.
    void RunJobs();
    size_t RunUrgentJobs();
    size_t RunFirstJobs(std::vector<Job>& queue);
    void Run(const Job& job);
    void RunInitActions(cTimelineClip& clip, int frame);
    void NameField(cTimelineInstance* parent, int32_t depth);
    void Initialize(cTimelineClip& clip);
    void Construct(cTimelineClip& clip);
    void RunEvent(cTimelineClip& clip, uint32_t event, const char* handler);
    void RunBytes(const std::vector<uint8_t>& bytes, cObject* target, const cMovie* movie = nullptr);
    void CallHandler(cObject* target, const char* handler);
    void SetNow(const std::string& name, const std::string& value);
    void DeliverCommands();
    // Bound fields show their variables' values: new fields before the
    // scripts run, every field after.
    void ShowVariables(const std::vector<cTextFieldClip*>& fields);

    // What the pointer does to a button or a clip that acts as one.
    enum class PointerMove { RollOver, RollOut, Press, Release, DragOut, DragOver, ReleaseOutside };
    cTimelineInstance* TargetAt(double x, double y);
    cTimelineInstance* FindTarget(cTimelineInstance& timeline, const Matrix& toStage, double x, double y, int depth);
    bool TakesClicks(cTimelineInstance& timeline);
    bool TracksAsMenu(cTimelineInstance& timeline);
    bool HitAreaHit(cTimelineInstance& timeline, const Matrix& toStage, double x, double y);
    void Raise(cTimelineInstance* target, PointerMove move);
    void ShowButtonLook(cTimelineInstance* target);
    void RaiseOnEveryClip(uint32_t event, const char* handler);
    void Broadcast(const char* broadcaster, const char* message);
    bool PressKeyButtons(int code, uint32_t character);
    void Drag();
    std::string ClipUnder(cTimelineInstance& timeline, const Matrix& toStage, double x, double y, int depth);

    // Focus and the Tab key (script_host_focus.cpp).
    struct TabStop {
        cClip* clip;
        double x, y;  // stage pixels of its top left corner
        double tabIndex;  // NaN: none
    };
    void ChangeFocus(cObject* next, bool fromHost);
    bool TakesFocus(cClip& clip);
    // A press gives the focus to the field under it, or takes it away.
    void FocusByPress(double x, double y);
    // `caret` gets the character nearest the point in the field found.
    cTextFieldClip* FieldAt(cTimelineInstance& timeline, const Matrix& toStage, double x, double y, int depth,
                            size_t& caret);
    void MoveFocusByTab(bool backwards);
    void RollOverByKey(cTimelineInstance& timeline);
    // Enter and Space press and release the focused clip or button.
    void PressFocusByKey(cClip& focused, int code);
    // Its own _focusrect, else the player's.
    bool ShowsFocusRect(cClip& focused);
    std::vector<cClip*> TabOrder();
    void CollectTabStops(cTimelineInstance& timeline, std::vector<TabStop>& stops, int depth);
    void AddTabStop(cClip* clip, bool takesFocusByDefault, std::vector<TabStop>& stops);

    const cPlayer::TraceHandler& onTrace_;
    const cPlayer::FSCommandHandler& onFSCommand_;
    std::chrono::steady_clock::time_point startTime_ = std::chrono::steady_clock::now();
    cMachine vm_;
    cClassRegistry classes_{vm_};
    std::unordered_map<cTimelineInstance*, std::unique_ptr<cTimelineClip>> clips_;
    std::map<uint64_t, cTimelineClip*> clipsInOrder_;  // by creation: enterFrame order
    std::unordered_map<cTimelineClip*, uint64_t> creationNumbers_;
    uint64_t nextCreationNumber_ = 0;
    uint64_t unnamedInstances_ = 0;
    cTimelineClip* root_ = nullptr;
    std::vector<Job> unloadJobs_, initActionJobs_, initializeJobs_, constructJobs_, jobs_;
    std::set<std::pair<const cMovie*, uint16_t>> initialisedSprites_;
    cObject* textFieldPrototype_ = nullptr;
    std::set<cTextFieldClip*> fields_;
    std::vector<cTextFieldClip*> newFields_;
    std::vector<std::pair<std::string, std::string>> pendingVariables_;
    std::vector<std::pair<std::string, std::string>> commands_;
    bool started_ = false;
    cTimelineInstance* hovered_ = nullptr;  // under the pointer, taking clicks
    bool hoveredByKey_ = false;  // Tab, not the pointer, made hovered_ roll over
    cTimelineInstance* pressed_ = nullptr;  // pressed and not yet released
    std::unordered_map<cTimelineInstance*, const Timeline*> buttonLooks_;  // the state each button shows
    struct Dragging {
        cTimelineInstance* timeline = nullptr;
        double offsetX = 0, offsetY = 0;  // from the pointer, in the parent's twips
        bool bounded = false;
        double left = 0, top = 0, right = 0, bottom = 0;  // twips
    } dragging_;
    std::unordered_map<cTimelineInstance*, std::string> dropTargets_;
    std::string folder_;
    std::string fileName_;
    cSoundScripting* sounds_ = nullptr;
    cSharedObjectStore* sharedObjects_ = nullptr;
    const cPlayer::RequestHandler* onRequest_ = nullptr;
    cObject* focus_ = nullptr;  // pinned while it has the focus
    // The focused clip or button hears keys until the pointer moves, and
    // again once the focus changes.
    bool focusHearsKeys_ = true;
    // The focus rectangle shows from a change of focus to something whose
    // _focusrect allows it until the mouse is used.
    bool focusHighlighted_ = false;
    cObject* reusedObject_ = nullptr;
    ScriptSettings settings_;
    StageSettings stage_;
    // Last: the levels it holds go while everything above still stands.
    cMovieLoads movieLoads_{*this, vm_};
};

}  // namespace swf
