#include "tools/swfplay/run_movie.h"

#include "tools/swfplay/input_script.h"
#include "tools/swfplay/png_file.h"
#include "tools/swfplay/request_log.h"

#include "swf/audio/wav_file_output.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace {

constexpr int exitRefused = 1;
constexpr int exitFiles = 2;

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

class cFrameWriter {
public:
    cFrameWriter(swf::cPlayer& player, const RunOptions& options) : player_(player), options_(options) {
        swf::Rect stage = player.Stage();
        width_ = options.width > 0 ? options.width : std::max(1, int(std::lround(stage.Width() / 20.0)));
        height_ = options.height > 0 ? options.height : std::max(1, int(std::lround(stage.Height() / 20.0)));
        pixels_.resize(size_t(width_) * height_ * 4);
    }

    // Draws the current frame, and writes it when every frame is asked for.
    void Frame(int number) {
        player_.Render(Surface());
        if (options_.framesDir.empty()) return;
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%05d.png", number);
        WritePng(Surface(), options_.framesDir + name);
    }

    // A picture taken at the frame's Wait, as recorded input shows what it
    // did: drawn again, since the input may have changed the frame.
    void AfterInput(int number) {
        if (options_.tickPicturesDir.empty()) return;
        player_.Render(Surface());
        char name[32];
        std::snprintf(name, sizeof name, "/tick_%05d.png", number);
        WritePng(Surface(), options_.tickPicturesDir + name);
    }

    // Drawn again: input after the last frame may have changed it.
    void Last() {
        if (options_.png.empty()) return;
        player_.Render(Surface());
        WritePng(Surface(), options_.png);
    }

private:
    swf::cSurface Surface() { return {pixels_.data(), width_, height_, width_ * 4}; }

    swf::cPlayer& player_;
    const RunOptions& options_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

// Frames to play: --ms counts the first frame as shown at time 0.
int FramesToPlay(const RunOptions& options, double frameRate) {
    if (options.ms < 0) return std::max(1, options.frames);
    return 1 + int(std::floor(options.ms * frameRate / 1000.0));
}

void ReportUnsupported(const swf::cPlayer& player, std::ostream& errors) {
    std::vector<std::string> list = player.Unsupported();
    if (list.empty()) return;
    errors << "swfplay: not played:";
    for (size_t i = 0; i < list.size(); ++i) errors << (i ? ", " : " ") << list[i];
    errors << "\n";
}

bool IsQuitCommand(const std::string& command) {
    std::string lower;
    for (char c : command) lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower == "quit";
}

}  // namespace

int RunMovie(const RunOptions& options, std::ostream& errors) {
    swf::cPlayer player;
    std::ofstream trace;
    try {
        if (!options.trace.empty()) {
            trace.open(options.trace);
            if (!trace) throw std::runtime_error("cannot write " + options.trace);
            player.SetOnTrace([&trace](const std::string& line) { trace << line << "\n"; });
            if (options.logRequests) {
                player.SetOnRequest([&trace](const swf::cNetworkRequest& request) { trace << DescribeRequest(request) << "\n"; });
            }
        }
        std::vector<uint8_t> bytes = ReadFile(options.movie);
        try {
            player.Load(std::move(bytes), FolderOf(options.movie), FileNameOf(options.movie));
        } catch (const swf::cMovieError& error) {
            errors << "swfplay: " << options.movie << ": " << error.what() << "\n";
            return exitRefused;
        }
        std::unique_ptr<swf::cWavFileOutput> sound;
        if (!options.wav.empty()) {
            sound = std::make_unique<swf::cWavFileOutput>(player.Mixer(), options.wav);
            player.SetAudioOutput(sound.get());
        }
        player.SetScaleMode(options.scale);
        player.SetQuality(options.quality);
        player.SetLoop(options.loop);
        if (!options.sharedObjects.empty()) player.SetSharedObjectFolder(options.sharedObjects);
        // The stand-alone player closes on fscommand("quit"); later frames never play.
        bool quit = false;
        player.SetOnFSCommand([&quit](const std::string& command, const std::string&) {
            if (IsQuitCommand(command)) quit = true;
        });
        for (const auto& [name, value] : options.variables) player.SetVariable(name, value);

        std::vector<InputEvent> input;
        if (!options.input.empty()) input = ReadInputScript(options.input);

        // Each frame's input follows its picture, whose size places the pointer.
        cFrameWriter writer(player, options);
        int frames = FramesToPlay(options, player.FrameRate());
        double frameMs = 1000.0 / player.FrameRate();
        size_t nextInput = 0;
        for (int frame = 1; frame <= frames && !quit; ++frame) {
            if (frame > 1) player.Advance(frameMs);
            writer.Frame(frame);
            nextInput = DeliverUntilWait(player, input, nextInput);
            writer.AfterInput(frame);
        }
        writer.Last();
        if (sound) sound->Finish();
    } catch (const std::exception& error) {
        errors << "swfplay: " << error.what() << "\n";
        return exitFiles;
    }
    ReportUnsupported(player, errors);
    return 0;
}
