// The mixer: what comes out for sounds of each rate, with their sound info,
// volume and pan, and a stream fed in blocks.
#include <gtest/gtest.h>

#include "swf/audio/mixer.h"

namespace {

using swf::cMixer;
using swf::cSoundInfo;
using swf::SoundRef;

// Wraps samples in a shared sound; when channels is 2 the samples are interleaved.
SoundRef MakeSound(int rate, int channels, std::vector<int16_t> samples) {
    auto sound = std::make_shared<swf::cSoundData>();
    sound->rate = rate;
    sound->channels = channels;
    sound->samples = std::move(samples);
    return sound;
}

// A mono ramp 0, 100, 200, ...
SoundRef Ramp(int rate, size_t frames) {
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) samples.push_back(int16_t(100 * i));
    return MakeSound(rate, 1, samples);
}

// Every slot starts at −1, so a slot Mix leaves unwritten shows as −1 and cannot pass for silence.
// The buffer holds two samples a frame.
std::vector<int16_t> Mix(cMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2, -1);
    mixer.Mix(out.data(), frames);
    return out;
}

// Keeps every other sample, starting with the first, which is the left side.
std::vector<int16_t> Left(const std::vector<int16_t>& stereo) {
    std::vector<int16_t> left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

TEST(MixerTest, MonoAtTheMixRatePlaysUnchangedOnBothSidesThenEnds) {
    cMixer mixer;
    const swf::VoiceId voice = mixer.StartSound(Ramp(44100, 3), cSoundInfo{});
    ASSERT_NE(voice, 0u);
    // Mono goes to both sides at full level. The fourth frame is past the 3-frame ramp and comes
    // out 0.
    EXPECT_EQ(Mix(mixer, 4), (std::vector<int16_t>{0, 0, 100, 100, 200, 200, 0, 0}));
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>(4, 0)));
}

TEST(MixerTest, LowerRatesAreInterpolatedBetweenTheirFrames) {
    struct RateCase {
        int rate;
        std::vector<int16_t> left;
    };
    // At 22050 each source frame spans two output frames, with midway values interpolated, and 200
    // is held for the half frame after the last one. At 11025 a frame spans four, giving steps of
    // 25, and six output frames end inside the second interval.
    const RateCase cases[] = {
        {22050, {0, 50, 100, 150, 200, 200}},
        {11025, {0, 25, 50, 75, 100, 125}},
    };
    for (const RateCase& c : cases) {
        cMixer mixer;
        mixer.StartSound(Ramp(c.rate, 3), cSoundInfo{});
        EXPECT_EQ(Left(Mix(mixer, 6)), c.left) << c.rate;
    }
}

TEST(MixerTest, StereoKeepsItsSidesAndLoudSumsSaturate) {
    cMixer mixer;
    const SoundRef loud = MakeSound(44100, 2, {30000, -30000, -20000, 20000});
    mixer.StartSound(loud, cSoundInfo{});
    mixer.StartSound(loud, cSoundInfo{});
    // Two voices of the same sound sum to 60000 and −40000, which clamp to 32767 and −32768. Left
    // and right never mix.
    EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{32767, -32768, -32768, 32767}));
}

TEST(MixerTest, InAndOutPointsAndLoops) {
    cSoundInfo info;
    info.inPoint44 = 2;
    info.outPoint44 = 4;
    info.loops = 3;
    cMixer mixer;
    mixer.StartSound(Ramp(44100, 6), info);
    // In point 2 and out point 4 play frames 2 and 3, the out point excluded. Three loops give 6
    // frames, then silence.
    EXPECT_EQ(Left(Mix(mixer, 8)), (std::vector<int16_t>{200, 300, 200, 300, 200, 300, 0, 0}));
}

// Points count 44.1 kHz frames also for a sound at 11 kHz.
TEST(MixerTest, InPointOfALowerRateSound) {
    cSoundInfo info;
    info.inPoint44 = 8;
    cMixer mixer;
    mixer.StartSound(Ramp(11025, 4), info);
    // Point 8 at a quarter of the rate is source frame 2 (value 200). The next output frame is a
    // quarter of the way to 300.
    EXPECT_EQ(Left(Mix(mixer, 2)), (std::vector<int16_t>{200, 225}));
}

// Points given out of order (a damaged movie) count in order.
TEST(MixerTest, EnvelopeShapesEachSide) {
    // Each point is read as a 44.1 kHz position, then a left and a right level, 32768 being full.
    // Left rises from 0 to 1000 between positions 2 and 6, so frame 3 gets a quarter, 250. Before
    // the first point and after the last, the nearest point's level holds.
    const std::vector<swf::EnvelopePoint> envelopes[] = {
        {{2, 0, 32768}, {6, 32768, 0}},
        {{6, 32768, 0}, {2, 0, 32768}},
    };
    for (const auto& envelope : envelopes) {
        cSoundInfo info;
        info.envelope = envelope;
        cMixer mixer;
        mixer.StartSound(MakeSound(44100, 1, std::vector<int16_t>(8, 1000)), info);
        const std::vector<int16_t> out = Mix(mixer, 8);
        const std::vector<int16_t> left = {0, 0, 0, 250, 500, 750, 1000, 1000};
        const std::vector<int16_t> right = {1000, 1000, 1000, 750, 500, 250, 0, 0};
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(out[2 * i], left[i]) << i;
            EXPECT_EQ(out[2 * i + 1], right[i]) << i;
        }
    }
}

// Each loop plays the envelope from its start.
TEST(MixerTest, EnvelopeAtALowerRateAndAcrossLoops) {
    cSoundInfo info;
    // The 2-frame sound at 11025 lasts 8 output frames, over which the level rises evenly: 100 per
    // frame at a sample of 800. The second loop restarts at 0.
    info.envelope = {{0, 0, 0}, {8, 32768, 32768}};
    info.loops = 2;
    cMixer mixer;
    mixer.StartSound(MakeSound(11025, 1, std::vector<int16_t>(2, 800)), info);
    EXPECT_EQ(Left(Mix(mixer, 10)), (std::vector<int16_t>{0, 100, 200, 300, 400, 500, 600, 700, 0, 100}));
}

TEST(MixerTest, VolumeAndPan) {
    struct GainCase {
        float volume, pan;
        int16_t left, right;
    };
    const GainCase cases[] = {
        {1, 0, 1000, 1000}, {0.5f, 0, 500, 500}, {1, -1, 1000, 0}, {1, 1, 0, 1000}, {1, 0.5f, 500, 1000}, {1, 7, 0, 1000},
    };
    for (const GainCase& c : cases) {
        cMixer mixer;
        const swf::VoiceId voice = mixer.StartSound(MakeSound(44100, 1, {1000}), cSoundInfo{});
        mixer.SetVolume(voice, c.volume);
        mixer.SetPan(voice, c.pan);
        EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{c.left, c.right})) << c.volume << " " << c.pan;
    }
}

// A stereo source of left 1000 and right 200 through channel matrices; the
// crossed ones also at a rate that interpolates.
TEST(MixerTest, ChannelGainsSpreadEachChannelOverBothSides) {
    struct GainsCase {
        swf::ChannelGains gains;
        int rate;
        int16_t left, right;
    };
    const GainsCase cases[] = {
        {{1, 0, 0, 1}, 44100, 1000, 200},   {{0.5f, 0, 0, 0.25f}, 44100, 500, 50},
        {{0, 1, 1, 0}, 44100, 200, 1000},   {{0, 1, 1, 0}, 22050, 200, 1000},
        {{0.5f, 0.5f, 0, 0}, 44100, 600, 0}, {{1, 0, 1, 0}, 11025, 1000, 1000},
    };
    for (const GainsCase& c : cases) {
        cMixer mixer;
        const swf::VoiceId voice = mixer.StartSound(MakeSound(c.rate, 2, {1000, 200, 1000, 200}), cSoundInfo{});
        mixer.SetGains(voice, c.gains);
        EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{c.left, c.right}))
            << c.gains.ll << " " << c.gains.lr << " " << c.gains.rl << " " << c.gains.rr << " at " << c.rate;
    }
}

TEST(MixerTest, StopAndNoMultipleActOnEveryVoiceOfTheSound) {
    cMixer mixer;
    const SoundRef sound = Ramp(44100, 100);
    const SoundRef other = Ramp(44100, 100);
    cSoundInfo once;
    once.noMultiple = true;
    cSoundInfo stop;
    stop.stop = true;
    const swf::VoiceId first = mixer.StartSound(sound, cSoundInfo{});
    const swf::VoiceId second = mixer.StartSound(sound, cSoundInfo{});
    EXPECT_NE(first, second);
    // noMultiple refuses, returning 0, while any voice of the same sound object plays. other has
    // equal samples but is a different object, so it starts.
    EXPECT_EQ(mixer.StartSound(sound, once), 0u);
    const swf::VoiceId kept = mixer.StartSound(other, once);
    EXPECT_NE(kept, 0u);
    // A stop start silences every voice of that sound, starts nothing and returns 0. Afterwards
    // the noMultiple start succeeds.
    EXPECT_EQ(mixer.StartSound(sound, stop), 0u);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_FALSE(mixer.IsPlaying(second));
    EXPECT_FALSE(mixer.IsSoundPlaying(sound.get()));
    EXPECT_TRUE(mixer.IsPlaying(kept));
    EXPECT_NE(mixer.StartSound(sound, once), 0u);
}

TEST(MixerTest, UnplayableSoundsStartNothing) {
    cMixer mixer;
    // Rates of zero, below zero or too large, an empty or null sound, and streams of rate 0 or 3
    // channels all get id 0, and the mix stays silent.
    EXPECT_EQ(mixer.StartSound(Ramp(0, 10), cSoundInfo{}), 0u);
    EXPECT_EQ(mixer.StartSound(Ramp(-5, 10), cSoundInfo{}), 0u);
    EXPECT_EQ(mixer.StartSound(Ramp(2000000000, 10), cSoundInfo{}), 0u);
    EXPECT_EQ(mixer.StartSound(Ramp(44100, 0), cSoundInfo{}), 0u);
    EXPECT_EQ(mixer.StartSound(nullptr, cSoundInfo{}), 0u);
    EXPECT_EQ(mixer.StartStream(0, 1), 0u);
    EXPECT_EQ(mixer.StartStream(44100, 3), 0u);
    EXPECT_EQ(Mix(mixer, 3), std::vector<int16_t>(6, 0));
}

// In and out points past the sound, or out before in, play what exists.
TEST(MixerTest, PointsPastTheSoundAreHarmless) {
    cSoundInfo info;
    info.inPoint44 = 0xFFFFFFFF;
    info.outPoint44 = 0xFFFFFFFF;
    info.loops = 65535;
    cMixer mixer;
    mixer.StartSound(Ramp(5512, 10), info);
    info.inPoint44 = 40;
    info.outPoint44 = 8;
    mixer.StartSound(Ramp(5512, 10), info);
    // For both voices the first four frames come out as written zeros, not left at −1.
    EXPECT_EQ(Mix(mixer, 4), std::vector<int16_t>(8, 0));
}

TEST(MixerTest, PositionCountsMillisecondsIntoTheLoop) {
    cMixer mixer;
    const swf::VoiceId voice = mixer.StartSound(Ramp(22050, 22050), cSoundInfo{});
    // 4410 output frames are 100 ms at 44.1 kHz, even though the sound's own rate is 22050.
    Mix(mixer, 4410);
    EXPECT_EQ(mixer.PositionMs(voice), 100u);
}

TEST(MixerTest, StreamPlaysBlocksInOrderAndWaitsWhenStarved) {
    cMixer mixer;
    const swf::VoiceId stream = mixer.StartStream(44100, 2);
    const int16_t first[] = {1, -1, 2, -2};
    const int16_t second[] = {3, -3};
    mixer.AppendStream(stream, first, 2);
    // The stream runs dry after two frames, so the third output frame is silence.
    EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{1, -1, 2, -2, 0, 0}));
    EXPECT_EQ(mixer.StreamFramesPlayed(stream), 2u);
    mixer.AppendStream(stream, second, 1);
    // Queued counts frames appended but not yet played.
    EXPECT_EQ(mixer.StreamFramesQueued(stream), 1u);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{3, -3}));
    EXPECT_EQ(mixer.StreamFramesPlayed(stream), 3u);
    // A starved stream stays alive until EndStream; after it, one more Mix ends the stream.
    EXPECT_TRUE(mixer.IsPlaying(stream));
    mixer.EndStream(stream);
    Mix(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(stream));
}

TEST(MixerTest, HeldVoicesWaitSilentAndStartFromTheirBeginningOnRelease) {
    cMixer mixer;
    const swf::VoiceId before = mixer.StartSound(Ramp(44100, 4), cSoundInfo{});
    // Voices started while held stay silent but keep their place at their beginning. Voices
    // started earlier go on playing.
    mixer.HoldNewVoices();
    const swf::VoiceId held = mixer.StartStream(44100, 1);
    const int16_t block[] = {7, 8};
    mixer.AppendStream(held, block, 2);
    EXPECT_EQ(Left(Mix(mixer, 1)), (std::vector<int16_t>{0}));  // only the voice started before
    EXPECT_TRUE(mixer.IsPlaying(held));
    mixer.ReleaseNewVoices();
    // After release both sound together: the ramp's frames 1 and 2 plus the stream's 7 and 8 give
    // 107 and 208.
    EXPECT_EQ(Left(Mix(mixer, 2)), (std::vector<int16_t>{107, 208}));
    EXPECT_TRUE(mixer.IsPlaying(before));
}

TEST(MixerTest, StreamAtALowerRateAdvancesByItsOwnFrames) {
    cMixer mixer;
    const swf::VoiceId stream = mixer.StartStream(11025, 1);
    const std::vector<int16_t> block(1000, 500);
    mixer.AppendStream(stream, block.data(), block.size());
    Mix(mixer, 4000);
    // 1000 frames at 11025 take 4000 output frames. Played counts source frames; FramesMixed
    // counts output frames.
    EXPECT_EQ(mixer.StreamFramesPlayed(stream), 1000u);
    EXPECT_EQ(mixer.FramesMixed(), 4000u);
}

}  // namespace
