// The movie window's rules that need no window: variables, FSCommands, the
// control's bounds and the error texts.
#include <gtest/gtest.h>

#include <string>

#include "saver/movie_bounds.h"
#include "saver/movie_fscommands.h"
#include "saver/movie_messages.h"
#include "saver/movie_variables.h"
#include "settings/settings_zvo.h"

namespace {

// Each variable is written as name=text followed by a space. That is why the expected strings
// below end with a space.
std::string Joined(const MovieVariables& variables) {
    std::string text;
    for (const MovieVariable& v : variables)
        text += std::string(v.name) + "=" + v.Text() + " ";
    return text;
}

// With default settings the four user choices come out as 0 0 0 1. The second argument becomes
// SS_RunCount and the last one becomes SS_Interactive.
TEST(MovieVariables, NineInOrderWithDateAndRunCount) {
    cSettingsZVO settings;
    EXPECT_EQ(Joined(SaverVariables({2005, 3, 5}, 0, settings, false)),
              "SS_Year=2005 SS_Month=3 SS_Day=5 SS_RunCount=0 SS_Sound=0 SS_Sound3=0 "
              "SS_Music=0 SS_Detail=1 SS_Interactive=0 ");
    EXPECT_EQ(Joined(SaverVariables({1999, 12, 31}, 2, settings, true)),
              "SS_Year=1999 SS_Month=12 SS_Day=31 SS_RunCount=2 SS_Sound=0 SS_Sound3=0 "
              "SS_Music=0 SS_Detail=1 SS_Interactive=1 ");
}

// The expected field holds the four texts in variable order, separated by single spaces.
struct ChoiceCase {
    int sound, sound3, music, detail;
    const char* expected;  // SS_Sound SS_Sound3 SS_Music SS_Detail
};

TEST(MovieVariables, UserChoicesMapToTheMovieTexts) {
    const ChoiceCase cases[] = {
        {1, 0, 0, 1, "0 0 2 1"},   // sound on, music off, detail on
        {0, 2, 1, 0, "2 2 0 0"},   // sound off, Sound3 Never, detail off
        {5, 1, 7, 9, "0 0 0 1"},   // any non-zero counts as on; Once plays sound
        {0, -1, 0, 0, "2 0 2 0"},  // no Sound3 item chosen: sound
    };
    for (const ChoiceCase& c : cases) {
        cSettingsZVO settings;
        settings.Sound = c.sound;
        settings.Sound3 = c.sound3;
        settings.Music = c.music;
        settings.Detail = c.detail;
        MovieVariables v = SaverVariables({2005, 3, 5}, 0, settings, false);
        // Indexes 4 to 7 are SS_Sound, SS_Sound3, SS_Music and SS_Detail, following the fixed
        // order checked in the test above.
        std::string got = v[4].Text() + " " + v[5].Text() + " " + v[6].Text() + " " + v[7].Text();
        EXPECT_EQ(got, c.expected) << "sound " << c.sound << " sound3 " << c.sound3;
    }
}

// A null scale means the case does not check the scale, as for Quit and Ignore.
struct CommandCase {
    const char* command;
    const char* argument;
    FsCommandAction::Kind kind;
    const char* scale;
};

// Command names match whatever their case, and so does the argument "true". The argument "true "
// with a trailing space gives showall, so it must match exactly apart from case. Unknown or empty
// commands give Ignore.
TEST(FsCommands, QuitAndAllowScaleInAnyCase) {
    const CommandCase cases[] = {
        {"quit", "", FsCommandAction::Quit, nullptr},
        {"QUIT", "whatever", FsCommandAction::Quit, nullptr},
        {"allowscale", "true", FsCommandAction::SetScale, "exactfit"},
        {"AllowScale", "TRUE", FsCommandAction::SetScale, "exactfit"},
        {"allowscale", "false", FsCommandAction::SetScale, "showall"},
        {"allowscale", "", FsCommandAction::SetScale, "showall"},
        {"allowscale", "true ", FsCommandAction::SetScale, "showall"},
        {"quitnow", "", FsCommandAction::Ignore, nullptr},
        {"", "", FsCommandAction::Ignore, nullptr},
    };
    for (const CommandCase& c : cases) {
        FsCommandAction action = InterpretFsCommand(c.command, c.argument);
        EXPECT_EQ(action.kind, c.kind) << c.command << " " << c.argument;
        if (c.scale) {
            EXPECT_STREQ(action.scale, c.scale) << c.command << " " << c.argument;
        }
    }
}

// In windowed mode the offsets are width/8 and height/8 and the size is three quarters of each,
// all in integer division. For 1366×767 that gives 170 (not 171), 95, 1024 (from 1024.5) and 575.
TEST(FlashControlBounds, FullScreenOrCentredThreeQuarters) {
    struct Case {
        int width, height;
        bool fullScreen;
        ControlBounds expected;
    } const cases[] = {
        {1024, 768, true, {0, 0, 1024, 768}},
        {1024, 768, false, {128, 96, 768, 576}},
        {1366, 767, false, {170, 95, 1024, 575}},  // truncated, not rounded
    };
    for (const Case& c : cases) {
        ControlBounds b = FlashControlBounds(c.width, c.height, c.fullScreen);
        EXPECT_EQ(b.left, c.expected.left);
        EXPECT_EQ(b.top, c.expected.top);
        EXPECT_EQ(b.width, c.expected.width);
        EXPECT_EQ(b.height, c.expected.height);
    }
}

// The too-old text appends the detected version and ends in a space. The failure text puts the
// message and ". " before the required-version text.
TEST(MovieMessages, ExactTexts) {
    const std::string required = std::string("This screensaver requires Macromedia(tm) Flash Player version 6 or "
                                             "better. Download the Flash Player from ") +
                                 flashDownloadAddress + ".";
    EXPECT_EQ(FlashRequiredText(6), required);
    EXPECT_EQ(FlashTooOldText(6, 5), required + " Version detected=5. ");
    EXPECT_EQ(FlashFailureText("Class not registered", 6), "Class not registered. " + required);
}

}  // namespace
