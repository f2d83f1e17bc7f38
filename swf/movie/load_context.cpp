#include "swf/movie/load_context.h"

#include <algorithm>

namespace swf {

// A second definition of an id is ignored, as players do: the first stays.
void cLoadContext::Define(uint16_t id, std::shared_ptr<const Character> character) {
    if (movie.dictionary.emplace(id, std::move(character)).second)
        movie.definitionFrame.emplace(id, int(movie.timeline.frames.size()));
}

BitmapLookup cLoadContext::Bitmaps() const {
    const cMovie* m = &movie;
    return [m](uint16_t id) -> std::shared_ptr<const cBitmap> {
        const Character* c = m->Find(id);
        if (!c || c->kind != CharacterKind::Bitmap) return nullptr;
        return static_cast<const BitmapCharacter*>(c)->bitmap;
    };
}

void cLoadContext::ShowFrame() {
    timeline->frames.push_back(std::move(frame));
    frame = Frame();
}

void cLoadContext::NoteUnsupported(const char* tagName) {
    auto& list = movie.unsupported;
    if (std::find(list.begin(), list.end(), tagName) == list.end()) list.emplace_back(tagName);
}

}  // namespace swf
