// How a text field asks its text to be anti-aliased (CSMTextSettings). The
// player draws every field the same way; scripts read and change these.
#pragma once

#include <string>

namespace swf {

struct TextRendering {
    std::string antiAliasType = "normal";  // or "advanced"
    std::string gridFitType = "pixel";     // "none", "pixel" or "subpixel"
    double thickness = 0;
    double sharpness = 0;
};

}  // namespace swf
