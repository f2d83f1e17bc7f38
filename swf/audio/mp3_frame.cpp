/*
 * Parses the 4-byte head of an MPEG layer III frame. It gives the packet's sample rate, channels,
 * frames per packet and size in bytes, and rejects heads that are not layer III, have a reserved
 * field or a free or forbidden bit rate.
 */
#include "swf/audio/mp3_frame.h"

namespace swf {
namespace {

// Kilobits per second by bit rate code; 0 marks the codes not taken.
constexpr int mpeg1Bitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int mpeg2Bitrates[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int mpeg1Rates[3] = {44100, 48000, 32000};

}  // namespace

std::optional<Mp3FrameHeader> ReadMp3FrameHeader(const uint8_t* head) {
    const uint32_t bits = uint32_t(head[0]) << 24 | uint32_t(head[1]) << 16 | uint32_t(head[2]) << 8 | head[3];
    const uint32_t version = bits >> 19 & 3, layer = bits >> 17 & 3, bitrateCode = bits >> 12 & 15, rateCode = bits >> 10 & 3;
    // Version 1 and rate code 3 are reserved, and layer 1 is layer III.
    if ((bits >> 21) != 0x7FF || version == 1 || layer != 1 || rateCode == 3) return std::nullopt;
    const bool mpeg1 = version == 3;
    const int bitrate = (mpeg1 ? mpeg1Bitrates : mpeg2Bitrates)[bitrateCode] * 1000;
    if (bitrate == 0) return std::nullopt;
    Mp3FrameHeader header;
    // MPEG-2 halves the MPEG-1 rates, MPEG-2.5 quarters them.
    header.rate = mpeg1Rates[rateCode] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    header.channels = (bits >> 6 & 3) == 3 ? 1 : 2;
    header.framesPerPacket = mpeg1 ? 1152 : 576;
    // The bytes are bit rate × frames per packet / 8 / rate, plus the padding bit. MPEG-1 at 128
    // kbps and 44100 Hz gives 144 × 128000 / 44100 = 417, or 418 with padding.
    header.bytes = size_t((mpeg1 ? 144 : 72) * bitrate / header.rate) + (bits >> 9 & 1);
    return header;
}

}  // namespace swf
