// Sound data of every codec on arbitrary bytes: a DefineSound (format byte,
// 32-bit sample count, data) decoded whole and mixed, the same data as a
// stream's blocks, and all the bytes as an MP3 file that loadSound reads
// (its sound and its ID3 tag).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "swf/audio/event_sound.h"
#include "swf/audio/id3_tag.h"
#include "swf/audio/mixer.h"
#include "swf/audio/mp3_file.h"
#include "swf/audio/stream_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const swf::SoundFormat format = swf::ReadSoundFormat(data[0]);
    uint32_t sampleCount = 0;
    std::memcpy(&sampleCount, data + 1, 4);
    const uint8_t* body = data + 5;
    const size_t bodySize = size - 5;

    swf::cMixer mixer;
    if (swf::SoundRef sound = swf::DecodeEventSound(format, sampleCount, body, bodySize)) {
        swf::cSoundInfo info;
        info.inPoint44 = sampleCount % 1000;
        info.loops = 2;
        mixer.StartSound(sound, info);
    }
    swf::cStreamDecoder stream(format);
    const swf::VoiceId voice = mixer.StartStream(format.rate, format.Channels());
    for (size_t at = 0; at < bodySize; at += 300) {
        const std::vector<int16_t> block = stream.DecodeBlock(body + at, std::min<size_t>(300, bodySize - at));
        mixer.AppendStream(voice, block.data(), block.size() / size_t(format.Channels()));
    }
    if (swf::SoundRef file = swf::DecodeMp3File(data, size)) mixer.StartSound(file, swf::cSoundInfo{});
    swf::ReadId3Frames(data, size);
    int16_t out[2 * 512];
    for (int i = 0; i < 8; ++i) mixer.Mix(out, 512);
    return 0;
}
