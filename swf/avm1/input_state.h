// The keyboard and the pointer as scripts read them (Key, _xmouse); the
// player writes it as input arrives.
#pragma once

#include <bitset>
#include <cstdint>

namespace swf {

struct cInputState {
    static constexpr int kKeyCodes = 256;
    static constexpr int kCapsLock = 20;
    static constexpr int kNumLock = 144;

    std::bitset<kKeyCodes> down;
    // Caps Lock and Num Lock switch on each press; Num Lock starts on.
    std::bitset<kKeyCodes> toggled = std::bitset<kKeyCodes>().set(kNumLock);
    int lastCode = 0;
    uint32_t lastCharacter = 0;
    double mouseX = 0, mouseY = 0;  // twips on the stage
    bool mouseDown = false;
    bool mouseVisible = true;  // Mouse.hide and Mouse.show
};

}  // namespace swf
