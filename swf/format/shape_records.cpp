/*
 * Turns shape records into paths with absolute coordinates. cShapeRecordReader keeps the pen
 * position and the path being built. A style-change record closes that path and opens a new one at
 * the pen, edges add segments to it, and NewStyles appends styles to the shape's tables and moves
 * the bases that later indices count from. ReadShapeWithStyle fills the tables before it reads the
 * records, so their indices resolve.
 */
#include "swf/format/shape_records.h"

namespace swf {

namespace {

// Sums of coordinates from a hostile file may leave the 32-bit range; they
// wrap rather than overflow.
int32_t Add(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }

class cShapeRecordReader {
public:
    cShapeRecordReader(cReader& in, const StyleContext& context, Shape& shape)
        : in_(in), context_(context), shape_(shape) {}

    void ReadAll() {
        ReadBitCounts();
        while (!in_.AtEnd() && ReadRecord()) {
        }
        // Flushes the last path, which no style change closed.
        ClosePath();
    }

private:
    void ReadBitCounts() {
        in_.Align();
        fillBits_ = in_.UBits(4);
        lineBits_ = in_.UBits(4);
    }

    // Returns false at the end record.
    bool ReadRecord() {
        if (in_.Flag()) {
            ReadEdge();
            return true;
        }
        uint32_t flags = in_.UBits(5);
        if (flags == 0) return false;
        // Closing first keeps the segments already read with the styles they were drawn with.
        // Styles not changed below carry over, since path_ keeps them.
        ClosePath();
        if (flags & 0x01) {
            unsigned bits = in_.UBits(5);
            // A move is absolute and is not added to the pen.
            x_ = in_.SBits(bits);
            y_ = in_.SBits(bits);
        }
        if (flags & 0x02) path_.fill0 = FillIndex(in_.UBits(fillBits_));
        if (flags & 0x04) path_.fill1 = FillIndex(in_.UBits(fillBits_));
        if (flags & 0x08) path_.line = LineIndex(in_.UBits(lineBits_));
        if (flags & 0x10) ReadNewStyles();
        path_.startX = x_;
        path_.startY = y_;
        return true;
    }

    void ReadNewStyles() {
        fillBase_ = uint32_t(shape_.fills.size());
        lineBase_ = uint32_t(shape_.lines.size());
        for (FillStyle& fill : ReadFillStyles(in_, context_)) shape_.fills.push_back(std::move(fill));
        for (LineStyle& line : ReadLineStyles(in_, context_)) shape_.lines.push_back(std::move(line));
        // Old indices would point into the previous block, so the path starts with no styles, and
        // new bit counts follow.
        path_.fill0 = path_.fill1 = path_.line = 0;
        ReadBitCounts();
    }

    void ReadEdge() {
        bool straight = in_.Flag();
        // The width is stored minus two, so four bits give widths 2 to 17.
        unsigned bits = in_.UBits(4) + 2;
        PathSegment segment;
        if (straight) {
            int32_t dx = 0, dy = 0;
            // A general line has both deltas; otherwise a vertical flag picks dy alone or dx
            // alone.
            if (in_.Flag()) {
                dx = in_.SBits(bits);
                dy = in_.SBits(bits);
            } else if (in_.Flag()) {
                dy = in_.SBits(bits);
            } else {
                dx = in_.SBits(bits);
            }
            x_ = Add(x_, dx);
            y_ = Add(y_, dy);
        } else {
            segment.curve = true;
            // The control point is relative to the pen, and the end point is relative to the
            // control point.
            segment.controlX = x_ = Add(x_, in_.SBits(bits));
            segment.controlY = y_ = Add(y_, in_.SBits(bits));
            x_ = Add(x_, in_.SBits(bits));
            y_ = Add(y_, in_.SBits(bits));
        }
        segment.x = x_;
        segment.y = y_;
        path_.segments.push_back(segment);
    }

    // An index beyond the current table names no style, as players treat it.
    uint32_t FillIndex(uint32_t index) const {
        // Example: with fillBase_ 3 and 5 fills, index 2 gives 5, and index 3 gives 6, which is
        // past the table and so becomes 0.
        return index == 0 || fillBase_ + index > shape_.fills.size() ? 0 : fillBase_ + index;
    }
    uint32_t LineIndex(uint32_t index) const {
        return index == 0 || lineBase_ + index > shape_.lines.size() ? 0 : lineBase_ + index;
    }

    void ClosePath() {
        if (!path_.segments.empty()) {
            shape_.paths.push_back(path_);
            path_.segments.clear();
        }
        path_.startX = x_;
        path_.startY = y_;
    }

    cReader& in_;
    const StyleContext& context_;
    Shape& shape_;
    unsigned fillBits_ = 0, lineBits_ = 0;
    uint32_t fillBase_ = 0, lineBase_ = 0;
    int32_t x_ = 0, y_ = 0;
    ShapePath path_;
};

}  // namespace

void ReadShapeRecords(cReader& in, const StyleContext& context, Shape& shape) {
    cShapeRecordReader(in, context, shape).ReadAll();
}

void ReadShapeWithStyle(cReader& in, const StyleContext& context, Shape& shape) {
    shape.fills = ReadFillStyles(in, context);
    shape.lines = ReadLineStyles(in, context);
    ReadShapeRecords(in, context, shape);
}

}  // namespace swf
