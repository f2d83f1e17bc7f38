// One text field on a display list: a DefineEditText placement or a field a
// script created. Each has its own text and settings, which scripts change
// without touching the character that other placements share.
#pragma once

#include "swf/movie/text_rendering.h"
#include "swf/text/text_field.h"

#include <cstdint>
#include <memory>
#include <string>

namespace swf {

struct EditTextCharacter;
class cMovie;

// What the script side attaches to a field (its script object); it goes
// when the field leaves the display list.
class cFieldFace {
public:
    virtual ~cFieldFace() = default;
};

struct EditTextInstance {
    // A placement starts with the character's settings and initial text.
    explicit EditTextInstance(const EditTextCharacter& character);
    // createTextField: an empty field of `bounds` (twips).
    EditTextInstance(const Rect& bounds, FontResolver fonts);

    cTextField field;
    std::string variable;  // UTF-8; empty: bound to none
    bool html = false;
    bool multiline = false;
    bool readOnly = true;
    bool selectable = true;
    bool embedFonts = false;
    uint16_t maxChars = 0;  // 0: no limit
    TextRendering rendering;
    std::unique_ptr<cFieldFace> face;
};

// The fonts a field draws with: the movie's embedded fonts found by name, or
// the system's device fonts.
FontResolver FieldFonts(const cMovie& movie, bool embedded);

}  // namespace swf
