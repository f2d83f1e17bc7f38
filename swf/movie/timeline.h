// A timeline as data: each frame the display-list commands, scripts and
// label that the file gives it, recorded once at load time. Playing replays
// commands; nothing is parsed again.
#pragma once

#include "swf/audio/sound_info.h"
#include "swf/format/filters.h"
#include "swf/format/geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace swf {

// One clip event handler of a placement (PlaceObject2/3): the events it
// answers and its action bytes, kept for the ActionScript machine.
struct ClipAction {
    uint32_t events = 0;
    uint8_t keyCode = 0;
    std::vector<uint8_t> actions;
};

// PlaceObject, PlaceObject2/3 and RemoveObject/2 as one command. A place
// command without `move` puts a new object at the depth; with `move` it
// changes the one there (and with a character replaces its character in
// place, keeping what it does not set).
struct DisplayCommand {
    enum class Kind : uint8_t { Place, Remove };

    Kind kind = Kind::Place;
    uint16_t depth = 0;
    bool move = false;
    std::optional<uint16_t> character;
    std::optional<Matrix> matrix;
    std::optional<ColorTransform> colorTransform;
    std::optional<uint16_t> ratio;
    std::optional<std::string> name;
    std::optional<uint16_t> clipDepth;
    std::optional<uint8_t> blendMode;
    std::optional<std::vector<Filter>> filters;
    std::optional<bool> cacheAsBitmap;
    std::optional<Rgba> opaqueBackground;
    std::vector<ClipAction> clipActions;
};

// DoInitAction: runs once, before the frame's own scripts, for a sprite.
struct InitAction {
    uint16_t sprite = 0;
    std::vector<uint8_t> actions;
};

// StartSound names its sound by character id, StartSound2 by the class name
// it was exported under.
struct SoundStart {
    uint16_t sound = 0;
    std::string className;
    cSoundInfo info;
};

// DefineButtonSound: what a button plays as its state changes, in the
// tag's order (a sound id of 0 plays nothing).
enum class ButtonTransition { OverToUp, UpToOver, OverToDown, DownToOver };
constexpr int kButtonTransitions = 4;
using ButtonSounds = std::array<SoundStart, kButtonTransitions>;

// SoundStreamHead: the layout of the samples that the timeline's frames
// carry for its stream sound.
struct StreamHead {
    int rate = 0;
    int channels = 1;
};

struct Frame {
    std::vector<DisplayCommand> commands;
    std::vector<SoundStart> sounds;
    // The frame's stream sound, decoded at load time: MP3 blocks lean on the
    // blocks before them, so playing from any frame needs them decoded in order.
    std::vector<int16_t> streamSamples;
    std::vector<std::vector<uint8_t>> actions;  // DoAction, in file order
    std::vector<InitAction> initActions;
    std::string label;
};

struct Timeline {
    std::vector<Frame> frames;
    // Whether an End tag closed it. A timeline cut short waits on its last
    // frame for the rest, which never comes, so it never loops.
    bool complete = true;
    std::optional<StreamHead> stream;
};

}  // namespace swf
