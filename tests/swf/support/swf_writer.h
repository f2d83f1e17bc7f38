// A small SWF writer for test movies: bit-exact records, tags and the file
// around them, so tests state exactly what a movie holds.
#pragma once

#include "swf/format/geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace swf::test {

using Bytes = std::vector<uint8_t>;

class cBitWriter {
public:
    void UBits(uint32_t value, unsigned count);
    void SBits(int32_t value, unsigned count) { UBits(uint32_t(value), count); }
    void Align() { bitsUsed_ = 0; }

    cBitWriter& U8(uint8_t v);
    cBitWriter& U16(uint16_t v);
    cBitWriter& U32(uint32_t v);
    cBitWriter& Append(const Bytes& more);
    cBitWriter& CString(const std::string& text);

    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
    unsigned bitsUsed_ = 0;  // in the last byte; 0 means start a new one
};

// Bits needed to hold `value` as a signed field.
unsigned SignedBits(int32_t value);

Bytes RectRecord(const Rect& r);
Bytes MatrixRecord(const Matrix& m);  // scale and rotate written when not identity
Bytes ColorTransformRecord(const ColorTransform& t, bool withAlpha);

// A rectangle from (x0, y0) to (x1, y1) twips filled with one solid colour:
// a DefineShape (version 1..3) tag body, or DefineShape4's when version is 4.
Bytes RectangleShape(uint16_t id, const Rect& r, Rgba color, int version = 3);

// A PlaceObject2 body, built as New(depth, character).At(matrix)... or
// Move(depth)...; what is not set is not written.
struct Placement {
    static Placement New(uint16_t depth, uint16_t character);
    static Placement Move(uint16_t depth);
    Placement& Character(uint16_t id);
    Placement& At(const Matrix& m);
    Placement& Color(const ColorTransform& t);
    Placement& Ratio(uint16_t r);
    Placement& ClipDepth(uint16_t d);
    Placement& Named(std::string instanceName);

    uint16_t depth = 1;
    bool move = false;
    std::optional<uint16_t> character;
    std::optional<Matrix> matrix;
    std::optional<ColorTransform> colorTransform;
    std::optional<uint16_t> ratio;
    std::optional<uint16_t> clipDepth;
    std::optional<std::string> name;
};
Bytes PlaceObject2(const Placement& p);
Bytes RemoveObject2(uint16_t depth);

class cSwfWriter {
public:
    explicit cSwfWriter(uint8_t version = 8, Rect stage = {0, 11000, 0, 8000}, double frameRate = 12);

    cSwfWriter& Tag(uint16_t code, const Bytes& body = {}, bool longHeader = false);
    cSwfWriter& ShowFrame() { return Tag(1); }
    // A DefineSprite whose timeline is `tags` (End added).
    cSwfWriter& Sprite(uint16_t id, const cSwfWriter& tags);
    // The tags written so far, without End.
    const Bytes& TagBytes() const { return tags_.Data(); }

    // The whole file: header, tags, End. `declaredLength` 0 writes the true length.
    Bytes Finish(bool compressed = false, uint32_t declaredLength = 0) const;

private:
    uint8_t version_;
    Rect stage_;
    double frameRate_;
    cBitWriter tags_;
    uint16_t frames_ = 0;
};

}  // namespace swf::test
