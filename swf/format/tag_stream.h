// The tag stream: each tag a code and a body, with a short (6-bit) or long
// (32-bit) length.
#pragma once

#include "swf/format/reader.h"

#include <cstdint>

namespace swf {

struct Tag {
    uint16_t code = 0;
    cReader body;  // bounded to the tag's own bytes
};

// Reads the next tag header and hands out its body. A length beyond the
// stream's end throws cMovieError.
Tag ReadTag(cReader& stream);

}  // namespace swf
