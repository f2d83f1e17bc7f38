// swfplay: plays a movie for some frames as fast as it can and writes what
// it drew as PNG files, and what it played as a WAV file.
#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/swfplay/run_movie.h"

namespace {

constexpr int exitUsage = 2;

// "WxH", both at least 1.
bool ParseSize(const std::string& text, RunOptions& options) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x') return false;
    if (width < 1 || height < 1 || width > 16384 || height > 16384) return false;
    options.width = width;
    options.height = height;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("swfplay: plays a Flash movie for some frames and writes what it drew", "swfplay");
    RunOptions options;
    std::string size, scale = "showall", quality = "high";
    std::vector<std::string> variables;
    app.add_option("movie", options.movie, "the movie (.swf)")->required();
    CLI::Option* frames = app.add_option("--frames", options.frames, "frames to play, the first included (default 1)")
                              ->check(CLI::Range(1, 1000000));
    app.add_option("--ms", options.ms, "or milliseconds of movie time to play")
        ->check(CLI::Range(0.0, 3.6e6))
        ->excludes(frames);
    app.add_option("--size", size, "the picture's size, WxH (default: the stage's)");
    app.add_option("--scale", scale, "showall or exactfit")->check(CLI::IsMember({"showall", "exactfit"}));
    app.add_option("--quality", quality, "low (hard edges) or high")->check(CLI::IsMember({"low", "high"}));
    app.add_option("--var", variables, "NAME=VALUE, set as the saver sets its variables");
    app.add_option("--png", options.png, "write the last frame here");
    app.add_option("--frames-dir", options.framesDir, "write every frame into this folder");
    app.add_option("--tick-pictures", options.tickPicturesDir,
                   "write every frame, as drawn once the input up to its Wait is given, into this folder (tick_NNNNN.png)");
    app.add_option("--trace", options.trace, "write the movie's trace output here");
    app.add_option("--wav", options.wav, "write the movie's sound here (44.1 kHz stereo WAV)");
    app.add_option("--input", options.input, "replay this recorded input (JSON), one frame a Wait");
    app.add_option("--shared-objects", options.sharedObjects, "keep the movie's SharedObject data in this folder (default: in memory only)");
    app.add_flag("--log-requests", options.logRequests, "write the movie's network requests (never sent) into the trace");
    app.add_flag("--loop", options.loop, "go back to the first frame after the last (the saver plays once)");
    try {
        app.parse(argc, argv);
        if (!size.empty() && !ParseSize(size, options)) throw CLI::ValidationError("--size", "expected WxH, e.g. 800x600");
        for (const std::string& v : variables) {
            size_t equals = v.find('=');
            if (equals == std::string::npos || equals == 0) throw CLI::ValidationError("--var", "expected NAME=VALUE");
            options.variables.emplace_back(v.substr(0, equals), v.substr(equals + 1));
        }
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return code == 0 ? 0 : exitUsage;
    }
    options.scale = scale == "exactfit" ? swf::ScaleMode::ExactFit : swf::ScaleMode::ShowAll;
    options.quality = quality == "low" ? swf::Quality::Low : swf::Quality::High;
    return RunMovie(options, std::cerr);
}
