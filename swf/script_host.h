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
#include "swf/movie/play_context.h"
#include "swf/player.h"
#include "swf/sound_scripting.h"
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

    // Before Start the variable waits, to be on the root before frame 1's
    // scripts; afterwards its path is resolved at once.
    void SetVariable(const std::string& name, const std::string& value);
    // Runs frame 1's scripts, once.
    void Start();
    // One frame of time: every timeline, newest first, raises enterFrame
    // and moves on; those made during the tick wait for the next.
    void Tick();
    // Runs what is queued, then hands over the FSCommands it raised.
    void RunQueued();
    // The Call action: a frame's scripts at once, without going there.
    void RunFrameNow(cTimelineInstance& timeline, int frame);
    cTimelineClip* ClipOf(cTimelineInstance* timeline);
    // Where the Sound class plays; it must outlive this host.
    void SetSounds(cSoundScripting* sounds) { sounds_ = sounds; }

    cClip* Level(int level) override;
    void GetUrl(const std::string& url, const std::string& target, int method) override;
    double Timer() override;
    void Trace(const std::string& line) override;
    void Log(const std::string& line) override;
    void StopSounds() override;
    cSoundHost* Sounds() override { return sounds_; }

    void Created(cTimelineInstance& timeline) override;
    void FrameEntered(cTimelineInstance& timeline, int frame) override;
    void Destroyed(cTimelineInstance& timeline) override;
    void SoundStarted(cTimelineInstance& timeline, VoiceId voice, const cSoundData* sound) override;

private:
    enum class JobKind { Frame, Initialize, Construct, Load, EnterFrame, Unload };
    // One queued script. Unload jobs hold the gone clip's object (pinned
    // until they run) and their bytes; null bytes call onUnload.
    struct Job {
        JobKind kind;
        cTimelineInstance* timeline = nullptr;  // null once it is gone
        int frame = 0;
        cObject* object = nullptr;
        const std::vector<uint8_t>* bytes = nullptr;
    };

    // Run and empty the queues that go first; how many ran.
    size_t RunUrgentJobs();
    size_t RunFirstJobs(std::vector<Job>& queue);
    void Run(const Job& job);
    void RunFrame(cTimelineClip& clip, int frame);
    void Initialize(cTimelineClip& clip);
    void RunEvent(cTimelineClip& clip, uint32_t event, const char* handler);
    void RunBytes(const std::vector<uint8_t>& bytes, cObject* target);
    void CallHandler(cObject* target, const char* handler);
    void SetNow(const std::string& name, const std::string& value);
    void DeliverCommands();

    const cPlayer::TraceHandler& onTrace_;
    const cPlayer::FSCommandHandler& onFSCommand_;
    std::chrono::steady_clock::time_point startTime_ = std::chrono::steady_clock::now();
    cMachine vm_;
    std::unordered_map<cTimelineInstance*, std::unique_ptr<cTimelineClip>> clips_;
    std::map<uint64_t, cTimelineClip*> clipsInOrder_;  // by creation: enterFrame order
    std::unordered_map<cTimelineClip*, uint64_t> creationNumbers_;
    uint64_t nextCreationNumber_ = 0;
    uint64_t unnamedSprites_ = 0;
    cTimelineClip* root_ = nullptr;
    std::vector<Job> unloadJobs_, initializeJobs_, constructJobs_, jobs_;
    std::set<uint16_t> initialisedSprites_;
    std::vector<std::pair<std::string, std::string>> pendingVariables_;
    std::vector<std::pair<std::string, std::string>> commands_;
    bool started_ = false;
    cSoundScripting* sounds_ = nullptr;
};

}  // namespace swf
