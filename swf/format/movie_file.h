// The file as a whole: signature, version, length and (for CWS) the zlib
// stream of everything after the first eight bytes; then the stage, frame
// rate and frame count that start the tag stream.
#pragma once

#include "swf/format/geometry.h"
#include "swf/format/reader.h"

#include <cstdint>
#include <vector>

namespace swf {

// Decompressed movies larger than this are refused: no movie of the kind
// this player plays comes near it, and it bounds what a zlib bomb can take.
constexpr uint32_t kMaxMovieBytes = 128u << 20;

struct MovieHeader {
    uint8_t version = 0;
    Rect stage;
    double frameRate = 0;         // frames a second; 0 means as fast as possible
    uint16_t declaredFrames = 0;  // as the header says: not to be trusted
};

class cMovieFile {
public:
    // Checks the signature and decompresses. Throws cMovieError.
    explicit cMovieFile(const std::vector<uint8_t>& bytes);

    const MovieHeader& Header() const { return header_; }
    // The tag stream, after the header.
    cReader Tags() const;

    // Bytes after the 8-byte file head, decompressed.
    size_t BodySize() const { return body_.size(); }

private:
    MovieHeader header_;
    std::vector<uint8_t> body_;
    size_t tagsAt_ = 0;
};

}  // namespace swf
