#include "swf/movie/edit_text_instance.h"

#include "swf/movie/movie.h"
#include "swf/movie/text_characters.h"

#include <algorithm>
#include <cctype>

namespace swf {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

TextFieldSettings ScriptFieldSettings(const Rect& bounds) {
    TextFieldSettings settings;
    settings.box.bounds = bounds;
    return settings;
}

}  // namespace

EditTextInstance::EditTextInstance(const EditTextCharacter& character)
    : field(character.settings, character.format, character.fonts),
      variable(character.variable),
      html(character.html),
      multiline(character.multiline),
      readOnly(character.readOnly),
      selectable(character.selectable),
      embedFonts(character.useOutlines),
      maxChars(character.maxLength) {
    if (html)
        field.SetHtmlText(character.initialText);
    else
        field.SetText(character.initialText);
}

EditTextInstance::EditTextInstance(const Rect& bounds, FontResolver fonts)
    : field(ScriptFieldSettings(bounds), TextFormat(), std::move(fonts)) {}

// Fields with embedded fonts find them by name among the movie's fonts that
// have glyphs, the style asked for first; the others use device fonts.
FontResolver FieldFonts(const cMovie& movie, bool embedded) {
    if (!embedded) {
        std::shared_ptr<cDeviceFonts> fonts = movie.deviceFonts ? movie.deviceFonts : SharedDeviceFonts();
        return [fonts](const TextFormat& f) { return fonts->Find(f.font, f.bold, f.italic); };
    }
    const cMovie* m = &movie;
    return [m](const TextFormat& f) -> cFont* {
        cEmbeddedFont* best = nullptr;
        for (const auto& [id, c] : m->dictionary) {
            if (c->kind != CharacterKind::Font) continue;
            cEmbeddedFont* font = static_cast<const FontCharacter*>(c.get())->font.get();
            if (font->GlyphCount() == 0 || !SameName(font->Name(), f.font)) continue;
            if (font->Bold() == f.bold && font->Italic() == f.italic) return font;
            if (!best) best = font;
        }
        return best;
    };
}

}  // namespace swf
