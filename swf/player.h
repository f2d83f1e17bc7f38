// The built-in movie player as the rest of the product sees it: load a
// movie's bytes, set variables, advance by a given time, draw into a surface,
// pass input, hear FSCommands. Portable: no Windows calls below this.
//
// Texts are UTF-8. Operations that the movie refuses throw cMovieError with a
// message meant for the user.
#pragma once

#include "swf/audio/audio_output.h"
#include "swf/audio/mixer.h"
#include "swf/avm1/network_request.h"
#include "swf/format/geometry.h"
#include "swf/format/movie_error.h"
#include "swf/render/draw_list.h"
#include "swf/render/surface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace swf {

enum class ScaleMode { ShowAll, ExactFit };
// Low draws hard edges, without anti-aliasing.
enum class Quality { Low, High };
enum class MouseButton { Left, Right, Middle };
enum class StreamPace;

class cPlayer {
public:
    using FSCommandHandler = std::function<void(const std::string& command, const std::string& args)>;
    using TraceHandler = std::function<void(const std::string& line)>;
    using RequestHandler = std::function<void(const cNetworkRequest& request)>;

    cPlayer();
    ~cPlayer();
    cPlayer(const cPlayer&) = delete;
    cPlayer& operator=(const cPlayer&) = delete;

    // Reads the whole movie. `folder` is where relative loads are looked for.
    // `fileName`, the movie's own name in it, gives scripts its _url.
    void Load(std::vector<uint8_t> movie, const std::string& folder, const std::string& fileName = {});

    int SwfVersion() const;
    double FrameRate() const;  // frames a second, as played
    int FrameCount() const;
    Rect Stage() const;
    int CurrentFrame() const;  // 1-based, as the movie counts
    // What the movie uses that this player does not play yet, once each
    // ("DefineText", ...); empty when it plays everything.
    std::vector<std::string> Unsupported() const;

    void SetOnFSCommand(FSCommandHandler handler);
    void SetOnTrace(TraceHandler handler);
    // Requests the movie makes of the network, which the player never sends;
    // those it makes as it loads reach the handler set before Load.
    void SetOnRequest(RequestHandler handler);

    // Before the first frame the variable exists on the root before frame 1's
    // scripts run; afterwards the path is resolved at once.
    void SetVariable(const std::string& name, const std::string& value);
    void SetLoop(bool loop);
    void SetScaleMode(ScaleMode mode);
    void SetQuality(Quality quality);
    // Where SharedObject keeps a movie's data between runs (UTF-8); empty:
    // in memory, for as long as this player lives.
    void SetSharedObjectFolder(const std::string& folder);

    void Play();
    void Stop();
    void Rewind();
    bool Playing() const;

    // The movie's sounds are mixed here, for the whole life of the player
    // (loading another movie stops them): a sound device pulls from it.
    cMixer& Mixer();
    // An output that Advance moves on with the movie's time (a WAV file); a
    // device pulls at its own pace and needs none. Without one the mixer is
    // drained in silence. The output stays the caller's.
    void SetAudioOutput(cAudioOutput* output);

    // Moves movie time on by `milliseconds`, running every frame that falls
    // due. While a device plays the root's stream sound, the sound's pace
    // wins: frames late for it run at once (the picture skips them), and
    // frames far ahead of it wait. Returns true when the picture changed
    // since the last Render.
    bool Advance(double milliseconds);
    void Render(const cSurface& target);
    // What Render draws for a target of this size, as draw commands.
    DrawList FrameDrawList(int width, int height) const;
    // The same into `list`, replacing what it held but keeping its storage.
    void FillFrameDrawList(int width, int height, DrawList& list) const;

    // Input as the window receives it; the scripts it raises run at once.
    // Input before the first Advance is dropped.
    // Positions are pixels of the picture that Render drew last (the stage
    // at one pixel a pixel before the first).
    void MouseMove(double x, double y);
    void MouseDown(double x, double y, MouseButton button);
    void MouseUp(double x, double y, MouseButton button);
    // `code` as Key.getCode reports it, `character` the one it types
    // (Key.getAscii; 0: none).
    void KeyDown(int code, uint32_t character);
    void KeyUp(int code, uint32_t character);
    // The window lost the keyboard: what the pointer or Tab put over rolls
    // out, and the focus goes.
    void FocusLost();
    // Text typed (or pasted) into the input field that has the focus, and
    // the field's whole text selected, as the window's edit commands ask.
    void TypeText(const std::string& text);
    void SelectAllText();
    // The caret one character on (or back); a selection collapses to its end
    // (or start) instead.
    void MoveCaret(bool forward);

private:
    // A press or release reaches the movie as a move only where the pointer
    // has moved.
    void PointerTo(double x, double y, bool reported);
    void MoveSoundOn(double milliseconds);
    // Writes the shared objects of the movie that plays.
    void KeepSharedObjects();
    void RequestImports();
    // A view pixel in stage twips.
    void ViewToStage(double& x, double& y) const;
    bool TakesInput() const;
    void RunFrame(double frameMs);
    StreamPace RootStreamPace() const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace swf
