/*
 * Writes SWF font and text tag bodies bit-exact with cBitWriter: SquareGlyph emits one glyph's
 * shape records, DefineFont2Body builds flags, name, an offset table, glyphs, codes and an
 * optional layout block, DefineText2Body writes text records, and DefineEditTextBody writes an
 * edit field. In each body the flag bits announce which optional fields follow, so the order of
 * the writes has to match the order of the flags exactly.
 */
#include "swf/support/font_writer.h"

#include <algorithm>

namespace swf::test {

namespace {

void StraightEdge(cBitWriter& w, int32_t dx, int32_t dy) {
    // The width field stores bits - 2 in 4 bits, so at least 2 bits are used: dx 100 needs 8 bits
    // (-128 to 127) and stores 6.
    const unsigned bits = std::max({SignedBits(dx), SignedBits(dy), 2u});
    w.UBits(1, 1);  // edge
    w.UBits(1, 1);  // straight
    w.UBits(bits - 2, 4);
    w.UBits(1, 1);  // general line: both deltas
    w.SBits(dx, bits);
    w.SBits(dy, bits);
}

}  // namespace

Bytes SquareGlyph(int32_t size) {
    cBitWriter w;
    w.UBits(1, 4);  // fill bits
    w.UBits(0, 4);  // line bits
    // Style change: move to (0, -size), fill style 0 = 1.
    w.UBits(0, 1);
    w.UBits(0b00011, 5);
    // Only the y of the move is nonzero, and SignedBits(-size) is never below the 1 bit that 0
    // needs, so both coordinates share that width.
    const unsigned moveBits = SignedBits(-size);
    w.UBits(moveBits, 5);
    w.SBits(0, moveBits);
    w.SBits(-size, moveBits);
    // With one fill bit declared above, fill style index 1 fits in one bit.
    w.UBits(1, 1);
    // Right, down, left, up: the four edges return to the start point and close the square.
    StraightEdge(w, size, 0);
    StraightEdge(w, 0, size);
    StraightEdge(w, -size, 0);
    StraightEdge(w, 0, -size);
    w.UBits(0, 6);  // end of shape
    w.Align();
    return w.Data();
}

Bytes DefineFont2Body(const FontSpec& font) {
    cBitWriter w;
    w.U16(font.id);
    // 0x04 is always set, matching the 16-bit codes written below.
    w.U8(uint8_t((font.layout ? 0x80 : 0) | 0x04 | (font.italic ? 0x02 : 0) | (font.bold ? 0x01 : 0)));
    w.U8(0);
    w.U8(uint8_t(font.name.size()));
    for (char c : font.name) w.U8(uint8_t(c));
    w.U16(uint16_t(font.glyphs.size()));
    // Offsets count from the start of the offset table, which holds one 16-bit entry per glyph
    // plus the code table's: two 10-byte glyphs give offsets 6 and 16 and a code table at 26.
    uint32_t offset = uint32_t(2 * font.glyphs.size() + 2);
    for (const Bytes& glyph : font.glyphs) {
        w.U16(uint16_t(offset));
        offset += uint32_t(glyph.size());
    }
    w.U16(uint16_t(offset));  // the code table follows the glyphs
    for (const Bytes& glyph : font.glyphs) w.Append(glyph);
    for (uint16_t code : font.codes) w.U16(code);
    // Without the layout flag the body ends right after the code table.
    if (!font.layout) return w.Data();
    w.U16(font.ascent).U16(font.descent).U16(0);
    for (int16_t advance : font.advances) w.U16(uint16_t(advance));
    // Every glyph gets an all-zero bounds record.
    for (size_t i = 0; i < font.glyphs.size(); ++i) w.Append(RectRecord({0, 0, 0, 0}));
    w.U16(uint16_t(font.kerning.size()));
    for (auto [left, right, adjust] : font.kerning) w.U16(left).U16(right).U16(uint16_t(adjust));
    return w.Data();
}

Bytes DefineText2Body(uint16_t id, const Rect& bounds, const std::vector<TextRecordSpec>& records) {
    // Fixed widths of 8 and 16 bits make each glyph entry 24 bits, so a record ends byte-aligned.
    const unsigned glyphBits = 8, advanceBits = 16;
    cBitWriter w;
    w.U16(id).Append(RectRecord(bounds)).Append(MatrixRecord(Matrix()));
    w.U8(glyphBits).U8(advanceBits);
    for (const TextRecordSpec& r : records) {
        // 0x80 marks a style record; the four low bits announce font, colour, y and x, and those
        // fields are then written in the order font, colour, x, y, height.
        w.U8(uint8_t(0x80 | (r.font ? 0x08 : 0) | (r.color ? 0x04 : 0) | (r.y ? 0x02 : 0) | (r.x ? 0x01 : 0)));
        if (r.font) w.U16(*r.font);
        if (r.color) w.U8(r.color->r).U8(r.color->g).U8(r.color->b).U8(r.color->a);
        if (r.x) w.U16(uint16_t(*r.x));
        if (r.y) w.U16(uint16_t(*r.y));
        // A height is written only together with a font, so a record without a font drops it.
        if (r.font) w.U16(r.height);
        w.U8(uint8_t(r.glyphs.size()));
        for (auto [index, advance] : r.glyphs) {
            w.UBits(index, glyphBits);
            w.SBits(advance, advanceBits);
        }
        w.Align();
    }
    // A zero byte after the last record ends the list.
    w.U8(0);
    return w.Data();
}

Bytes DefineEditTextBody(const EditTextFields& f) {
    cBitWriter w;
    w.U16(f.id).Append(RectRecord(f.bounds));
    // The text flag is set only when text is present, matching the CString written for it at the
    // end.
    w.U8(uint8_t((f.text.empty() ? 0 : 0x80) | (f.wordWrap ? 0x40 : 0) | 0x04 | (f.font ? 0x01 : 0)));
    w.U8(uint8_t((f.indent ? 0x20 : 0) | (f.border ? 0x08 : 0) | (f.html ? 0x02 : 0) | (f.useOutlines ? 0x01 : 0)));
    if (f.font) w.U16(*f.font).U16(f.height);
    w.U8(f.color.r).U8(f.color.g).U8(f.color.b).U8(f.color.a);
    // A layout: no margins, no leading.
    if (f.indent) w.U8(f.align).U16(0).U16(0).U16(uint16_t(*f.indent)).U16(0);
    w.CString(f.variable);
    if (!f.text.empty()) w.CString(f.text);
    return w.Data();
}

}  // namespace swf::test
