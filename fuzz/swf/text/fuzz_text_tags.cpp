// Font and text tags on arbitrary bytes: the first byte picks the tag, the
// rest is its body, in a movie that already holds a font (id 1, glyphs for
// "AB") and places character 2, so text tags find a font and get drawn.
#include <cstdint>

#include "swf/format/movie_error.h"
#include "swf/movie/draw_list_builder.h"
#include "swf/movie/movie_loader.h"
#include "swf/movie/timeline_instance.h"
#include "swf/support/font_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // DefineFont, DefineText, DefineFontInfo, DefineText2, DefineEditText,
    // DefineFont2, DefineFontInfo2, DefineFont3.
    static const uint16_t tags[] = {10, 11, 13, 33, 37, 48, 62, 75};
    swf::test::FontSpec font;
    font.codes = {'A', 'B'};
    font.glyphs = {swf::test::SquareGlyph(500), swf::test::SquareGlyph(300)};
    font.advances = {600, 400};
    swf::test::cSwfWriter movie;
    movie.Tag(48, swf::test::DefineFont2Body(font), true);
    movie.Tag(tags[data[0] % 8], swf::test::Bytes(data + 1, data + size), true);
    movie.Tag(26, swf::test::PlaceObject2(swf::test::Placement::New(1, 2)));
    movie.ShowFrame();
    try {
        auto loaded = swf::LoadMovie(movie.Finish());
        swf::cPlayContext context(*loaded);
        swf::cTimelineInstance root(loaded->timeline, context, 0);
        swf::DrawList list;
        swf::AppendDrawCommands(root, swf::Matrix(), list);
    } catch (const swf::cMovieError&) {
    }
    return 0;
}
