// Each filter has a fixed size after its type byte, except the gradient
// ones (a colour count) and convolution (a matrix size).
#include "swf/format/filters.h"

#include "swf/format/movie_error.h"

namespace swf {

namespace {

void SkipFilter(cReader& in) {
    uint8_t type = in.U8();
    switch (type) {
    case 0: in.Skip(23); break;  // drop shadow
    case 1: in.Skip(9); break;   // blur
    case 2: in.Skip(15); break;  // glow
    case 3: in.Skip(27); break;  // bevel
    case 4:                      // gradient glow
    case 7: {                    // gradient bevel
        uint8_t colors = in.U8();
        in.Skip(colors * 5u + 19);
        break;
    }
    case 5: {  // convolution
        uint8_t columns = in.U8();
        uint8_t rows = in.U8();
        in.Skip(8 + 4u * columns * rows + 5);
        break;
    }
    case 6: in.Skip(80); break;  // colour matrix
    default: ThrowDamaged("a filter has an unknown type.");
    }
}

}  // namespace

void SkipFilterList(cReader& in) {
    uint8_t count = in.U8();
    for (uint8_t i = 0; i < count; ++i) SkipFilter(in);
}

}  // namespace swf
