// Where the mixer's signal goes: a WAV file, nothing, or the system's device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "swf/audio/silent_output.h"
#include "swf/audio/sound_device.h"
#include "swf/audio/wav_file_output.h"

namespace {

using swf::cMixer;

// Appends name to gtest's temporary folder as it is, adding no separator.
std::string TemporaryPath(const char* name) {
    return testing::TempDir() + name;
}

// A 44.1 kHz stereo sound whose frame i is (i, −i), so each output frame shows which source frame
// was mixed. The values fit int16_t for the frame counts used here.
void StartTone(cMixer& mixer, size_t frames) {
    auto sound = std::make_shared<swf::cSoundData>();
    sound->rate = 44100;
    sound->channels = 2;
    for (size_t i = 0; i < frames; ++i) {
        sound->samples.push_back(int16_t(i));
        sound->samples.push_back(int16_t(-int(i)));
    }
    mixer.StartSound(sound, swf::cSoundInfo{});
}

// Reads a little-endian 32-bit field starting at byte at.
uint32_t Read32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
}

// Sample index counts interleaved samples after the 44-byte head, read little-endian.
int16_t Sample(const std::string& bytes, size_t index) {
    return int16_t(uint8_t(bytes[44 + 2 * index]) | uint8_t(bytes[45 + 2 * index]) << 8);
}

TEST(WavFileOutputTest, WritesTheMixedFramesBehindAStandardHead) {
    const std::string path = TemporaryPath("zv_mix.wav");
    cMixer mixer;
    StartTone(mixer, 100);
    {
        // The scope closes the output before the file is read back.
        swf::cWavFileOutput output(mixer, path);
        output.Advance(30);
        output.Advance(0);
        // The three calls advance 150 frames in all, one of them empty. Frames 100 to 149 come
        // after the 100-frame tone and must be silence.
        output.Advance(120);
        output.Finish();
    }
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // 150 frames of 4 bytes make 600 data bytes. The RIFF size counts everything after its own
    // first 8 bytes: 36 + 600.
    ASSERT_EQ(bytes.size(), 44u + 150 * 4);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(Read32(bytes, 4), 36u + 600);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Read32(bytes, 16), 16u);
    EXPECT_EQ(Read32(bytes, 20), 1u | 2u << 16);  // PCM, two channels
    EXPECT_EQ(Read32(bytes, 24), 44100u);
    EXPECT_EQ(Read32(bytes, 28), 44100u * 4);
    EXPECT_EQ(Read32(bytes, 32), 4u | 16u << 16);  // 4 bytes a frame, 16 bits a sample
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Read32(bytes, 40), 600u);
    EXPECT_EQ(Sample(bytes, 2 * 99), 99);
    EXPECT_EQ(Sample(bytes, 2 * 99 + 1), -99);
    EXPECT_EQ(Sample(bytes, 2 * 100), 0);
    std::remove(path.c_str());
}

TEST(WavFileOutputTest, ClosingWithoutFinishStillLeavesAWholeFile) {
    const std::string path = TemporaryPath("zv_unfinished.wav");
    cMixer mixer;
    // The temporary is destroyed at the end of this statement, so the file must be complete
    // without Finish: 10 frames are 40 data bytes, 84 bytes in all.
    swf::cWavFileOutput(mixer, path).Advance(10);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(Read32(bytes, 40), 40u);
    std::remove(path.c_str());
}

TEST(WavFileOutputTest, RefusesAFileThatCannotBeCreated) {
    cMixer mixer;
    // A path inside a folder that does not exist must make the constructor throw.
    EXPECT_THROW(swf::cWavFileOutput(mixer, TemporaryPath("no-such-folder/x.wav")), std::runtime_error);
}

TEST(SilentOutputTest, MovesTheSoundsOnWithTheClock) {
    cMixer mixer;
    StartTone(mixer, 10000);
    swf::cSilentOutput output(mixer);
    output.Advance(9999);
    // The first voice a fresh mixer starts gets id 1. After 9999 of its 10000 frames it still
    // plays, and two more frames end it.
    EXPECT_TRUE(mixer.IsPlaying(1));
    output.Advance(2);
    EXPECT_FALSE(mixer.IsPlaying(1));
    // FramesMixed counts every advanced frame, including those past the sound's end.
    EXPECT_EQ(mixer.FramesMixed(), 10001u);
}

// Without a device (these machines, natively and under Wine) the player goes
// on in silence and is told why once; with one, the device pulls by itself.
TEST(SoundDeviceTest, OpensTheDeviceOrGoesOnSilently) {
    cMixer mixer;
    std::string problem;
    std::unique_ptr<swf::cAudioOutput> output = swf::OpenSoundDevice(mixer, problem);
    ASSERT_TRUE(output);
    // A non-empty problem means the fallback output was returned, which mixes only as far as
    // Advance asks.
    if (!problem.empty()) {
        EXPECT_NE(problem.find("no sound device"), std::string::npos) << problem;
        output->Advance(441);
        EXPECT_EQ(mixer.FramesMixed(), 441u);
        return;
    }
    // Waits up to 500 times 10 ms for the device to pull a tenth of a second (4410 frames) by
    // itself, with no Advance call.
    for (int wait = 0; wait < 500 && mixer.FramesMixed() < 44100 / 10; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(mixer.FramesMixed(), 44100u / 10);
}

}  // namespace
