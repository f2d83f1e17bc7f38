// What scripts draw on a clip with moveTo, lineTo, curveTo and the fill and
// line calls, kept as one shape that the clip shows under its children.
//
// Each fill is a closed outline: moving the pen, starting another fill or
// ending it closes the open part with a straight edge back to where that
// part began. Lines are kept apart from fills, so the closing edge is never
// stroked.
#pragma once

#include "swf/format/shape.h"

#include <cstddef>
#include <memory>

namespace swf {

class cDrawing {
public:
    // Far beyond any real drawing; past it further edges are ignored.
    static constexpr size_t kMaxSegments = 1 << 20;
    // Styles past this many are refused (the renderer takes no more).
    static constexpr size_t kMaxStyles = 16000;

    // Coordinates in twips.
    void SetLineStyle(const LineStyle& style);
    void ClearLineStyle();
    void BeginFill(const FillStyle& fill);
    void EndFill();
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void CurveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y);
    void Clear();

    // The style new lines take; null when lines are not drawn.
    const LineStyle* CurrentLine() const { return line_ ? &shape_.lines[line_ - 1] : nullptr; }
    bool Empty() const { return shape_.paths.empty(); }
    const Shape& AsShape() const;
    // A line style's width widens the box beyond the edges.
    const Rect& Bounds() const { return shape_.bounds; }

private:
    void Add(const PathSegment& segment);
    void AddTo(size_t& path, uint32_t fill, uint32_t line, const PathSegment& segment);
    void CloseFill();
    void IncludeSegment(int32_t fromX, int32_t fromY, const PathSegment& segment, int32_t margin);
    void Include(double x, double y, int32_t margin);
    uint32_t FillIndex(const FillStyle& fill);

    Shape shape_;
    int32_t penX_ = 0, penY_ = 0;
    uint32_t fill_ = 0;  // 1-based into shape_.fills; 0: not filling
    uint32_t line_ = 0;  // 1-based into shape_.lines; 0: no line
    int32_t fillStartX_ = 0, fillStartY_ = 0;
    size_t fillPath_ = 0, linePath_ = 0;  // 1-based into shape_.paths; 0: none open
    size_t segments_ = 0;
    bool hasBounds_ = false;
    // The shape with its open fill closed, made when first shown.
    mutable std::shared_ptr<const Shape> closedView_;
};

}  // namespace swf
