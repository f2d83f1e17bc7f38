/*
 * Reads fill and line style arrays. Colours are RGB in shape versions 1 and 2 and RGBA from
 * version 3. A fill's type byte selects solid, gradient or bitmap, and any other type throws.
 * Version 4 line styles carry LINESTYLE2 flags and may hold a fill, while earlier ones are a width
 * and a colour. The type, bitmap and line-flag helpers are shared with morph styles.
 */
#include "swf/format/styles.h"

#include "swf/format/movie_error.h"
#include "swf/format/records.h"

namespace swf {

namespace {

// Each count is stored in one byte, or in the next two when that byte is 0xFF
// (DefineShape2 and later).
size_t ReadStyleCount(cReader& in, const StyleContext& context) {
    size_t count = in.U8();
    // In version 1, 0xFF stays a count of 255.
    if (count == 0xFF && context.shapeVersion >= 2) count = in.U16();
    return count;
}

Rgba ReadColor(cReader& in, const StyleContext& context) {
    return context.HasAlpha() ? ReadRgba(in) : ReadRgb(in);
}

Gradient ReadGradient(cReader& in, const StyleContext& context, bool focal) {
    Gradient g;
    uint8_t head = in.U8();
    // The top two bits give the spread (3 reads as Pad), the next two the interpolation, and the
    // low four the stop count, so a gradient has at most 15 stops.
    uint8_t spread = head >> 6;
    g.spread = spread == 1 ? Gradient::Spread::Reflect : spread == 2 ? Gradient::Spread::Repeat : Gradient::Spread::Pad;
    g.interpolation = ((head >> 4) & 3) == 1 ? Gradient::Interpolation::LinearRgb : Gradient::Interpolation::Rgb;
    size_t count = head & 0x0F;
    g.stops.resize(count);
    for (GradientStop& stop : g.stops) {
        stop.ratio = in.U8();
        stop.color = ReadColor(in, context);
    }
    // The focal point follows the stops, as signed 8.8.
    if (focal) g.focalPoint = in.Fixed8();
    return g;
}

}  // namespace

bool IsGradientFill(uint8_t type) { return type == 0x10 || type == 0x12 || type == 0x13; }
bool IsBitmapFill(uint8_t type) { return type >= 0x40 && type <= 0x43; }

FillStyle::Type GradientType(uint8_t type) {
    return type == 0x10 ? FillStyle::Type::LinearGradient
         : type == 0x12 ? FillStyle::Type::RadialGradient
                        : FillStyle::Type::FocalGradient;
}

void SetBitmapFill(FillStyle& fill, uint8_t type, uint16_t id, const StyleContext& context) {
    fill.type = FillStyle::Type::Bitmap;
    // 0x40 repeating, 0x41 clipped; 0x42 and 0x43 the same without smoothing.
    fill.repeat = (type & 1) == 0;
    fill.smoothed = type < 0x42;
    // Id 65535 is how authoring tools write "no bitmap".
    if (id != 0xFFFF && context.bitmaps) fill.bitmap = context.bitmaps(id);
}

FillStyle ReadFillStyle(cReader& in, const StyleContext& context) {
    FillStyle fill;
    uint8_t type = in.U8();
    if (type == 0x00) {
        fill.color = ReadColor(in, context);
    } else if (IsGradientFill(type)) {
        fill.type = GradientType(type);
        // The matrix comes first in the file but is stored after ReadGradient, which builds a
        // fresh Gradient.
        Matrix matrix = ReadMatrix(in);
        fill.gradient = ReadGradient(in, context, type == 0x13);
        fill.gradient.matrix = matrix;
    } else if (IsBitmapFill(type)) {
        uint16_t id = in.U16();
        fill.bitmapMatrix = ReadMatrix(in);
        SetBitmapFill(fill, type, id, context);
    } else {
        ThrowDamaged("a fill style has an unknown type.");
    }
    return fill;
}

std::vector<FillStyle> ReadFillStyles(cReader& in, const StyleContext& context) {
    size_t count = ReadStyleCount(in, context);
    // Checked before reserve, so an inflated count throws instead of reserving memory for it.
    in.CheckCount(count, 2);
    std::vector<FillStyle> fills;
    fills.reserve(count);
    for (size_t i = 0; i < count; ++i) fills.push_back(ReadFillStyle(in, context));
    return fills;
}

bool ReadLineStyle2Flags(cReader& in, LineStyle& line) {
    static const LineStyle::Cap caps[] = {LineStyle::Cap::Round, LineStyle::Cap::None, LineStyle::Cap::Square,
                                          LineStyle::Cap::Round};
    static const LineStyle::Join joins[] = {LineStyle::Join::Round, LineStyle::Join::Bevel, LineStyle::Join::Miter,
                                            LineStyle::Join::Round};
    // Two bytes are read as one 16-bit field, top bit first: start cap in bits 15-14, join in
    // 13-12, fill flag in 11, scale and hinting flags in 10-8, no-close in 2, end cap in 1-0. A
    // cap or join value of 3 reads as Round.
    uint32_t flags = in.UBits(16);
    line.startCap = caps[flags >> 14];
    uint32_t join = (flags >> 12) & 3;
    line.join = joins[join];
    bool hasFill = (flags >> 11) & 1;
    line.noHScale = (flags >> 10) & 1;
    line.noVScale = (flags >> 9) & 1;
    line.pixelHinting = (flags >> 8) & 1;
    line.noClose = (flags >> 2) & 1;
    line.endCap = caps[flags & 3];
    // A miter limit is stored only for miter joins.
    if (join == 2) line.miterLimit = in.Fixed8();
    return hasFill;
}

std::vector<LineStyle> ReadLineStyles(cReader& in, const StyleContext& context) {
    size_t count = ReadStyleCount(in, context);
    in.CheckCount(count, context.HasAlpha() ? 6 : 5);
    std::vector<LineStyle> lines(count);
    for (LineStyle& line : lines) {
        line.width = in.U16();
        if (context.shapeVersion < 4) {
            line.color = ReadColor(in, context);
            continue;
        }
        line.hasFill = ReadLineStyle2Flags(in, line);
        if (line.hasFill) {
            line.fill = ReadFillStyle(in, context);
            // The stroke colour takes the fill's colour, which only a solid fill sets from the
            // file.
            line.color = line.fill.color;
        } else {
            // Version 4 line colours are always RGBA.
            line.color = ReadRgba(in);
        }
    }
    return lines;
}

}  // namespace swf
