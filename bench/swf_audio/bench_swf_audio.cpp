// Mixing against decoding, measured in the same run: a movie's busiest sound
// (8 MP3 event sounds at once, half at 44 kHz mono and half at 22 kHz stereo,
// plus a 22 kHz stereo stream fed block by block) costs
//   Decode: decoding those 9 sounds' MP3 data
//   Mix:    mixing the decoded sounds for as long as they last
// and the goal is that mixing adds under a fifth to the decoder's own time.
// The ratio is printed after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/cpu_time_reporter.h"
#include "swf/audio/mixer.h"
#include "swf/audio/mp3_decoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Mp3Sound {
    const char* file;
    int rate;
    int channels;
};

const Mp3Sound sounds[] = {{"mono44.mp3", 44100, 1}, {"stereo22.mp3", 22050, 2}};
constexpr int eventSoundsPerKind = 4;
constexpr size_t streamBlockBytes = 800;  // about a frame's worth at 64 kbit/s and 10 frames a second

Bytes ReadSound(const char* name) {
    std::ifstream file(std::string(ZV_BENCH_DATA) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<int16_t> DecodeWhole(const Mp3Sound& sound, const Bytes& mp3) {
    std::vector<int16_t> samples;
    swf::cMp3Decoder(sound.rate, sound.channels).Decode(mp3.data(), mp3.size(), samples);
    return samples;
}

void Decode(benchmark::State& state) {
    const Bytes mp3[] = {ReadSound(sounds[0].file), ReadSound(sounds[1].file)};
    for (auto _ : state) {
        for (int i = 0; i < eventSoundsPerKind; ++i) {
            for (int kind = 0; kind < 2; ++kind) benchmark::DoNotOptimize(DecodeWhole(sounds[kind], mp3[kind]));
        }
        swf::cMp3Decoder stream(sounds[1].rate, sounds[1].channels);
        std::vector<int16_t> samples;
        for (size_t at = 0; at < mp3[1].size(); at += streamBlockBytes) {
            stream.Decode(&mp3[1][at], std::min(streamBlockBytes, mp3[1].size() - at), samples);
        }
        benchmark::DoNotOptimize(samples);
    }
}

swf::SoundRef MakeSound(const Mp3Sound& sound, std::vector<int16_t> samples) {
    auto data = std::make_shared<swf::cSoundData>();
    data->rate = sound.rate;
    data->channels = sound.channels;
    data->samples = std::move(samples);
    return data;
}

void Mix(benchmark::State& state) {
    const swf::SoundRef decoded[] = {MakeSound(sounds[0], DecodeWhole(sounds[0], ReadSound(sounds[0].file))),
                                     MakeSound(sounds[1], DecodeWhole(sounds[1], ReadSound(sounds[1].file)))};
    const size_t frames = decoded[0]->Frames();  // both last as long
    constexpr size_t pullFrames = 1024;          // a device buffer
    std::vector<int16_t> out(pullFrames * 2);
    for (auto _ : state) {
        swf::cMixer mixer;
        for (int i = 0; i < eventSoundsPerKind; ++i) {
            swf::cSoundInfo info;
            info.envelope = {{0, 0, 32768}, {uint32_t(frames), 32768, 0}};
            for (const swf::SoundRef& sound : decoded) mixer.StartSound(sound, info);
        }
        const swf::VoiceId stream = mixer.StartStream(sounds[1].rate, sounds[1].channels);
        const std::vector<int16_t>& streamSamples = decoded[1]->samples;
        const size_t streamBlockFrames = 2205;
        for (size_t done = 0, fed = 0; done < frames; done += pullFrames) {
            if (fed * 2 < streamSamples.size() && mixer.StreamFramesQueued(stream) < streamBlockFrames) {
                const size_t count = std::min(streamBlockFrames, streamSamples.size() / 2 - fed);
                mixer.AppendStream(stream, &streamSamples[fed * 2], count);
                fed += count;
            }
            mixer.Mix(out.data(), pullFrames);
            benchmark::DoNotOptimize(out.data());
        }
    }
}

BENCHMARK(Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(Mix)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    cCpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.seconds.count("Decode") && reporter.seconds.count("Mix")) {
        std::printf("mixing 8 MP3 event sounds and a stream / decoding them: %.3f\n",
                    reporter.seconds["Mix"] / reporter.seconds["Decode"]);
    }
    benchmark::Shutdown();
    return 0;
}
