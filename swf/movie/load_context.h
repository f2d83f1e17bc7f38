// What tag loaders share while a movie loads: the movie being built, the
// timeline that control tags go to (the root's or a sprite's), the frame
// being gathered, and JPEGTables for DefineBits.
#pragma once

#include "swf/format/styles.h"
#include "swf/movie/movie.h"

#include <cstdint>
#include <vector>

namespace swf {

struct cLoadContext {
    cMovie& movie;
    Timeline* timeline;
    Frame frame;  // gathered until ShowFrame
    std::vector<uint8_t>* jpegTables;

    int Version() const { return movie.header.version; }
    void Define(uint16_t id, std::shared_ptr<const Character> character);
    BitmapLookup Bitmaps() const;
    void ShowFrame();
    void NoteUnsupported(const char* tagName);
};

}  // namespace swf
