// What swfplay does once its options are read: load, play, draw, write.
#pragma once

#include "swf/player.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

struct RunOptions {
    std::string movie;
    int frames = 1;       // frames to play, the first included
    double ms = -1;       // or milliseconds of movie time, when not negative
    int width = 0;        // 0: the stage's own size
    int height = 0;
    swf::ScaleMode scale = swf::ScaleMode::ShowAll;
    swf::Quality quality = swf::Quality::High;
    std::vector<std::pair<std::string, std::string>> variables;
    std::string png;        // the last frame
    std::string framesDir;  // every frame
    std::string tickPicturesDir;  // every frame once its input has been given: tick_NNNNN.png
    std::string trace;
    std::string wav;  // the movie's sound
    std::string input;  // recorded input events (input_script.h)
    std::string sharedObjects;  // where SharedObject data is kept; empty: in memory
    bool logRequests = false;  // write the network requests into the trace
    bool loop = false;  // the saver plays each movie once; the stand-alone player loops
};

// Returns the exit code: 0 played, 1 refused, 2 a file could not be read
// or written. Messages go to `errors`.
int RunMovie(const RunOptions& options, std::ostream& errors);
