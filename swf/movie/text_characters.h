// The characters of text: embedded fonts, static text and text fields.
#pragma once

#include "swf/movie/character.h"
#include "swf/text/embedded_font.h"
#include "swf/text/text_drawing.h"
#include "swf/text/text_field.h"

#include <memory>
#include <string>

namespace swf {

// DefineFontInfo completes an older font after it was defined, so the
// dictionary's (const) character holds the font itself by a plain pointer.
struct FontCharacter : Character {
    FontCharacter() : Character(CharacterKind::Font) {}
    std::shared_ptr<cEmbeddedFont> font;
};

// DefineText and DefineText2: glyphs placed once at load time.
struct TextCharacter : Character {
    TextCharacter() : Character(CharacterKind::Text) {}
    Rect bounds;
    Matrix matrix;
    std::unique_ptr<cTextDrawing> drawing;
    // The glyph indexes of each record and the font they index, by id: a
    // movie may define the font after the text. What TextSnapshot reads.
    struct GlyphRun {
        uint16_t fontId = 0;
        double y = 0;
        std::vector<uint32_t> glyphs;
    };
    std::vector<GlyphRun> runs;
};

// DefineEditText. `field` shows the initial text for every instance; the
// script machine gives each instance a cTextField of its own (from
// settings, format and fonts), binds `variable` and changes the text.
struct EditTextCharacter : Character {
    EditTextCharacter() : Character(CharacterKind::EditText) {}
    TextFieldSettings settings;
    TextFormat format;
    bool multiline = false;
    bool readOnly = false;
    bool selectable = true;
    bool html = false;
    bool useOutlines = false;  // embedded fonts, else device fonts
    uint16_t maxLength = 0;    // 0: no limit
    std::string variable;      // UTF-8
    std::u32string initialText;
    FontResolver fonts;  // the movie's embedded fonts or the device fonts
    std::unique_ptr<cTextField> field;
};

}  // namespace swf
