// Filter lists (PlaceObject3, DefineButton2 records): read past, since this
// player does not draw filters yet.
#pragma once

#include "swf/format/reader.h"

namespace swf {

void SkipFilterList(cReader& in);

}  // namespace swf
