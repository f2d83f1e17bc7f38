// The text frames of the ID3v2 tag at the start of an MP3 file, which
// loadSound hands to the movie as Sound.id3: versions 2.3 and 2.4, the T...
// frames and COMM, in the tag's order. A damaged tag ends the list where
// the damage starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace swf {

struct Id3Frame {
    std::string id;       // "TIT2", "COMM", ...
    std::u32string text;  // up to the first terminator; a comment's text after its description
};

std::vector<Id3Frame> ReadId3Frames(const uint8_t* data, size_t size);

}  // namespace swf
