// Morph styles are stored as start/end pairs; the end edges are a second
// record stream with moves and edges only, matched to the start edges one
// for one. A straight edge facing a curve becomes a curve with its control
// point half-way, so both shapes keep the same segments.
#include "swf/format/morph_shape.h"

#include "swf/format/movie_error.h"
#include "swf/format/records.h"
#include "swf/format/shape_records.h"

#include <utility>

namespace swf {

namespace {

struct StylePair {
    std::vector<FillStyle> start, end;
};

size_t ReadCount(cReader& in) {
    size_t count = in.U8();
    return count == 0xFF ? in.U16() : count;
}

void ReadMorphGradient(cReader& in, Gradient& start, Gradient& end) {
    size_t count = in.U8() & 0x0F;
    start.stops.resize(count);
    end.stops.resize(count);
    for (size_t i = 0; i < count; ++i) {
        start.stops[i].ratio = in.U8();
        start.stops[i].color = ReadRgba(in);
        end.stops[i].ratio = in.U8();
        end.stops[i].color = ReadRgba(in);
    }
}

std::pair<FillStyle, FillStyle> ReadMorphFill(cReader& in, const StyleContext& context) {
    FillStyle start, end;
    uint8_t type = in.U8();
    if (type == 0x00) {
        start.color = ReadRgba(in);
        end.color = ReadRgba(in);
    } else if (IsGradientFill(type)) {
        start.type = end.type = GradientType(type);
        start.gradient.matrix = ReadMatrix(in);
        end.gradient.matrix = ReadMatrix(in);
        ReadMorphGradient(in, start.gradient, end.gradient);
        if (type == 0x13) {
            start.gradient.focalPoint = in.Fixed8();
            end.gradient.focalPoint = in.Fixed8();
        }
    } else if (IsBitmapFill(type)) {
        uint16_t id = in.U16();
        start.bitmapMatrix = ReadMatrix(in);
        end.bitmapMatrix = ReadMatrix(in);
        SetBitmapFill(start, type, id, context);
        SetBitmapFill(end, type, id, context);
    } else {
        ThrowDamaged("a morph fill style has an unknown type.");
    }
    return {std::move(start), std::move(end)};
}

void ReadMorphLines(cReader& in, int version, const StyleContext& context, Shape& start, Shape& end) {
    size_t count = ReadCount(in);
    in.CheckCount(count, version == 1 ? 12 : 8);
    start.lines.resize(count);
    end.lines.resize(count);
    for (size_t i = 0; i < count; ++i) {
        LineStyle& a = start.lines[i];
        LineStyle& b = end.lines[i];
        a.width = in.U16();
        b.width = in.U16();
        if (version == 2) {
            a.hasFill = ReadLineStyle2Flags(in, a);
            uint16_t width = b.width;
            b = a;
            b.width = width;
        }
        if (a.hasFill) {
            std::tie(a.fill, b.fill) = ReadMorphFill(in, context);
            a.color = a.fill.color;
            b.color = b.fill.color;
        } else {
            a.color = ReadRgba(in);
            b.color = ReadRgba(in);
        }
    }
}

struct FlatEdge {
    int32_t fromX, fromY;
    PathSegment segment;
};

std::vector<FlatEdge> Flatten(const Shape& shape) {
    std::vector<FlatEdge> edges;
    for (const ShapePath& path : shape.paths) {
        int32_t x = path.startX, y = path.startY;
        for (const PathSegment& segment : path.segments) {
            edges.push_back({x, y, segment});
            x = segment.x;
            y = segment.y;
        }
    }
    return edges;
}

PathSegment AsCurve(int32_t fromX, int32_t fromY, PathSegment segment) {
    if (!segment.curve) {
        segment.curve = true;
        segment.controlX = int32_t((int64_t(fromX) + segment.x) / 2);
        segment.controlY = int32_t((int64_t(fromY) + segment.y) / 2);
    }
    return segment;
}

// Gives `end` the structure of `start` with the end stream's coordinates.
void MatchEndEdges(Shape& start, const Shape& endEdges, Shape& end) {
    std::vector<FlatEdge> targets = Flatten(endEdges);
    size_t next = 0;
    end.paths = start.paths;
    for (size_t p = 0; p < start.paths.size(); ++p) {
        ShapePath& a = start.paths[p];
        ShapePath& b = end.paths[p];
        if (next + a.segments.size() > targets.size()) ThrowDamaged("a morph shape's end has fewer edges than its start.");
        b.startX = targets[next].fromX;
        b.startY = targets[next].fromY;
        int32_t ax = a.startX, ay = a.startY;
        for (size_t s = 0; s < a.segments.size(); ++s, ++next) {
            PathSegment& sa = a.segments[s];
            const FlatEdge& target = targets[next];
            PathSegment sb = target.segment;
            if (sa.curve != sb.curve) {
                sa = AsCurve(ax, ay, sa);
                sb = AsCurve(target.fromX, target.fromY, sb);
            }
            ax = sa.x;
            ay = sa.y;
            b.segments[s] = sb;
        }
    }
}

}  // namespace

MorphShape ReadMorphShape(cReader& in, int version, const BitmapLookup& bitmaps) {
    StyleContext context{version == 1 ? 3 : 4, bitmaps};
    MorphShape morph;
    morph.start.bounds = ReadRect(in);
    morph.end.bounds = ReadRect(in);
    if (version == 2) {
        ReadRect(in);  // edge bounds (without strokes): not needed to draw
        ReadRect(in);
        in.U8();  // stroke scaling flags
    }
    uint32_t endEdgesOffset = in.U32();
    if (endEdgesOffset > in.Remaining()) ThrowDamaged("a morph shape's end edges lie outside its tag.");
    size_t endEdgesAt = in.Position() + endEdgesOffset;

    size_t fillCount = ReadCount(in);
    in.CheckCount(fillCount, 4);
    for (size_t i = 0; i < fillCount; ++i) {
        auto [start, end] = ReadMorphFill(in, context);
        morph.start.fills.push_back(std::move(start));
        morph.end.fills.push_back(std::move(end));
    }
    ReadMorphLines(in, version, context, morph.start, morph.end);
    ReadShapeRecords(in, context, morph.start);
    if (morph.start.fills.size() != morph.end.fills.size() || morph.start.lines.size() != morph.end.lines.size())
        ThrowDamaged("a morph shape changes its styles part-way.");

    if (endEdgesAt < in.Position()) ThrowDamaged("a morph shape's end edges overlap its start edges.");
    in.Skip(endEdgesAt - in.Position());
    Shape endEdges;
    ReadShapeRecords(in, StyleContext{context.shapeVersion, nullptr}, endEdges);
    MatchEndEdges(morph.start, endEdges, morph.end);
    return morph;
}

}  // namespace swf
