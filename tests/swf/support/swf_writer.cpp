/*
 * Writes test movies bit-exact: cBitWriter packs fields most significant bit first and writes
 * integers little-endian, and the record builders size their signed fields with SignedBits and
 * MaxBits. Placement collects optional PlaceObject2 fields that PlaceObject2 writes behind
 * matching flag bits. cSwfWriter gathers tag headers and bodies in its own cBitWriter and counts
 * ShowFrame tags, and Finish puts the header, stage, frame rate and End tag around them,
 * compressing the body with zlib on request.
 */
#include "swf/support/swf_writer.h"

#include <zlib.h>

#include <cmath>
#include <stdexcept>

namespace swf::test {

// Writes the low `count` bits of value, highest first, and starts a new zeroed byte whenever
// bitsUsed_ is 0: UBits(5, 3) on an empty writer gives 0xA0. A count of 0 writes nothing.
void cBitWriter::UBits(uint32_t value, unsigned count) {
    for (unsigned i = count; i-- > 0;) {
        if (bitsUsed_ == 0) bytes_.push_back(0);
        if ((value >> i) & 1) bytes_.back() |= uint8_t(0x80 >> bitsUsed_);
        bitsUsed_ = (bitsUsed_ + 1) % 8;
    }
}

// Align only resets bitsUsed_, so a partly filled byte stays in bytes_ with its unused low bits
// zero and the next value starts a new byte.
cBitWriter& cBitWriter::U8(uint8_t v) {
    Align();
    bytes_.push_back(v);
    return *this;
}

// Low byte first; U32 likewise writes its low 16 bits first.
cBitWriter& cBitWriter::U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
cBitWriter& cBitWriter::U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }

cBitWriter& cBitWriter::Append(const Bytes& more) {
    Align();
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
}

cBitWriter& cBitWriter::CString(const std::string& text) {
    Append(Bytes(text.begin(), text.end()));
    return U8(0);
}

// The smallest two's-complement width that holds the value, capped at 32: 127 needs 8, 128 needs
// 9, -128 needs 8, and both 0 and -1 need 1.
unsigned SignedBits(int32_t value) {
    unsigned bits = 1;
    while (bits < 32 && (value < -(int64_t(1) << (bits - 1)) || value >= (int64_t(1) << (bits - 1)))) ++bits;
    return bits;
}

namespace {

unsigned MaxBits(std::initializer_list<int32_t> values) {
    unsigned bits = 1;
    for (int32_t v : values) bits = std::max(bits, SignedBits(v));
    return bits;
}

// Converts to 16.16 fixed point with rounding: 1.5 becomes 98304.
int32_t Fixed16(double v) { return int32_t(std::lround(v * 65536)); }

}  // namespace

Bytes RectRecord(const Rect& r) {
    cBitWriter w;
    // All four fields share one width in a 5-bit count; the record is not padded here, so callers
    // that Append it get a byte boundary there.
    unsigned bits = MaxBits({r.xMin, r.xMax, r.yMin, r.yMax});
    w.UBits(bits, 5);
    for (int32_t v : {r.xMin, r.xMax, r.yMin, r.yMax}) w.SBits(v, bits);
    return w.Data();
}

Bytes MatrixRecord(const Matrix& m) {
    cBitWriter w;
    // Exact comparisons, so any scale off by even the smallest amount writes the scale fields.
    bool scale = m.a != 1 || m.d != 1;
    w.UBits(scale, 1);
    if (scale) {
        unsigned bits = MaxBits({Fixed16(m.a), Fixed16(m.d)});
        w.UBits(bits, 5);
        w.SBits(Fixed16(m.a), bits);
        w.SBits(Fixed16(m.d), bits);
    }
    bool rotate = m.b != 0 || m.c != 0;
    w.UBits(rotate, 1);
    if (rotate) {
        unsigned bits = MaxBits({Fixed16(m.b), Fixed16(m.c)});
        w.UBits(bits, 5);
        w.SBits(Fixed16(m.b), bits);
        w.SBits(Fixed16(m.c), bits);
    }
    // The translation is truncated to whole twips; when it is zero the count is 0 and the two
    // SBits calls write nothing.
    int32_t tx = int32_t(m.tx), ty = int32_t(m.ty);
    unsigned bits = (tx == 0 && ty == 0) ? 0 : MaxBits({tx, ty});
    w.UBits(bits, 5);
    w.SBits(tx, bits);
    w.SBits(ty, bits);
    return w.Data();
}

Bytes ColorTransformRecord(const ColorTransform& t, bool withAlpha) {
    cBitWriter w;
    // One width for all eight values; both add and multiply terms are always written.
    unsigned bits = MaxBits({t.rMult, t.gMult, t.bMult, t.aMult, t.rAdd, t.gAdd, t.bAdd, t.aAdd});
    w.UBits(1, 1);  // add terms
    w.UBits(1, 1);  // mult terms
    w.UBits(bits, 4);
    for (int32_t v : {t.rMult, t.gMult, t.bMult}) w.SBits(v, bits);
    if (withAlpha) w.SBits(t.aMult, bits);
    for (int32_t v : {t.rAdd, t.gAdd, t.bAdd}) w.SBits(v, bits);
    if (withAlpha) w.SBits(t.aAdd, bits);
    return w.Data();
}

Bytes RectangleShape(uint16_t id, const Rect& r, Rgba color, int version) {
    cBitWriter w;
    w.U16(id).Append(RectRecord(r));
    // Version 4 repeats the rectangle as its edge bounds and follows it with a zero byte.
    if (version == 4) w.Append(RectRecord(r)).U8(0);
    w.U8(1).U8(0x00).U8(color.r).U8(color.g).U8(color.b);  // one solid fill
    // The fill colour carries alpha only from version 3 on.
    if (version >= 3) w.U8(color.a);
    w.U8(0);  // no line styles
    w.UBits(1, 4);  // fill index bits
    w.UBits(0, 4);  // line index bits
    // Move to the top-left corner with fill 1 on the right (clockwise, y down).
    w.UBits(0, 1);
    w.UBits(0x05, 5);  // fill1 and move
    unsigned bits = MaxBits({r.xMin, r.yMin});
    w.UBits(bits, 5);
    w.SBits(r.xMin, bits);
    w.SBits(r.yMin, bits);
    w.UBits(1, 1);  // fill1 = style 1
    auto edge = [&](int32_t dx, int32_t dy) {
        unsigned n = std::max(MaxBits({dx, dy}), 2u);
        w.UBits(1, 1);
        w.UBits(1, 1);  // straight
        w.UBits(n - 2, 4);
        w.UBits(1, 1);  // general line
        w.SBits(dx, n);
        w.SBits(dy, n);
    };
    // Right, down, left, up from the top-left corner: clockwise with y down, ending back at the
    // start.
    edge(r.Width(), 0);
    edge(0, r.Height());
    edge(-r.Width(), 0);
    edge(0, -r.Height());
    w.UBits(0, 6);  // end
    return w.Data();
}

Placement Placement::New(uint16_t depth, uint16_t id) {
    Placement p;
    p.depth = depth;
    p.character = id;
    return p;
}

Placement Placement::Move(uint16_t depth) {
    Placement p;
    p.depth = depth;
    p.move = true;
    return p;
}

Placement& Placement::Character(uint16_t id) { character = id; return *this; }
Placement& Placement::At(const Matrix& m) { matrix = m; return *this; }
Placement& Placement::Color(const ColorTransform& t) { colorTransform = t; return *this; }
Placement& Placement::Ratio(uint16_t r) { ratio = r; return *this; }
Placement& Placement::ClipDepth(uint16_t d) { clipDepth = d; return *this; }
Placement& Placement::Named(std::string instanceName) { name = std::move(instanceName); return *this; }

Bytes PlaceObject2(const Placement& p) {
    // Each optional that holds a value sets its bit, and its field is written below in the order
    // of those bits, so a flag and its field always go together.
    uint8_t flags = (p.move ? 0x01 : 0) | (p.character ? 0x02 : 0) | (p.matrix ? 0x04 : 0) |
                    (p.colorTransform ? 0x08 : 0) | (p.ratio ? 0x10 : 0) | (p.name ? 0x20 : 0) |
                    (p.clipDepth ? 0x40 : 0);
    cBitWriter w;
    w.U8(flags).U16(p.depth);
    if (p.character) w.U16(*p.character);
    if (p.matrix) w.Append(MatrixRecord(*p.matrix));
    if (p.colorTransform) w.Append(ColorTransformRecord(*p.colorTransform, true));
    if (p.ratio) w.U16(*p.ratio);
    if (p.name) w.CString(*p.name);
    if (p.clipDepth) w.U16(*p.clipDepth);
    return w.Data();
}

Bytes RemoveObject2(uint16_t depth) { return cBitWriter().U16(depth).Data(); }

cSwfWriter::cSwfWriter(uint8_t version, Rect stage, double frameRate)
    : version_(version), stage_(stage), frameRate_(frameRate) {}

cSwfWriter& cSwfWriter::Tag(uint16_t code, const Bytes& body, bool longHeader) {
    // A short header keeps the length in its low 6 bits, with 0x3F reserved to mean a 32-bit
    // length follows: a 62-byte body takes the short form, a 63-byte one the long form, and
    // longHeader forces the long form for any size.
    if (longHeader || body.size() >= 0x3F) {
        tags_.U16(uint16_t(code << 6 | 0x3F)).U32(uint32_t(body.size()));
    } else {
        tags_.U16(uint16_t(code << 6 | body.size()));
    }
    tags_.Append(body);
    // Only code 1 (ShowFrame) counts as a frame, which Sprite and Finish write as the frame count.
    if (code == 1) ++frames_;
    return *this;
}

cSwfWriter& cSwfWriter::Sprite(uint16_t id, const cSwfWriter& timeline) {
    cBitWriter body;
    // The sprite body is id, the inner timeline's frame count, its tags and a closing End (code
    // 0).
    body.U16(id).U16(timeline.frames_).Append(timeline.TagBytes()).U16(0);
    return Tag(39, body.Data());
}

Bytes cSwfWriter::Finish(bool compressed, uint32_t declaredLength) const {
    cBitWriter rest;
    // The frame rate is 8.8 fixed point: 12 becomes 3072.
    rest.Append(RectRecord(stage_)).U16(uint16_t(std::lround(frameRate_ * 256))).U16(frames_);
    rest.Append(tags_.Data()).U16(0);
    Bytes body = rest.Data();
    // The length counts the 8-byte header plus the uncompressed body, also when the body is
    // compressed; a nonzero declaredLength replaces it.
    uint32_t length = declaredLength ? declaredLength : uint32_t(body.size() + 8);
    cBitWriter file;
    file.U8(compressed ? 'C' : 'F').U8('W').U8('S').U8(version_).U32(length);
    if (!compressed) return file.Append(body).Data();
    // compressBound gives the worst-case output size; the buffer is then cut to the size compress
    // reports.
    uLongf size = compressBound(uLong(body.size()));
    Bytes packed(size);
    if (compress(packed.data(), &size, body.data(), uLong(body.size())) != Z_OK) throw std::runtime_error("compress");
    packed.resize(size);
    return file.Append(packed).Data();
}

}  // namespace swf::test
