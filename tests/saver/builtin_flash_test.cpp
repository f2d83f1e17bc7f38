// The built-in player behind the Flash control's face: it shows the frames
// it draws, stops at the last frame when told not to loop, and refuses what
// it cannot play with its own words; ActionScript 3 movies go to an
// installed control when there is one.
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builtin_flash_fixture.h"
#include "fakes/recording_flash_control.h"
#include "saver/builtin_flash.h"
#include "saver/flash_fallback.h"

using testing::ElementsAre;

namespace {

// Both refusal tests compare the exception text to this exactly, so the player must word its
// refusal the same way.
const char* as3Message = "This movie needs ActionScript 3, which this player does not play.";

// Bounds equal to the stage put pixel (100, 50) at the centre of the movie.
std::unique_ptr<cFlashControl> ShownPlayer(HWND parent) {
    auto flash = CreateBuiltinFlash(parent);
    flash->SetParentWindow(parent);
    flash->SetBounds(0, 0, BuiltinFlashTest::width, BuiltinFlashTest::height);
    return flash;
}

}  // namespace

TEST_F(BuiltinFlashTest, ShowsTheMovieInItsWindow) {
    auto flash = ShownPlayer(parent);
    flash->LoadMovie(0, WriteMovie("red.swf", PlainMovie(0xC0, 0x20, 0x10, 2)));
    flash->Play();

    // Polls until the centre pixel shows the background colour; on failure it prints the last
    // colour seen in hex.
    EXPECT_TRUE(PumpUntil([&] { return PixelOfPlayer(100, 50) == RGB(0xC0, 0x20, 0x10); }))
        << std::hex << PixelOfPlayer(100, 50);
    // Only the major version in the upper 16 bits is checked.
    EXPECT_EQ(flash->FlashVersion() >> 16, 32u);
}

TEST_F(BuiltinFlashTest, StopsAtTheLastFrameOnlyWhenNotLooping) {
    std::string movie = WriteMovie("three.swf", PlainMovie(0, 0, 0, 3));
    // Each setting gets a fresh player that loads the same file; looping never stops, so PumpUntil
    // runs out its 1000 ms and returns false.
    for (bool loop : {false, true}) {
        auto flash = ShownPlayer(parent);
        flash->LoadMovie(0, movie);
        flash->SetLoop(loop);
        flash->Play();
        // Three frames at 60 a second are over in 50 ms.
        bool stopped = PumpUntil([&] { return !flash->Playing(); }, 1000);
        EXPECT_EQ(stopped, !loop) << "loop " << loop;
        EXPECT_EQ(flash->IsPlaying(), loop);
    }
}

TEST_F(BuiltinFlashTest, RefusesWhatItCannotPlayInItsOwnWords) {
    auto flash = ShownPlayer(parent);
    try {
        // Attribute 0x08 marks ActionScript 3, and the player must refuse it with its own
        // exception type instead of loading it.
        flash->LoadMovie(0, WriteMovie("as3.swf", PlainMovie(0, 0, 0, 1, 0x08)));
        FAIL() << "an ActionScript 3 movie was taken";
    } catch (const cMovieNeedsActionScript3& error) {
        EXPECT_STREQ(error.what(), as3Message);
    }
    try {
        // Five bytes of text are not a movie; for this refusal only a non-empty message is
        // required.
        flash->LoadMovie(0, WriteMovie("text.swf", {'p', 'l', 'a', 'y', '\n'}));
        FAIL() << "a text file was taken for a movie";
    } catch (const cMovieRefused& error) {
        EXPECT_STRNE(error.what(), "");
    }
    // Neither refused load may leave the player playing.
    EXPECT_FALSE(flash->Playing());
}

TEST_F(BuiltinFlashTest, AnActionScript3MoviePlaysInTheInstalledControlWithTheSameSettings) {
    auto record = std::make_shared<cFlashRecord>();
    // The fallback wraps the built-in player; settings made before the movie must be replayed, in
    // order, onto the installed control once it is created for the ActionScript 3 movie.
    auto flash = CreateFlashWithFallback(parent, CreateBuiltinFlash(parent), RecordingFlashFactory(record));
    flash->SetParentWindow(parent);
    flash->SetBounds(0, 0, width, height);
    flash->SetMenu(false);
    flash->SetScale("exactfit");

    std::string as3 = WriteMovie("as3.swf", PlainMovie(0, 0, 0, 1, 0x08));
    flash->LoadMovie(0, as3);
    flash->Play();
    // SetObjectRects carries the bounds as 0 0 200 100, set before the control existed.
    EXPECT_THAT(record->calls, ElementsAre("Create", "SetParentWindow", "SetObjectRects\t0\t0\t200\t100",
                                           "Menu\t0", "Scale\texactfit", "LoadMovie\t0\t" + as3, "Play"));

    // The next movie is the built-in player's again.
    flash->LoadMovie(0, WriteMovie("green.swf", PlainMovie(0x10, 0xC0, 0x20, 2)));
    // Loading a movie that the built-in player can play destroys the installed control.
    EXPECT_EQ(record->calls.back(), "Destroy");
    flash->Play();
    EXPECT_TRUE(PumpUntil([&] { return PixelOfPlayer(100, 50) == RGB(0x10, 0xC0, 0x20); }));
}

TEST_F(BuiltinFlashTest, WithoutAnInstalledControlTheRefusalStands) {
    auto record = std::make_shared<cFlashRecord>();
    // Creation of the installed control fails, so the built-in player's refusal has to reach the
    // caller unchanged.
    record->failCreate = true;
    auto flash = CreateFlashWithFallback(parent, CreateBuiltinFlash(parent), RecordingFlashFactory(record));
    try {
        flash->LoadMovie(0, WriteMovie("as3.swf", PlainMovie(0, 0, 0, 1, 0x08)));
        FAIL() << "no refusal";
    } catch (const cMovieNeedsActionScript3& error) {
        EXPECT_STREQ(error.what(), as3Message);
    }
}
