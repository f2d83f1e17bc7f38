/*
 * Decodes stream-sound blocks according to the head's codec. Uncompressed and ADPCM blocks are
 * each decoded whole, with no frame cap. MP3 blocks skip their four-byte head and go to the single
 * decoder made at construction, which stays alive for the whole stream.
 */
#include "swf/audio/stream_decoder.h"

#include "swf/audio/adpcm_decoder.h"
#include "swf/audio/pcm_decoder.h"

namespace swf {
namespace {

constexpr size_t mp3BlockHeadBytes = 4;
// All bits set: the frame limit given to the block decoders, so a block is never cut short.
constexpr size_t anyLength = ~size_t(0);

}  // namespace

cStreamDecoder::cStreamDecoder(const SoundFormat& format) : format_(format) {
    // Only an MP3 stream gets a decoder, and DecodeBlock reaches mp3_ only in the MP3 case.
    if (SoundCodec(format.codec) == SoundCodec::Mp3) mp3_ = std::make_unique<cMp3Decoder>(format.rate, format.Channels());
}

bool cStreamDecoder::Playable() const {
    switch (SoundCodec(format_.codec)) {
        case SoundCodec::PcmNativeEndian:
        case SoundCodec::PcmLittleEndian:
        case SoundCodec::Adpcm:
        case SoundCodec::Mp3:
            return true;
    }
    // Any codec code that the switch does not name ends up here.
    return false;
}

std::vector<int16_t> cStreamDecoder::DecodeBlock(const uint8_t* data, size_t size) {
    std::vector<int16_t> samples;
    switch (SoundCodec(format_.codec)) {
        case SoundCodec::PcmNativeEndian:
        case SoundCodec::PcmLittleEndian:
            samples = DecodePcm(format_, data, size, anyLength);
            break;
        case SoundCodec::Adpcm:
            samples = DecodeAdpcm(data, size, format_.Channels(), anyLength);
            break;
        case SoundCodec::Mp3:
            // A block of four bytes or fewer holds no packet and yields no samples.
            if (size > mp3BlockHeadBytes) mp3_->Decode(data + mp3BlockHeadBytes, size - mp3BlockHeadBytes, samples);
            break;
    }
    return samples;
}

}  // namespace swf
