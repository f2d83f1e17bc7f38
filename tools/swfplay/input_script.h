// Recorded input for a run of swfplay: a JSON array of events such as
// {"type": "MouseDown", "pos": [x, y], "btn": "Left"} or
// {"type": "KeyDown", "key": {"Char": "a"}}; {"type": "Wait"} lets one frame
// pass. Positions are pixels of the picture swfplay draws.
#pragma once

#include "swf/player.h"

#include <cstdint>
#include <string>
#include <vector>

struct InputEvent {
    enum class Kind { Wait, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, TypeText, SelectAll, MoveLeft, MoveRight, FocusLost };
    Kind kind = Kind::Wait;
    double x = 0, y = 0;
    swf::MouseButton button = swf::MouseButton::Left;
    int code = 0;            // as Key.getCode reports it
    uint32_t character = 0;  // as Key.getAscii reports it
    std::string text;        // typed, or pasted (UTF-8)
};

// Typed text ({"type": "TextInput", "codepoint": "a"}) and the edit commands
// Paste, SelectAll, MoveLeft and MoveRight ({"type": "TextControl", "code":
// "Paste"}) are kept;
// a paste types what the last {"type": "SetClipboardText"} put on the
// clipboard. {"type": "FocusLost"}, the window losing the keyboard, is kept;
// events of kinds the player takes no input of (other edit commands, the
// window gaining the keyboard) are left out. Throws std::runtime_error for a file that cannot be
// read or is no such list.
std::vector<InputEvent> ReadInputScript(const std::string& path);

// Gives the player the events from `next` up to the next Wait, which it
// consumes; returns where the next frame's events start.
size_t DeliverUntilWait(swf::cPlayer& player, const std::vector<InputEvent>& events, size_t next);
