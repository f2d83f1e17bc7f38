// DefineSprite: a character with a timeline of its own, read with the same
// table as the root's but taking only the tags that belong on a timeline.
#include "swf/movie/tag_loaders.h"

namespace swf {

void LoadDefineSprite(cLoadContext& context, cReader& body) {
    uint16_t id = body.U16();
    body.U16();  // frame count: counted from ShowFrame instead
    auto sprite = std::make_shared<SpriteCharacter>();
    sprite->byteSize = body.Remaining();
    cLoadContext inner{context.movie, &sprite->timeline, Frame(), context.jpegTables, nullptr};
    sprite->timeline.complete = LoadTags(inner, body, true);
    // A timeline always has a frame; what follows the last ShowFrame is not shown.
    if (sprite->timeline.frames.empty()) inner.ShowFrame();
    context.Define(id, std::move(sprite));
}

}  // namespace swf
