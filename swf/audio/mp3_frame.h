// The 4-byte head of an MPEG audio frame, layer III only (the one layer the
// format's MP3 sounds use):
//
//   bits 31-21 sync (all set)   20-19 version: 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
//   18-17 layer (1 is III)      16 no checksum     15-12 bit rate code
//   11-10 rate code             9 padding byte     7-6 channel mode (3 mono)
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace swf {

struct Mp3FrameHeader {
    int rate = 0;
    int channels = 0;
    int framesPerPacket = 0;  // sample frames the packet decodes to
    size_t bytes = 0;         // the whole packet, head included
};

// Nothing for bytes that are not such a head: no sync, another layer, a
// reserved version or rate, a free-format or forbidden bit rate.
std::optional<Mp3FrameHeader> ReadMp3FrameHeader(const uint8_t* head);

}  // namespace swf
