// Shape records (style changes, straight and curved edges) into paths. The
// file's style changes and NewStyles records are resolved here: every path
// names its styles by their 1-based index in the shape's one table.
#pragma once

#include "swf/format/reader.h"
#include "swf/format/shape.h"
#include "swf/format/styles.h"

namespace swf {

// SHAPEWITHSTYLE: the style arrays, then the records.
void ReadShapeWithStyle(cReader& in, const StyleContext& context, Shape& shape);

// SHAPE: the records alone (their two bit counts first), with styles that
// index into what `shape` already holds.
void ReadShapeRecords(cReader& in, const StyleContext& context, Shape& shape);

}  // namespace swf
