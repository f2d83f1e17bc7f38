// DefineSprite: a character with a timeline of its own, read with the same
// table as the root's but taking only the tags that belong on a timeline.
#include "swf/movie/tag_loaders.h"

namespace swf {

namespace {

bool HasContent(const Frame& frame) {
    return !frame.commands.empty() || !frame.actions.empty() || !frame.initActions.empty() ||
           !frame.sounds.empty() || !frame.streamSamples.empty() || !frame.label.empty();
}

}  // namespace

void LoadDefineSprite(cLoadContext& context, cReader& body) {
    uint16_t id = body.U16();
    body.U16();  // frame count: counted from ShowFrame instead
    auto sprite = std::make_shared<SpriteCharacter>();
    sprite->byteSize = body.Remaining();
    cLoadContext inner{context.movie, &sprite->timeline, Frame(), context.jpegTables, nullptr};
    sprite->timeline.complete = LoadTags(inner, body, true);
    // Tags after the last ShowFrame make a frame still loading: the sprite
    // plays into it once and waits there, as for a sprite cut short.
    if (sprite->timeline.frames.empty() || HasContent(inner.frame)) {
        if (!sprite->timeline.frames.empty()) sprite->timeline.complete = false;
        inner.ShowFrame();
    }
    context.Define(id, std::move(sprite));
}

}  // namespace swf
