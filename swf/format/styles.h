// Fill and line style arrays of DefineShape 1 to 4 (gradients, focal
// gradients, bitmap fills, LINESTYLE2).
#pragma once

#include "swf/format/reader.h"
#include "swf/format/shape.h"

#include <functional>
#include <memory>
#include <vector>

namespace swf {

// Finds the picture a bitmap fill names; null when there is none.
using BitmapLookup = std::function<std::shared_ptr<const cBitmap>(uint16_t id)>;

struct StyleContext {
    int shapeVersion = 1;  // 1..4: DefineShape, DefineShape2, 3, 4
    BitmapLookup bitmaps;

    bool HasAlpha() const { return shapeVersion >= 3; }
};

std::vector<FillStyle> ReadFillStyles(cReader& in, const StyleContext& context);
std::vector<LineStyle> ReadLineStyles(cReader& in, const StyleContext& context);
FillStyle ReadFillStyle(cReader& in, const StyleContext& context);

// The parts that morph styles share with plain ones.
bool IsGradientFill(uint8_t type);
bool IsBitmapFill(uint8_t type);
FillStyle::Type GradientType(uint8_t type);
void SetBitmapFill(FillStyle& fill, uint8_t type, uint16_t id, const StyleContext& context);
// LINESTYLE2's two flag bytes into `line`; returns whether a fill follows.
bool ReadLineStyle2Flags(cReader& in, LineStyle& line);

}  // namespace swf
