/*
 * Splits the next tag off the stream: the code is in the head's top ten bits and the length in its
 * low six, where 0x3F means a 32-bit length follows.
 */
#include "swf/format/tag_stream.h"

#include "swf/format/movie_error.h"

namespace swf {

Tag ReadTag(cReader& stream) {
    uint16_t head = stream.U16();
    Tag tag;
    tag.code = head >> 6;
    uint32_t length = head & 0x3F;
    if (length == 0x3F) length = stream.U32();
    if (length > stream.Remaining()) ThrowDamaged("a tag runs past the end of the movie.");
    tag.body = stream.Sub(length);
    return tag;
}

}  // namespace swf
