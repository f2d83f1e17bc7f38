// Movies that scripts load into clips and levels (loadMovie, loadMovieNum,
// unloadMovie, MovieClipLoader). A load finishes once the frame's timelines
// have moved on, never inside the script that asked; only companion files
// beside the movie are read, and a loaded movie is held to the same limits
// as the first. Each loaded movie keeps its own characters; the functions
// its scripts define keep it alive after it leaves the stage.
#pragma once

#include "swf/avm1/machine.h"
#include "swf/movie/movie.h"
#include "swf/movie/play_context.h"
#include "swf/movie/timeline_instance.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace swf {

class cScriptHost;

class cMovieLoads {
public:
    cMovieLoads(cScriptHost& host, cMachine& vm) : host_(host), vm_(vm) {}
    ~cMovieLoads();
    cMovieLoads(const cMovieLoads&) = delete;
    cMovieLoads& operator=(const cMovieLoads&) = delete;

    // Where levels play; set before the first load.
    void SetPlayContext(cPlayContext* context) { context_ = context; }

    // `clip` null means level `level`. An empty address unloads.
    void Add(cObject* clip, int level, const std::string& address, cObject* loader);
    // The loads asked for so far fall due: they finish after the next
    // frame's scripts (FinishDue), as a file read in the background would.
    void NewFrame();
    // MovieClipLoader hears start, progress and completion at once, and init
    // after the new movie's first frame has run (DeliverInits). False when
    // nothing was due.
    bool FinishDue();
    void DeliverInits();
    // Lets go of the movies that left the stage on an earlier tick.
    void ForgetGoneMovies();

    cTimelineInstance* Level(int level);
    // Levels above 0, lowest first: drawn in that order over the root.
    std::vector<const cTimelineInstance*> Levels() const;
    // -1 for a timeline that is no level root.
    int LevelOf(const cTimelineInstance& timeline) const;
    // What keeps a loaded movie's scripts alive; empty for the first movie.
    std::shared_ptr<const void> Owner(const cMovie& movie) const;
    // The loaded movie's file: its address and its size in bytes.
    const std::string* AddressOf(const cMovie& movie) const;
    // A timeline is going: a loaded movie's root lets its movie go.
    void Destroyed(const cTimelineInstance& timeline);

private:
    struct Request {
        cObject* clip;  // pinned; null for a level
        int level;
        std::string address;
        cObject* loader;  // pinned; may be null
        bool cancelled = false;  // by an unload: the loader hears only its start
    };
    struct Loaded {
        std::shared_ptr<cMovie> movie;
        std::string address;
        const cTimelineInstance* root = nullptr;
    };

    void Finish(const Request& request);
    std::shared_ptr<cMovie> Read(const Request& request, std::string& error);
    cTimelineInstance* Place(const Request& request, const cMovie& movie);
    void Unload(const Request& request);
    void Tell(cObject* loader, const char* event, std::vector<cValue> args);

    cScriptHost& host_;
    cMachine& vm_;
    cPlayContext* context_ = nullptr;
    std::vector<Request> pending_, due_;
    std::vector<std::pair<cObject*, cObject*>> inits_;  // loader and clip, pinned
    std::vector<Loaded> loaded_;
    std::vector<std::shared_ptr<cMovie>> gone_;
    std::map<int, std::unique_ptr<cTimelineInstance>> levels_;
};

}  // namespace swf
