/*
 * Decodes MP3 bytes that may arrive in pieces. Each call appends the new bytes to the pending ones
 * and scans them for valid layer III heads one byte at a time. Each whole packet of the declared
 * rate and channels goes to the codec. Bytes from an incomplete final packet wait for the next
 * call.
 */
#include "swf/audio/mp3_decoder.h"

#include "swf/audio/mp3_frame.h"

namespace swf {

cMp3Decoder::cMp3Decoder(int rate, int channels)
    : rate_(rate), channels_(channels), codec_(MakeMp3FrameDecoder(rate, channels)) {}

void cMp3Decoder::Decode(const uint8_t* data, size_t size, std::vector<int16_t>& out) {
    pending_.insert(pending_.end(), data, data + size);
    size_t at = 0;
    while (pending_.size() - at >= 4) {
        const std::optional<Mp3FrameHeader> header = ReadMp3FrameHeader(&pending_[at]);
        if (!header) {
            ++at;
            continue;
        }
        // A packet whose end has not arrived stops the scan and stays pending.
        if (header->bytes > pending_.size() - at) break;
        if (header->rate == rate_ && header->channels == channels_) codec_->Decode(&pending_[at], header->bytes, out);
        at += header->bytes;
    }
    // Drops the consumed bytes, including junk skipped before a packet.
    pending_.erase(pending_.begin(), pending_.begin() + ptrdiff_t(at));
}

}  // namespace swf
