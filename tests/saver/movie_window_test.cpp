// The movie window in Run mode against the recording Flash double: which
// movie plays, its files, the end-check timer, the variables, the control's
// place and the error line.
#include <windows.h>

#include "movie_window_fixture.h"
#include "saver/movie_messages.h"
#include "ui/screen.h"

namespace {

// Movies with default plans: key action 0, no launch target, end-check interval 0.
ArchivePlan Movies(int count, int companions = 0) {
    ArchivePlan plan;
    plan.movies.resize(count);
    plan.companions = companions;
    return plan;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(MovieWindowTest, MovieAndCompanionsAreWrittenIntoTheProgramDirAndRemoved) {
    ArchivePlan plan = Movies(3, 2);
    // The companions are 101 and 102, then 104. Only the first two are expected in the work
    // folder.
    plan.companionAfterGap = true;  // 101, 102, then 104: the list stops at 103
    MakeArchive(plan);
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return CountCalls("LoadMovie") == 1; }));

    std::vector<std::string> load = Calls("LoadMovie");
    // The first movie loaded is movie2. The file already exists in the folder when LoadMovie is
    // called.
    EXPECT_EQ(load[0], "0\t" + workFolder + "\\movie2.swf");  // written before loading: no "missing"
    EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"companion101.txt", "companion102.txt", "movie2.swf"}));

    // The finished movie's file is removed and the next one (movie3) is written, while both
    // companions stay. That leaves three files.
    FinishMovie();  // the first movie stops: its file goes, the next one's is written
    std::vector<std::string> files = WorkFiles();
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(std::count(files.begin(), files.end(), "movie2.swf"), 0);
    EXPECT_EQ(std::count(files.begin(), files.end(), "movie3.swf"), 1);

    window->Close();
    Pump(50);
    // Closing removes every written file and destroys the control exactly once.
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_EQ(CountCalls("Destroy"), 1u);
}

TEST_F(MovieWindowTest, FlashTimerUsesTheRecordsEndCheckInterval) {
    struct Case {
        int movies;
        uint32_t endCheck;
        bool enabled;
        unsigned interval;
    } const cases[] = {{3, 250, true, 250}, {3, 0, true, 500}, {1, 250, false, 0}};
    for (const Case& c : cases) {
        ArchivePlan plan = Movies(c.movies);
        for (MoviePlan& movie : plan.movies)
            movie.endCheckInterval = c.endCheck;
        MakeArchive(plan);
        OpenWindow();
        ASSERT_TRUE(PumpUntil([&] { return CountCalls("Play") >= 1; }));
        EXPECT_EQ(window->Timer_Flash.Enabled(), c.enabled) << c.movies << " movies, " << c.endCheck;
        if (c.enabled) {
            EXPECT_EQ(window->Timer_Flash.Interval(), c.interval);
        } else {
            // A single movie stays on its last frame; nothing follows it.
            record->playing = false;
            Pump(700);
            EXPECT_EQ(CountCalls("LoadMovie"), 1u);
        }
        // The record is shared across cases, so its calls are cleared. The manager is released so
        // the next MakeArchive builds a new one.
        CloseWindow();
        manager.reset();
        record->calls.clear();
    }
}

TEST_F(MovieWindowTest, FirstMovieShowsAllThenExactFitAndNoRepeatInARow) {
    MakeArchive(Movies(4));
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return CountCalls("LoadMovie") == 1; }));
    for (int i = 0; i < 6; ++i)
        FinishMovie();
    std::vector<std::string> scales = Calls("Scale");
    std::vector<std::string> loads = Calls("LoadMovie");
    ASSERT_EQ(loads.size(), 7u);
    EXPECT_EQ(scales[0], "showall");
    EXPECT_TRUE(EndsWith(loads[0], "\\movie2.swf"));
    for (size_t i = 1; i < loads.size(); ++i) {
        EXPECT_EQ(scales[i], "exactfit");
        // Across every load, the same file never plays twice in a row and movie1 is never loaded.
        EXPECT_NE(loads[i], loads[i - 1]);
        EXPECT_FALSE(EndsWith(loads[i], "\\movie1.swf"));
    }
}

TEST_F(MovieWindowTest, NineVariablesInOrderAfterLoading) {
    MakeArchive(Movies(3));
    settings.Sound3 = 1;  // Once: sound for the first movie only
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return CountCalls("LoadMovie") == 1; }));
    FinishMovie();
    FinishMovie();

    // The first movie's calls from LoadMovie to Play.
    std::vector<std::string> sequence;
    bool inFirst = false;
    for (const std::string& call : record->calls) {
        // Compares at position 0, so this is a prefix test that matches "LoadMovie" with its
        // details.
        if (call.rfind("LoadMovie", 0) == 0)
            inFirst = true;
        else if (inFirst && call == "Play")
            break;
        else if (inFirst)
            sequence.push_back(call);
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{
                            "WM_LBUTTONDOWN\t1\t0\t0", "Enable\t0", "SetVariable\tSS_Year\t2005",
                            "SetVariable\tSS_Month\t3", "SetVariable\tSS_Day\t5", "SetVariable\tSS_RunCount\t0",
                            "SetVariable\tSS_Sound\t0", "SetVariable\tSS_Sound3\t0", "SetVariable\tSS_Music\t0",
                            "SetVariable\tSS_Detail\t1", "SetVariable\tSS_Interactive\t0", "Loop\t0"}));

    std::vector<std::string> variables = Calls("SetVariable");
    // Three movies set nine variables each. Index 18+3 is the third movie's SS_RunCount, and 9+5
    // is the second movie's SS_Sound3.
    ASSERT_EQ(variables.size(), 27u);
    EXPECT_EQ(variables[18 + 3], "SS_RunCount\t2");  // the third movie
    EXPECT_EQ(variables[9 + 5], "SS_Sound3\t2");     // Once became Never after the first movie
    EXPECT_EQ(settings.Sound3, 2);
    // ...in memory only: nothing was written under the saver's key.
    HKEY key;
    // The change of Sound3 from Once to Never stays in settings only. Opening the saver's key
    // under the current user fails because nothing created it.
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, manager->keyPath, 0, KEY_READ, &key), ERROR_SUCCESS);
}

TEST_F(MovieWindowTest, ControlCoversTheScreenOrItsCentredThreeQuarters) {
    int width = Screen.Width(), height = Screen.Height();
    for (int fullScreen : {1, 0}) {
        MakeArchive(Movies(1));
        settings.FullScreen = fullScreen;
        OpenWindow();
        ASSERT_TRUE(PumpUntil([&] { return CountCalls("SetObjectRects") == 1; }));
        // The logged rectangle is left, top, right, bottom, so right is width/8 plus three
        // quarters of the width. For 1024×768 that gives 128, 96, 128+768 and 96+576.
        std::string expected = fullScreen ? "0\t0\t" + std::to_string(width) + "\t" + std::to_string(height)
                                          : std::to_string(width / 8) + "\t" + std::to_string(height / 8) + "\t" +
                                                std::to_string(width / 8 + width * 3 / 4) + "\t" +
                                                std::to_string(height / 8 + height * 3 / 4);
        EXPECT_EQ(Calls("SetObjectRects")[0], expected);
        if (width == 1024 && height == 768 && !fullScreen) {
            EXPECT_EQ(expected, "128\t96\t896\t672");
        }
        CloseWindow();
        // Each pass needs a new archive and manager and an empty record before the next
        // OpenWindow.
        manager.reset();
        record->calls.clear();
    }
}

TEST_F(MovieWindowTest, TooOldPlayerShowsTheVersionLineAfterEveryPass) {
    MakeArchive(Movies(2));
    // The double reports a player older than the archive's minimum of 6. The window shows the
    // version line, never loads a movie and destroys the control it created.
    record->version = 0x00050000;
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return window->errorShown != 0; }));
    EXPECT_EQ(window->errorText, windowTitle + ": " + FlashTooOldText(6, 5));
    EXPECT_EQ(CountCalls("LoadMovie"), 0u);
    EXPECT_EQ(CountCalls("Destroy"), 1u);

    // Once the line has scrolled off, the window clears the error and builds the control again.
    // The second Create meets the same old version and shows the same line.
    window->OnErrorScrolledOff();  // the line has left the screen: try again
    EXPECT_FALSE(window->errorShown);
    ASSERT_TRUE(PumpUntil([&] { return window->errorShown != 0; }));
    EXPECT_EQ(CountCalls("Create"), 2u);
    EXPECT_EQ(window->errorText, windowTitle + ": " + FlashTooOldText(6, 5));
}

TEST_F(MovieWindowTest, TheErrorLineIsWrittenInTheTooltipBackgroundColour) {
    // Wine's tooltip colour is the base window's white: make it one of its own.
    const int element = COLOR_INFOBK;
    const COLORREF wineTooltip = GetSysColor(element);
    const COLORREF tooltip = RGB(255, 255, 0);
    SetSysColors(1, &element, &tooltip);
    MakeArchive(Movies(2));
    record->version = 0x00050000;
    OpenWindow();
    bool shown = PumpUntil([&] { return window->errorShown != 0; });
    // The pixels are sampled in the right-most 100 columns of the top 14 rows, where the line's
    // start lies after this much scrolling.
    Pump(1200);  // twenty steps of the line: its start is well inside the window

    RECT client;
    GetClientRect(window->Handle(), &client);
    HDC dc = GetDC(window->Handle());
    int tooltipPixels = 0, whitePixels = 0;
    for (int x = client.right - 100; x < client.right; ++x) {
        for (int y = 0; y < 14; ++y) {
            COLORREF pixel = GetPixel(dc, x, y);
            tooltipPixels += pixel == tooltip;
            whitePixels += pixel == RGB(255, 255, 255);
        }
    }
    ReleaseDC(window->Handle(), dc);
    // The system colour is restored before the first assertion, so a failed assertion does not
    // leave the colour changed.
    SetSysColors(1, &element, &wineTooltip);
    ASSERT_TRUE(shown);
    EXPECT_GT(tooltipPixels, 20);
    EXPECT_EQ(whitePixels, 0);
}

TEST_F(MovieWindowTest, FailuresBecomeTheRequiredVersionLine) {
    struct Case {
        bool failCreate;
        const char* failMember;
        std::string message;
    } const cases[] = {
        {true, "", "Flash control could not be created: Class not registered (0x80040154)"},
        {false, "LoadMovie", "Flash control failed LoadMovie: fake failure of LoadMovie"},
    };
    for (const Case& c : cases) {
        MakeArchive(Movies(2));
        record->failCreate = c.failCreate;
        record->failMember = c.failMember;
        OpenWindow();
        ASSERT_TRUE(PumpUntil([&] { return window->errorShown != 0; }));
        EXPECT_EQ(window->errorText, windowTitle + ": " + FlashFailureText(c.message, 6));
        EXPECT_FALSE(window->flash);
        CloseWindow();
        manager.reset();
        *record = cFlashRecord();
    }
}

TEST_F(MovieWindowTest, ArchiveWithoutMoviesSaysSoAndKeepsSayingIt) {
    MakeArchive(Movies(0));
    OpenWindow();
    // The error is already set right after OpenWindow, without any pumping.
    EXPECT_EQ(window->errorText, windowTitle + ": " + corruptArchiveText);
    // Unlike a Flash failure, a scroll-off does not lead to a new attempt. The same text stays and
    // no control is created.
    window->OnErrorScrolledOff();
    Pump(150);
    EXPECT_EQ(window->errorText, windowTitle + ": " + corruptArchiveText);
    EXPECT_EQ(CountCalls("Create"), 0u);
}

TEST_F(MovieWindowTest, AnErrorInInteractiveModeClosesTheSaver) {
    MakeArchive(Movies(2));
    record->failMember = "Play";
    gRunMode = RunMode::Run;
    OpenWindow();
    // Set after OpenWindow, so the failing Play call happens while the window is in interactive
    // mode. The saver then closes, and the work files are removed.
    window->interactive = 1;
    ASSERT_TRUE(PumpUntil([&] { return window->closing != 0; }));
    EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(MovieWindowTest, ACloseWhileAnotherRunsIsRefused) {
    MakeArchive(Movies(2));
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return CountCalls("Play") == 1; }));
    // The window already counts as closing, so the WM_CLOSE sent now leaves it visible and its
    // control undestroyed.
    window->closing = 1;  // as during the password dialog of the first close
    SendMessageA(window->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindowVisible(window->Handle()));
    EXPECT_EQ(CountCalls("Destroy"), 0u);
    // The flag is cleared again before teardown closes the window.
    window->closing = 0;
}

}  // namespace
