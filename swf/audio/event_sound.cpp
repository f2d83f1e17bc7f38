/*
 * Decodes one DefineSound's data whole into shared sample data for the mixer. The rate and channel
 * count come from the format, and the codec byte picks the PCM, ADPCM or MP3 decoder. Every
 * decoder is held to sampleCount frames. Any other codec yields a null reference rather than an
 * empty sound.
 */
#include "swf/audio/event_sound.h"

#include <algorithm>

#include "swf/audio/adpcm_decoder.h"
#include "swf/audio/mp3_decoder.h"
#include "swf/audio/pcm_decoder.h"

namespace swf {
namespace {

constexpr size_t mp3DelayBytes = 2;

std::vector<int16_t> DecodeMp3(const SoundFormat& format, uint32_t sampleCount, const uint8_t* data, size_t size) {
    std::vector<int16_t> samples;
    // Data too short to hold the delay field decodes to no samples.
    if (size < mp3DelayBytes) return samples;
    cMp3Decoder(format.rate, format.Channels()).Decode(data + mp3DelayBytes, size - mp3DelayBytes, samples);
    // Cuts decoder output past the declared length: 1000 stereo frames keep at most 2000 samples.
    samples.resize(std::min(samples.size(), size_t(sampleCount) * size_t(format.Channels())));
    return samples;
}

}  // namespace

SoundRef DecodeEventSound(const SoundFormat& format, uint32_t sampleCount, const uint8_t* data, size_t size) {
    auto sound = std::make_shared<cSoundData>();
    sound->rate = format.rate;
    sound->channels = format.Channels();
    switch (SoundCodec(format.codec)) {
        case SoundCodec::PcmNativeEndian:
        case SoundCodec::PcmLittleEndian:
            sound->samples = DecodePcm(format, data, size, sampleCount);
            break;
        case SoundCodec::Adpcm:
            sound->samples = DecodeAdpcm(data, size, format.Channels(), sampleCount);
            break;
        case SoundCodec::Mp3:
            sound->samples = DecodeMp3(format, sampleCount, data, size);
            break;
        default:
            // Returning null lets callers tell an undecodable sound from an empty one.
            return nullptr;
    }
    return sound;
}

}  // namespace swf
