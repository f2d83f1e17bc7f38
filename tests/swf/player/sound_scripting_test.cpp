// The Sound class in played movies: what a Sound's volume, pan and channel
// gains do to the voices of its clip (and, on no clip, of all), its
// onSoundComplete, and loadSound reading only files beside the movie.
#include "action_assembler.h"
#include "swf/player.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace swf {
namespace {

using test::cAssembler;
using test::cBitWriter;
using test::cOperand;
using test::cSwfWriter;
using test::Placement;

constexpr uint16_t defineSound = 14, startSound = 15, doAction = 12, exportAssets = 56;
constexpr uint16_t toneId = 1, kidId = 2;

// Keeps what the mixer gives at the movie's pace.
class cStereoOutput : public cAudioOutput {
public:
    explicit cStereoOutput(cMixer& mixer) : mixer_(mixer) {}
    void Advance(size_t frames) override {
        const size_t at = samples.size();
        samples.resize(at + frames * 2);
        mixer_.Mix(samples.data() + at, frames);
    }
    std::vector<int16_t> samples;  // left first

private:
    cMixer& mixer_;
};

cAssembler& NewSound(cAssembler& a, const std::string& var, const std::string& clip = "") {
    a.Push({var});
    if (clip.empty()) {
        a.Push({0});
    } else {
        a.Get(clip).Push({1});
    }
    return a.Push({"Sound"}).Op(0x40).Op(0x3C);  // NewObject, DefineLocal
}

cAssembler& Call(cAssembler& a, const std::string& var, const std::string& method, std::vector<cOperand> args = {}) {
    for (auto arg = args.rbegin(); arg != args.rend(); ++arg) a.Push({*arg});
    return a.Push({int(args.size())}).Get(var).Push({method}).Op(0x52).Op(0x17);  // CallMethod, Pop
}

// A second of a constant 1000 (16-bit mono, 44 kHz) exported as "tone", a
// sprite "kid" that may start it itself, and the script in frame 1.
std::vector<uint8_t> ToneMovie(const cAssembler& script, bool kidPlaysTone = false) {
    cSwfWriter movie(8, {0, 2000, 0, 2000}, 10);
    cBitWriter sound;
    sound.U16(toneId).U8(0x3E).U32(44100);
    for (int i = 0; i < 44100; ++i) sound.U16(1000);
    movie.Tag(defineSound, sound.Data());
    movie.Tag(exportAssets, cBitWriter().U16(1).U16(toneId).CString("tone").Data());
    cSwfWriter kid;
    if (kidPlaysTone) kid.Tag(startSound, cBitWriter().U16(toneId).U8(0).Data());
    kid.ShowFrame();
    movie.Sprite(kidId, kid);
    movie.Tag(26, test::PlaceObject2(Placement::New(1, kidId).Named("kid")));
    movie.Tag(doAction, script.Bytes());
    for (int frame = 0; frame < 20; ++frame) movie.ShowFrame();
    return movie.Finish();
}

// A device pulls from the mixer on its own thread, whenever it likes: frame
// 1's sounds wait for frame 1's scripts, so a movie that mutes itself there
// is never heard, not even between the load and its first frame.
TEST(SoundScriptingTest, FrameOneSoundsWaitForFrameOneScripts) {
    for (bool mutes : {false, true}) {
        cAssembler script;
        if (mutes) Call(NewSound(script, "g"), "g", "setVolume", {0});
        cPlayer player;
        player.Load(ToneMovie(script, true), ".");
        int16_t pulled[2] = {-1, -1};
        player.Mixer().Mix(pulled, 1);
        EXPECT_EQ(pulled[0], 0) << "before frame 1, mutes " << mutes;
        player.Advance(0);
        player.Mixer().Mix(pulled, 1);
        EXPECT_EQ(pulled[0], mutes ? 0 : 1000) << "after frame 1, mutes " << mutes;
    }
}

TEST(SoundScriptingTest, VolumePanAndGainsReachTheVoicesOfTheirScope) {
    struct LevelCase {
        const char* what;
        cAssembler script;
        bool kidPlaysTone;
        int16_t left, right;
    };
    auto globalTone = [] {
        cAssembler a;
        NewSound(a, "s");
        Call(a, "s", "attachSound", {"tone"});
        return a;
    };
    std::vector<LevelCase> cases;
    {
        cAssembler a = globalTone();
        cases.push_back({"as recorded", Call(a, "s", "start"), false, 1000, 1000});
    }
    {
        cAssembler a = globalTone();
        Call(a, "s", "start");
        cases.push_back({"global volume, set while playing", Call(a, "s", "setVolume", {50}), false, 500, 500});
    }
    {
        cAssembler a = globalTone();
        Call(a, "s", "setPan", {-100});
        cases.push_back({"pan to the left", Call(a, "s", "start"), false, 1000, 0});
    }
    {
        cAssembler a = globalTone();
        a.Push({"ll", 50, "lr", 50, "rl", 0, "rr", 0, 4}).Op(0x43).Push({1}).Get("s").Push({"setTransform"});
        a.Op(0x52).Op(0x17);
        cases.push_back({"both channels heard left", Call(a, "s", "start"), false, 1000, 0});
    }
    {
        cAssembler a = globalTone();
        NewSound(a, "k", "kid");
        Call(a, "k", "setVolume", {0});
        cases.push_back({"a clip's Sound leaves other voices alone", Call(a, "s", "start"), false, 1000, 1000});
    }
    {
        cAssembler a;
        NewSound(a, "k", "kid");
        NewSound(a, "g");
        Call(a, "k", "setVolume", {50});
        Call(a, "g", "setVolume", {50});
        Call(a, "k", "attachSound", {"tone"});
        cases.push_back({"a clip's voice takes the clip's and the global volume", Call(a, "k", "start"), false, 250, 250});
    }
    {
        cAssembler a;
        NewSound(a, "k", "kid");
        cases.push_back({"the clip's own frame sound follows its Sound", Call(a, "k", "setVolume", {25}), true, 250, 250});
    }
    {
        cAssembler a;
        NewSound(a, "k", "kid");
        cases.push_back({"stop on the clip's Sound stops the clip's sounds", Call(a, "k", "stop"), true, 0, 0});
    }
    for (const LevelCase& c : cases) {
        cPlayer player;
        cStereoOutput output(player.Mixer());
        player.SetAudioOutput(&output);
        player.Load(ToneMovie(c.script, c.kidPlaysTone), ".");
        player.Advance(0);
        player.Advance(100);
        ASSERT_GT(output.samples.size(), 4001u) << c.what;
        EXPECT_EQ(output.samples[4000], c.left) << c.what;
        EXPECT_EQ(output.samples[4001], c.right) << c.what;
    }
}

TEST(SoundScriptingTest, OnSoundCompleteOnlyWhenTheSoundEndsByItself) {
    for (const bool stopped : {false, true}) {
        cAssembler a;
        NewSound(a, "s");
        a.Get("s").Push({"onSoundComplete"}).Function("", {}, cAssembler().TraceValue("complete")).Op(0x4F);
        Call(a, "s", "attachSound", {"tone"});
        Call(a, "s", "start");
        if (stopped) Call(a, "s", "stop");
        std::vector<std::string> heard;
        cPlayer player;
        player.SetOnTrace([&](const std::string& line) { heard.push_back(line); });
        player.Load(ToneMovie(a), ".");
        player.Advance(0);
        for (int frame = 0; frame < 15; ++frame) player.Advance(100);
        EXPECT_EQ(heard, stopped ? std::vector<std::string>{} : std::vector<std::string>{"complete"}) << stopped;
    }
}

// The same MP3 lies beside the movie, in a folder below it and above it;
// only the first may load.
TEST(SoundScriptingTest, LoadSoundReadsOnlyFilesBesideTheMovie) {
    namespace fs = std::filesystem;
    const fs::path mp3 = fs::path(ZV_AUDIO_TEST_DATA) / "mono44.mp3";
    ASSERT_TRUE(fs::exists(mp3)) << "made by the swf_audio_mp3_fixtures test";
    const fs::path top = fs::temp_directory_path() / "zv-load-sound-test";
    const fs::path folder = top / "movie";
    fs::remove_all(top);
    fs::create_directories(folder / "sub");
    for (const fs::path& to : {top / "tone.mp3", folder / "tone.mp3", folder / "sub" / "tone.mp3"}) {
        fs::copy_file(mp3, to, fs::copy_options::overwrite_existing);
    }
    // onLoad traces its success, then the script whether over 1.4 s loaded.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"tone.mp3", {"true", "true"}},
        {"../tone.mp3", {"false", "undefined"}},
        {"sub/tone.mp3", {"false", "undefined"}},
        {"sub\\tone.mp3", {"false", "undefined"}},
        {(top / "tone.mp3").string(), {"false", "undefined"}},
        {"missing.mp3", {"false", "undefined"}},
    };
    for (const auto& [url, expected] : cases) {
        cAssembler a;
        NewSound(a, "s");
        a.Get("s").Push({"onLoad"}).Function("", {"ok"}, cAssembler().Get("ok").Trace()).Op(0x4F);
        Call(a, "s", "loadSound", {url, false});
        a.Get("s").Push({"duration"}).Op(0x4E).Push({1400}).Op(0x67).Trace();  // GetMember, Greater
        std::vector<std::string> heard;
        cPlayer player;
        player.SetOnTrace([&](const std::string& line) { heard.push_back(line); });
        player.Load(ToneMovie(a), folder.string());
        player.Advance(0);
        EXPECT_EQ(heard, expected) << url;
    }
    fs::remove_all(top);
}

}  // namespace
}  // namespace swf
