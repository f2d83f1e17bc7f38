// Sound tags as the loader records them: sounds in the dictionary, sound
// starts on their frames, a stream's samples on the frames that carry them.
#include "swf/format/movie_error.h"
#include "swf/movie/frame_sounds.h"
#include "swf/movie/movie_loader.h"
#include "swf/movie/timeline_instance.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using test::Bytes;
using test::cBitWriter;
using test::cSwfWriter;

// Tag codes of the SWF sound tags written below. The two stream heads go through one test, and so
// do the two start tags, so each code is shown to reach the loader.
constexpr uint16_t defineSound = 14, startSound = 15, streamHead = 18, streamBlock = 19, streamHead2 = 45,
                   startSound2 = 89;

// Gives null both when the id is absent and when it names a character of another kind, so an
// ASSERT_TRUE on the result catches either case before the cast pointer is used.
const SoundCharacter* SoundOf(const cMovie& movie, uint16_t id) {
    const Character* c = movie.Find(id);
    return c && c->kind == CharacterKind::Sound ? static_cast<const SoundCharacter*>(c) : nullptr;
}

TEST(SoundTagsTest, DefineSoundDecodesIntoTheDictionary) {
    cSwfWriter w;
    // 16-bit stereo at 22 kHz, three frames announced, two present.
    w.Tag(defineSound, cBitWriter().U16(3).U8(0x3B).U32(3).U16(100).U16(0xFF9C).U16(7).U16(8).Data());
    // 8-bit mono at 5.5 kHz.
    w.Tag(defineSound, cBitWriter().U16(4).U8(0x00).U32(2).U8(0x80).U8(0xC0).Data());
    w.ShowFrame();
    // Both DefineSound tags come before the one ShowFrame, so both sounds are in the dictionary
    // the loaded movie keeps.
    const auto movie = LoadMovie(w.Finish());
    const SoundCharacter* stereo = SoundOf(*movie, 3);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->sound->rate, 22050);
    EXPECT_EQ(stereo->sound->channels, 2);
    // 0xFF9C read as a signed 16-bit sample is -100. Four samples in stereo are two frames, so the
    // third frame announced by the U32(3) yields nothing.
    EXPECT_EQ(stereo->sound->samples, (std::vector<int16_t>{100, -100, 7, 8}));
    const SoundCharacter* mono = SoundOf(*movie, 4);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->sound->rate, 5512);
    // 8-bit samples are unsigned around 0x80 and widened by 256. So 0x80 becomes 0, and 0xC0
    // becomes (0xC0 - 0x80) * 256 = 64 * 256.
    EXPECT_EQ(mono->sound->samples, (std::vector<int16_t>{0, 64 * 256}));
    // Both sounds decoded, so neither was listed as unsupported.
    EXPECT_TRUE(movie->unsupported.empty());
}

TEST(SoundTagsTest, SoundsOfOtherCodecsAreListedAsNotPlayed) {
    cSwfWriter w;
    w.Tag(defineSound, cBitWriter().U16(3).U8(0x6E).U32(10).U32(0).Data());  // Nellymoser
    w.ShowFrame();
    const auto movie = LoadMovie(w.Finish());
    // A codec that isn't decoded leaves no dictionary entry at all and no exception. It adds
    // exactly one entry to unsupported instead.
    EXPECT_FALSE(movie->Find(3));
    ASSERT_EQ(movie->unsupported.size(), 1u);
}

TEST(SoundTagsTest, StartSoundsKeepTheirSoundInfo) {
    cBitWriter full;
    // Sound id 3, a flag byte that turns on every option checked below, in point 100, out point
    // 900, 4 loops, and an envelope of 2 points.
    full.U16(3).U8(0x3F).U32(100).U32(900).U16(4).U8(2);
    // The two envelope points as position, left level and right level. The second is at 441, full
    // left and silent right, as the checks at the end read back.
    full.U32(0).U16(0).U16(32768).U32(441).U16(32768).U16(0);
    cSwfWriter w;
    // The frame is closed before the start tags, so they land on frame index 1 and frame 0 stays
    // empty.
    w.ShowFrame();
    w.Tag(startSound, full.Data());
    // StartSound2 names its sound by class name instead of an id. Its flag byte asks for stop
    // alone.
    w.Tag(startSound2, cBitWriter().CString("Bell").U8(0x20).Data());
    // A bare flag byte of 0 gives the defaults checked below: no stop, no out point, and a loop
    // count of 1.
    w.Tag(startSound, cBitWriter().U16(5).U8(0x00).Data());
    w.ShowFrame();
    const auto movie = LoadMovie(w.Finish());
    EXPECT_TRUE(movie->timeline.frames[0].sounds.empty());
    const std::vector<SoundStart>& sounds = movie->timeline.frames[1].sounds;
    // Start sounds keep the order of their tags: the full one, then "Bell", then sound 5.
    ASSERT_EQ(sounds.size(), 3u);
    const cSoundInfo& info = sounds[0].info;
    EXPECT_EQ(sounds[0].sound, 3);
    EXPECT_TRUE(info.stop);
    EXPECT_TRUE(info.noMultiple);
    EXPECT_EQ(info.inPoint44, 100u);
    EXPECT_EQ(info.outPoint44, 900u);
    EXPECT_EQ(info.loops, 4);
    ASSERT_EQ(info.envelope.size(), 2u);
    EXPECT_EQ(info.envelope[1].position44, 441u);
    EXPECT_EQ(info.envelope[1].left, 32768);
    EXPECT_EQ(info.envelope[1].right, 0);
    EXPECT_EQ(sounds[1].className, "Bell");
    EXPECT_TRUE(sounds[1].info.stop);
    EXPECT_FALSE(sounds[2].info.stop);
    EXPECT_FALSE(sounds[2].info.outPoint44);
    EXPECT_EQ(sounds[2].info.loops, 1);
}

TEST(SoundTagsTest, StreamBlocksDecodeOntoTheirFrames) {
    for (uint16_t head : {streamHead, streamHead2}) {
        cSwfWriter w;
        // Uncompressed 16-bit mono at 11 kHz.
        w.Tag(head, cBitWriter().U8(0x06).U8(0x36).U16(2).Data());
        // A block belongs to the frame that is open when it appears, so this one goes on frame 0.
        w.Tag(streamBlock, cBitWriter().U16(1).U16(2).Data());
        w.ShowFrame();
        // Frame 1 carries no block, so its streamSamples stay empty rather than repeating frame
        // 0's.
        w.ShowFrame();
        w.Tag(streamBlock, cBitWriter().U16(3).Data());
        // Two blocks in one frame are appended in tag order, giving frame 2 {3, 4}.
        w.Tag(streamBlock, cBitWriter().U16(4).Data());
        w.ShowFrame();
        const auto movie = LoadMovie(w.Finish());
        ASSERT_TRUE(movie->timeline.stream) << head;
        EXPECT_EQ(movie->timeline.stream->rate, 11025);
        EXPECT_EQ(movie->timeline.stream->channels, 1);
        const std::vector<Frame>& frames = movie->timeline.frames;
        EXPECT_EQ(frames[0].streamSamples, (std::vector<int16_t>{1, 2}));
        EXPECT_TRUE(frames[1].streamSamples.empty());
        EXPECT_EQ(frames[2].streamSamples, (std::vector<int16_t>{3, 4}));
    }
}

TEST(SoundTagsTest, SpritesHaveStreamsOfTheirOwn) {
    cSwfWriter inner;
    inner.Tag(streamHead, cBitWriter().U8(0).U8(0x3E).U16(1).Data());  // 16-bit stereo 44 kHz
    inner.Tag(streamBlock, cBitWriter().U16(5).U16(6).Data());
    inner.ShowFrame();
    cSwfWriter w;
    w.Sprite(7, inner);
    // The sprite's head belongs to its own timeline only. A root block with no root head is
    // dropped without error.
    w.Tag(streamBlock, cBitWriter().U16(9).Data());  // the root has no head: passed over
    w.ShowFrame();
    const auto movie = LoadMovie(w.Finish());
    EXPECT_FALSE(movie->timeline.stream);
    EXPECT_TRUE(movie->timeline.frames[0].streamSamples.empty());
    const auto* sprite = static_cast<const SpriteCharacter*>(movie->Find(7));
    ASSERT_TRUE(sprite->timeline.stream);
    EXPECT_EQ(sprite->timeline.frames[0].streamSamples, (std::vector<int16_t>{5, 6}));
}

// Button 5 plays sound 3 on roll-over (with no multiple) and sound 4 on
// press; the other transitions are silent. Each transition starts exactly
// its own sound, and a button without DefineButtonSound plays nothing.
TEST(SoundTagsTest, ButtonSoundsPlayOnTheirTransition) {
    constexpr uint16_t defineButtonSound = 17;
    cSwfWriter w;
    w.Tag(defineSound, cBitWriter().U16(3).U8(0x3E).U32(2).U16(10).U16(10).Data());
    w.Tag(defineSound, cBitWriter().U16(4).U8(0x3E).U32(2).U16(20).U16(20).Data());
    // Button 5's table holds one sound id and sound info per transition, in the order OverToUp,
    // UpToOver, OverToDown, DownToOver. Id 0 plays nothing, UpToOver plays 3 with flag 0x10, and
    // OverToDown plays 4.
    w.Tag(defineButtonSound, cBitWriter().U16(5).U16(0).U16(3).U8(0x10).U16(4).U8(0).U16(0).Data());
    w.ShowFrame();
    const auto movie = LoadMovie(w.Finish());
    const struct {
        uint16_t button;
        ButtonTransition transition;
        const cSoundData* expected;
    } cases[] = {
        {5, ButtonTransition::OverToUp, nullptr},
        {5, ButtonTransition::UpToOver, SoundOf(*movie, 3)->sound.get()},
        {5, ButtonTransition::OverToDown, SoundOf(*movie, 4)->sound.get()},
        {5, ButtonTransition::DownToOver, nullptr},
        {6, ButtonTransition::UpToOver, nullptr},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh mixer and context, so a sound started by an earlier case cannot
        // make a later check pass.
        cMixer mixer;
        cPlayContext context(*movie);
        context.mixer = &mixer;
        cTimelineInstance button(movie->timeline, context, 0);
        PlayButtonSound(c.button, c.transition, context, button);
        // Both sounds are checked each time: only the expected one may play. Where expected is
        // null, including button 6 with no DefineButtonSound, neither may.
        for (uint16_t id : {3, 4}) {
            const cSoundData* sound = SoundOf(*movie, id)->sound.get();
            EXPECT_EQ(mixer.IsSoundPlaying(sound), sound == c.expected) << c.button << " " << int(c.transition) << " " << id;
        }
    }
    // buttonSounds is indexed by transition in the order above, so [1] is the UpToOver entry whose
    // flag set noMultiple.
    EXPECT_TRUE(movie->buttonSounds.at(5)[1].info.noMultiple);
}

TEST(SoundTagsTest, SoundInfoCutShortRefusesTheMovie) {
    cSwfWriter w;
    // The bad sound info makes LoadMovie throw for the whole movie rather than keep a partial
    // envelope.
    w.Tag(startSound, cBitWriter().U16(3).U8(0x08).U8(200).U32(0).Data());  // 200 points announced, less than one there
    w.ShowFrame();
    EXPECT_THROW(LoadMovie(w.Finish()), cMovieError);
}

}  // namespace
}  // namespace swf
