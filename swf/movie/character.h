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
    size_t byteSize = 0;  // of its tags, as getBytesTotal counts
};

// A button's states are kept as one-frame timelines of their records; it
// plays its up state like a sprite that never moves on, and the pointer
// switches it to another. The hit state is never drawn: it is where the
// pointer finds the button. Its actions wait for the ActionScript machine:
// DefineButton's one list, or DefineButton2's condition records (each: the
// conditions word, then actions).
// Conditions of button actions, by the pointer's move from one state to
// another (DefineButton's one list runs as released); the key of a key
// press condition is in bits 9 to 15.
enum ButtonCondition : uint16_t {
    kButtonRollOver = 0x0001,
    kButtonRollOut = 0x0002,
    kButtonPressed = 0x0004,
    kButtonReleased = 0x0008,
    kButtonDraggedOut = 0x0010,
    kButtonDraggedOver = 0x0020,
    kButtonReleasedOutside = 0x0040,
};

struct ButtonAction {
    uint16_t conditions = 0;
    std::vector<uint8_t> actions;
};

struct ButtonCharacter : Character {
    ButtonCharacter() : Character(CharacterKind::Button) {}
    Timeline upState, overState, downState, hitState;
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

// Every timeline an instance of `c` may show: each of a button's states.
inline std::vector<const Timeline*> TimelinesOf(const Character* c) {
    if (c && c->kind == CharacterKind::Button) {
        const auto* button = static_cast<const ButtonCharacter*>(c);
        return {&button->upState, &button->overState, &button->downState, &button->hitState};
    }
    const Timeline* only = TimelineOf(c);
    return only ? std::vector<const Timeline*>{only} : std::vector<const Timeline*>{};
}

}  // namespace swf
