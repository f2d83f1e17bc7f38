#include "swf/audio/mp3_file.h"

#include "swf/audio/mp3_decoder.h"
#include "swf/audio/mp3_frame.h"

namespace swf {
namespace {

constexpr size_t id3HeadBytes = 10;

// "ID3", version, flags, then the body's size in four 7-bit bytes; a
// footer of another ten bytes follows when flag bit 4 is set.
size_t Id3TagBytes(const uint8_t* data, size_t size) {
    if (size < id3HeadBytes || data[0] != 'I' || data[1] != 'D' || data[2] != '3') return 0;
    size_t body = 0;
    for (int i = 6; i < 10; ++i) body = (body << 7) | (data[i] & 0x7f);
    const size_t footer = (data[5] & 0x10) ? id3HeadBytes : 0;
    return id3HeadBytes + body + footer;
}

}  // namespace

SoundRef DecodeMp3File(const uint8_t* data, size_t size) {
    size_t at = Id3TagBytes(data, size);
    for (; at + 4 <= size; ++at) {
        const std::optional<Mp3FrameHeader> head = ReadMp3FrameHeader(data + at);
        if (!head) continue;
        auto sound = std::make_shared<cSoundData>();
        sound->rate = head->rate;
        sound->channels = head->channels;
        cMp3Decoder(head->rate, head->channels).Decode(data + at, size - at, sound->samples);
        if (sound->samples.empty()) return nullptr;
        return sound;
    }
    return nullptr;
}

}  // namespace swf
