// A movie's sounds through the player: event sounds start with their frame,
// a stream sound follows its frames, and the output hears them at the
// movie's time.
#include "swf/player.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using test::cBitWriter;
using test::cSwfWriter;

constexpr uint16_t defineSound = 14, startSound = 15, streamHead = 18, streamBlock = 19;
constexpr size_t framesPerMovieFrame = 4410;  // at 10 frames a second

// Keeps what the mixer gives, left channel only.
class cRecordingOutput : public cAudioOutput {
public:
    explicit cRecordingOutput(cMixer& mixer) : mixer_(mixer) {}
    void Advance(size_t frames) override {
        std::vector<int16_t> stereo(frames * 2);
        mixer_.Mix(stereo.data(), frames);
        for (size_t i = 0; i < frames; ++i) left.push_back(stereo[2 * i]);
    }
    std::vector<int16_t> left;

private:
    cMixer& mixer_;
};

// A device: it pulls when the test says, not with the movie's clock.
class cDeviceOutput : public cAudioOutput {
public:
    explicit cDeviceOutput(cMixer& mixer) : mixer_(mixer) {}
    void Advance(size_t) override {}
    bool HasOwnClock() const override { return true; }
    void Play(size_t frames) {
        std::vector<int16_t> stereo(frames * 2);
        mixer_.Mix(stereo.data(), frames);
    }

private:
    cMixer& mixer_;
};

// 16-bit mono samples at 44 kHz, all of one value.
std::vector<uint8_t> Samples(size_t count, int16_t value) {
    cBitWriter w;
    for (size_t i = 0; i < count; ++i) w.U16(uint16_t(value));
    return w.Data();
}

std::vector<uint8_t> StartSoundTag(uint16_t id, uint8_t flags) { return cBitWriter().U16(id).U8(flags).Data(); }

TEST(SoundPlaybackTest, EventSoundsStartAtTheirFrameAndSyncStopEndsThem) {
    cSwfWriter w(8, {0, 2000, 0, 2000}, 10);
    w.Tag(defineSound, cBitWriter().U16(1).U8(0x3E).U32(6000).Append(Samples(6000, 1000)).Data());
    w.ShowFrame();
    w.Tag(startSound, StartSoundTag(1, 0));
    w.ShowFrame();
    w.Tag(startSound, StartSoundTag(1, 0x20));  // stop
    w.ShowFrame();
    w.ShowFrame();
    cPlayer player;
    cRecordingOutput output(player.Mixer());
    player.SetAudioOutput(&output);
    player.Load(w.Finish(), ".");
    player.Advance(300);  // frames 2, 3 and 4, each after the sound of the time before it
    ASSERT_EQ(output.left.size(), 3 * framesPerMovieFrame);
    EXPECT_EQ(output.left[framesPerMovieFrame - 1], 0);
    EXPECT_EQ(output.left[framesPerMovieFrame], 1000);
    EXPECT_EQ(output.left[2 * framesPerMovieFrame - 1], 1000);
    EXPECT_EQ(output.left[2 * framesPerMovieFrame], 0) << "stopped by frame 3 before its end";
}

TEST(SoundPlaybackTest, StreamBlocksPlayInStepWithTheirFrames) {
    cSwfWriter w(8, {0, 2000, 0, 2000}, 10);
    w.Tag(streamHead, cBitWriter().U8(0x0E).U8(0x3E).U16(uint16_t(framesPerMovieFrame)).Data());
    for (int16_t frame = 1; frame <= 3; ++frame) {
        w.Tag(streamBlock, Samples(framesPerMovieFrame, int16_t(100 * frame)));
        w.ShowFrame();
    }
    cPlayer player;
    cRecordingOutput output(player.Mixer());
    player.SetAudioOutput(&output);
    player.Load(w.Finish(), ".");
    player.Advance(300);
    ASSERT_EQ(output.left.size(), 3 * framesPerMovieFrame);
    for (size_t frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(output.left[frame * framesPerMovieFrame], int16_t(100 * (frame + 1))) << frame;
        EXPECT_EQ(output.left[(frame + 1) * framesPerMovieFrame - 1], int16_t(100 * (frame + 1))) << frame;
    }
}

// Loading the next movie silences the last one's sounds.
// Twenty frames, the first `withSound` with a block of a tenth of a second
// of stream sound each.
std::vector<uint8_t> StreamMovie(int withSound = 20) {
    cSwfWriter w(8, {0, 2000, 0, 2000}, 10);
    w.Tag(streamHead, cBitWriter().U8(0x0E).U8(0x3E).U16(uint16_t(framesPerMovieFrame)).Data());
    for (int frame = 0; frame < 20; ++frame) {
        if (frame < withSound) w.Tag(streamBlock, Samples(framesPerMovieFrame, 100));
        w.ShowFrame();
    }
    return w.Finish();
}

// With a device, the stream's pace wins over the movie's clock.
TEST(SoundPlaybackTest, ATimelineFollowsTheStreamADevicePlays) {
    struct PaceCase {
        const char* what;
        int framesWithSound;
        size_t framesPlayed;  // by the device, at 44.1 kHz
        double clockMs;       // movie time passed
        int expectedFrame;
    };
    const PaceCase cases[] = {
        {"in step: the clock decides", 20, 2000, 100, 2},
        {"the device has played all it was fed: the next frame runs at once", 20, 4410, 0, 2},
        {"the device starves on: at most 8 catch-up frames a call", 1, 4410, 0, 9},
        {"the device is stalled: frames wait once 3 blocks are ahead", 20, 0, 1000, 4},
    };
    for (const PaceCase& c : cases) {
        cPlayer player;
        cDeviceOutput device(player.Mixer());
        player.SetAudioOutput(&device);
        player.Load(StreamMovie(c.framesWithSound), ".");
        player.Advance(0);
        device.Play(c.framesPlayed);
        player.Advance(c.clockMs);
        EXPECT_EQ(player.CurrentFrame(), c.expectedFrame) << c.what;
    }
}

// A file or silence is moved on by the movie's clock: no pacing applies.
TEST(SoundPlaybackTest, WithoutADeviceTheClockAloneRunsFrames) {
    cPlayer player;
    player.Load(StreamMovie(), ".");
    player.Advance(0);
    player.Advance(1000);
    EXPECT_EQ(player.CurrentFrame(), 11);
}

TEST(SoundPlaybackTest, LoadingAnotherMovieStopsTheSounds) {
    cSwfWriter w(8, {0, 2000, 0, 2000}, 10);
    w.Tag(defineSound, cBitWriter().U16(1).U8(0x3E).U32(44100).Append(Samples(44100, 500)).Data());
    w.Tag(startSound, StartSoundTag(1, 0));
    w.ShowFrame();
    w.ShowFrame();
    cPlayer player;
    player.Load(w.Finish(), ".");
    EXPECT_TRUE(player.Mixer().IsPlaying(1));
    player.Load(cSwfWriter().ShowFrame().Finish(), ".");
    EXPECT_FALSE(player.Mixer().IsPlaying(1));
}

}  // namespace
}  // namespace swf
