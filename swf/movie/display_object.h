// One entry of a display list: a character at a depth with its placement.
#pragma once

#include "swf/format/filters.h"
#include "swf/format/geometry.h"
#include "swf/format/shape.h"
#include "swf/movie/character.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace swf {

class cTimelineInstance;
struct EditTextInstance;

// _xscale, _yscale and _rotation as scripts last set them, and the skew the
// matrix had then: a matrix alone cannot tell a negative scale from a half
// turn. Valid while `set`; a new matrix clears it.
struct ScriptGeometry {
    bool set = false;
    double xScale = 100, yScale = 100, rotation = 0, skew = 0;
};

struct DisplayObject {
    DisplayObject();
    ~DisplayObject();
    DisplayObject(DisplayObject&&) noexcept;
    DisplayObject& operator=(DisplayObject&&) noexcept;

    uint16_t characterId = 0;
    const Character* character = nullptr;  // null: an id the dictionary lacks
    Matrix matrix;
    ColorTransform colorTransform;
    uint16_t ratio = 0;
    std::string name;
    bool visible = true;     // scripts hide objects with _visible
    uint8_t blendMode = 0;   // the file's numbering: 0 and 1 are normal
    std::vector<Filter> filters;
    uint16_t clipDepth = 0;  // non-zero: a mask over the depths up to it
    const std::vector<ClipAction>* clipActions = nullptr;
    ScriptGeometry geometry;
    // Once a script has moved, scaled, turned or coloured the object, the
    // timeline's moves no longer change its matrix or colour.
    bool placedByScript = false;
    int placedFrame = 0;     // the frame whose command created it
    uint64_t placedTick = 0;
    std::unique_ptr<cTimelineInstance> timeline;  // sprites and buttons
    std::unique_ptr<EditTextInstance> editText;   // text fields

    // A morph shape's shape at `ratio`, made when it is first drawn.
    mutable std::unique_ptr<Shape> morphShape;
    mutable int morphRatio = -1;
};

}  // namespace swf
