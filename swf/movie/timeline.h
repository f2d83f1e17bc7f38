// A timeline as data: each frame the display-list commands, scripts and
// label that the file gives it, recorded once at load time. Playing replays
// commands; nothing is parsed again.
#pragma once

#include "swf/format/geometry.h"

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
    std::vector<ClipAction> clipActions;
};

// DoInitAction: runs once, before the frame's own scripts, for a sprite.
struct InitAction {
    uint16_t sprite = 0;
    std::vector<uint8_t> actions;
};

struct Frame {
    std::vector<DisplayCommand> commands;
    std::vector<std::vector<uint8_t>> actions;  // DoAction, in file order
    std::vector<InitAction> initActions;
    std::string label;
};

struct Timeline {
    std::vector<Frame> frames;
};

}  // namespace swf
