// What the dictionary holds: each character the movie defines, by kind.
#pragma once

#include "swf/audio/sound_data.h"
#include "swf/format/morph_shape.h"
#include "swf/format/shape.h"
#include "swf/movie/timeline.h"
#include "swf/render/bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

enum class CharacterKind : uint8_t { Shape, MorphShape, Bitmap, Sprite, Button, Sound, Font, Text, EditText };

struct Character {
    explicit Character(CharacterKind k) : kind(k) {}
    virtual ~Character() = default;

    CharacterKind kind;
};

struct ShapeCharacter : Character {
    ShapeCharacter() : Character(CharacterKind::Shape) {}
    Shape shape;
};

struct MorphShapeCharacter : Character {
    MorphShapeCharacter() : Character(CharacterKind::MorphShape) {}
    MorphShape morph;
};

struct BitmapCharacter : Character {
    BitmapCharacter() : Character(CharacterKind::Bitmap) {}
    std::shared_ptr<const cBitmap> bitmap;
};

struct SpriteCharacter : Character {
    SpriteCharacter() : Character(CharacterKind::Sprite) {}
    Timeline timeline;
};

// A button's up state is kept as a one-frame timeline of its records, so it
// plays like a sprite that never moves on. Its actions wait for the
// ActionScript machine: DefineButton's one list, or DefineButton2's
// condition records (each: the conditions word, then actions).
struct ButtonAction {
    uint16_t conditions = 0;
    std::vector<uint8_t> actions;
};

struct ButtonCharacter : Character {
    ButtonCharacter() : Character(CharacterKind::Button) {}
    Timeline upState;
    bool trackAsMenu = false;
    std::vector<ButtonAction> actions;
};

// DefineSound: decoded when the movie loads, shared by every voice playing it.
struct SoundCharacter : Character {
    SoundCharacter() : Character(CharacterKind::Sound) {}
    SoundRef sound;
};

// The timeline that an instance of `c` plays: a sprite's, a button's up
// state; null for the rest.
inline const Timeline* TimelineOf(const Character* c) {
    if (!c) return nullptr;
    if (c->kind == CharacterKind::Sprite) return &static_cast<const SpriteCharacter*>(c)->timeline;
    if (c->kind == CharacterKind::Button) return &static_cast<const ButtonCharacter*>(c)->upState;
    return nullptr;
}

}  // namespace swf
