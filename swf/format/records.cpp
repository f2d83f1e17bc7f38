/*
 * Reads the basic records, each starting at a byte boundary and ending aligned, so the next byte
 * read starts clean. Each one is a width field followed by signed fields of that width, and
 * leading flags say which optional parts are present.
 */
#include "swf/format/records.h"

namespace swf {

Rect ReadRect(cReader& in) {
    in.Align();
    // Five bits give the width of all four fields, and a width of 0 makes each field 0.
    unsigned bits = in.UBits(5);
    Rect r;
    r.xMin = in.SBits(bits);
    r.xMax = in.SBits(bits);
    r.yMin = in.SBits(bits);
    r.yMax = in.SBits(bits);
    in.Align();
    return r;
}

Matrix ReadMatrix(cReader& in) {
    in.Align();
    Matrix m;
    // The scale and rotate parts appear only when flagged and otherwise keep the Matrix defaults;
    // the translation is always present.
    if (in.Flag()) {
        unsigned bits = in.UBits(5);
        m.a = in.FBits(bits);
        m.d = in.FBits(bits);
    }
    if (in.Flag()) {
        unsigned bits = in.UBits(5);
        m.b = in.FBits(bits);
        m.c = in.FBits(bits);
    }
    unsigned bits = in.UBits(5);
    m.tx = in.SBits(bits);
    m.ty = in.SBits(bits);
    in.Align();
    return m;
}

Rgba ReadRgb(cReader& in) {
    Rgba c;
    c.r = in.U8();
    c.g = in.U8();
    c.b = in.U8();
    return c;
}

Rgba ReadRgba(cReader& in) {
    Rgba c = ReadRgb(in);
    c.a = in.U8();
    return c;
}

namespace {

ColorTransform ReadTransform(cReader& in, bool withAlpha) {
    in.Align();
    // The add flag comes first in the bits, yet the multiply values are read before the add
    // values.
    bool hasAdd = in.Flag();
    bool hasMult = in.Flag();
    unsigned bits = in.UBits(4);
    ColorTransform t;
    if (hasMult) {
        t.rMult = in.SBits(bits);
        t.gMult = in.SBits(bits);
        t.bMult = in.SBits(bits);
        if (withAlpha) t.aMult = in.SBits(bits);
    }
    if (hasAdd) {
        t.rAdd = in.SBits(bits);
        t.gAdd = in.SBits(bits);
        t.bAdd = in.SBits(bits);
        if (withAlpha) t.aAdd = in.SBits(bits);
    }
    in.Align();
    return t;
}

}  // namespace

ColorTransform ReadColorTransform(cReader& in) { return ReadTransform(in, false); }
ColorTransform ReadColorTransformWithAlpha(cReader& in) { return ReadTransform(in, true); }

}  // namespace swf
