#include "swf/avm1/clip_host.h"

namespace swf {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Case-insensitive in every version: "_X" is _x too.
int ClipPropertyIndex(const std::string& name) {
    static const char* const kNames[kClipPropertyCount] = {
        "_x", "_y", "_xscale", "_yscale", "_currentframe", "_totalframes", "_alpha", "_visible",
        "_width", "_height", "_rotation", "_target", "_framesloaded", "_name", "_droptarget", "_url",
        "_highquality", "_focusrect", "_soundbuftime", "_quality", "_xmouse", "_ymouse",
    };
    if (name.empty() || name[0] != '_') return -1;
    for (int i = 0; i < kClipPropertyCount; ++i) {
        const char* p = kNames[i];
        size_t k = 0;
        while (k < name.size() && p[k] && Lower(name[k]) == p[k]) ++k;
        if (k == name.size() && !p[k]) return i;
    }
    return -1;
}

}  // namespace swf
