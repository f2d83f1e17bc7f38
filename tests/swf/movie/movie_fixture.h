// Plays a test movie's root timeline and describes its draw list as text:
// "S<id>@x,y" for a shape at a position (pixels at one pixel a twip), and
// the mask and layer commands by name (BeginLayer with its blend mode,
// BeginFilters with its number of filters).
#pragma once

#include "swf/movie/draw_list_builder.h"
#include "swf/movie/movie_loader.h"
#include "swf/movie/timeline_instance.h"

#include <memory>
#include <string>
#include <vector>

namespace swf::test {

class cMovieFixture {
public:
    explicit cMovieFixture(const std::vector<uint8_t>& bytes)
        : movie_(LoadMovie(bytes)), context_(*movie_), root_(movie_->timeline, context_, 0) {}

    cTimelineInstance& Root() { return root_; }
    const cMovie& Movie() const { return *movie_; }

    void Tick() {
        ++context_.tick;
        root_.Tick();
    }

    std::string Describe() const {
        DrawList list;
        AppendDrawCommands(root_, Matrix(), list);
        std::string text;
        for (const DrawCommand& c : list.commands) {
            if (!text.empty()) text += ' ';
            switch (c.kind) {
            case DrawCommand::Kind::Shape:
                text += "S" + std::to_string(IdOf(c.shape)) + "@" + std::to_string(int(c.matrix.tx)) + "," +
                        std::to_string(int(c.matrix.ty));
                if (c.colorTransform.aMult != 256) text += "a" + std::to_string(c.colorTransform.aMult);
                break;
            case DrawCommand::Kind::BeginMask: text += "BeginMask"; break;
            case DrawCommand::Kind::EndMask: text += "EndMask"; break;
            case DrawCommand::Kind::PopMask: text += "PopMask"; break;
            case DrawCommand::Kind::BeginLayer:
                text += c.filters ? "BeginFilters" + std::to_string(c.filters->size())
                                  : "BeginLayer" + std::to_string(c.blendMode);
                if (c.colorTransform.aMult != 256) text += "a" + std::to_string(c.colorTransform.aMult);
                break;
            case DrawCommand::Kind::EndLayer: text += "EndLayer"; break;
            }
        }
        return text;
    }

private:
    // Shapes by their character id; morph shapes (made per ratio) as 0.
    int IdOf(const Shape* shape) const {
        for (const auto& [id, character] : movie_->dictionary) {
            if (character->kind == CharacterKind::Shape &&
                &static_cast<const ShapeCharacter&>(*character).shape == shape)
                return id;
        }
        return 0;
    }

    std::unique_ptr<cMovie> movie_;
    cPlayContext context_;
    cTimelineInstance root_;
};

}  // namespace swf::test
