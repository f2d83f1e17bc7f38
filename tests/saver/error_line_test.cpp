// The scrolling error line: its text, its pace, and when it counts as gone.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/run_mode.h"
#include "saver/error_line.h"
#include "saver/saver_window.h"

namespace {

// Opens the protected members the tests read or call, and counts each time the base class reports
// through OnErrorScrolledOff that the line has left the window.
class ScrollCountingWindow : public TForm_Saver {
public:
    using TForm_Saver::errorShown;
    using TForm_Saver::errorText;
    using TForm_Saver::ErrorTimerTimer;
    using TForm_Saver::titleText;
    int scrolledOff = 0;

protected:
    void OnErrorScrolledOff() override { ++scrolledOff; }
};

class ErrorLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A window smaller than the screen: the line does not depend on the mode.
        gRunMode = RunMode::Settings;
        // The position is a global, so without this reset a pass left by an earlier test would
        // decide where the first tick of this one draws.
        gErrorLinePosition = errorLineNotStarted;
        window = std::make_unique<ScrollCountingWindow>();
        // Showing the window gives it a handle and a paint box with a real width, and both the
        // ticks and TextWidth need them.
        window->Show();
    }

    // Measures text in pixels with the paint box's font. The font must be selected into the device
    // context first, or the default font would be measured. The context is released before
    // returning.
    int TextWidth(const std::string& text) const {
        HDC dc = GetDC(window->Handle());
        SelectObject(dc, window->PaintBox_Main.Font().Handle());
        SIZE extent = {};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        ReleaseDC(window->Handle(), dc);
        return extent.cx;
    }

    std::unique_ptr<ScrollCountingWindow> window;
};

}  // namespace

TEST(ComposeErrorText, PrefixesTheTitleOnlyWhenThereIsOne) {
    struct Case {
        const char* title;
        const char* text;
        const char* expected;
    };
    // A null text drops the colon as well, an empty text keeps "Demo: ", and an empty title leaves
    // the text alone.
    const Case cases[] = {
        {"Demo", "Disk full", "Demo: Disk full"},
        {"Demo", "", "Demo: "},
        {"Demo", nullptr, "Demo"},
        {"", "Disk full", "Disk full"},
        {"", nullptr, ""},
    };
    // The trace prints "null" in place of a null text, because a null char pointer cannot be
    // streamed.
    for (const Case& c : cases)
        EXPECT_EQ(ComposeErrorText(c.title, c.text), c.expected) << c.title << " / " << (c.text ? c.text : "null");
}

TEST_F(ErrorLineTest, ShowErrorStartsTheSixtyMillisecondTimerAndHideErrorStopsIt) {
    window->titleText = "Demo";
    window->ShowError("Error initializing screensaver.");
    EXPECT_EQ(window->errorText, "Demo: Error initializing screensaver.");
    EXPECT_TRUE(window->errorShown);
    EXPECT_TRUE(window->ErrorTimer.Enabled());
    EXPECT_EQ(window->ErrorTimer.Interval(), 60u);

    window->HideError();
    EXPECT_FALSE(window->errorShown);
    EXPECT_FALSE(window->ErrorTimer.Enabled());
}

TEST_F(ErrorLineTest, TheLineStartsAtTheRightEdgeAndMovesTwoPixelsPerTick) {
    window->ShowError("short");
    const int width = window->PaintBox_Main.Width();
    ASSERT_GT(width, 0);
    window->ErrorTimerTimer();
    // From the not-started state, the first tick must already be two pixels in from the right
    // edge.
    EXPECT_EQ(gErrorLinePosition, width - 2);
    window->ErrorTimerTimer();
    EXPECT_EQ(gErrorLinePosition, width - 4);
}

TEST_F(ErrorLineTest, ALineLongerThanTheWindowPassesCompletelyBeforeItCountsAsGone) {
    const std::string text(400, 'W');
    window->ShowError(text.c_str());
    const int width = window->PaintBox_Main.Width();
    const int textWidth = TextWidth(text);
    ASSERT_GT(textWidth, width);

    // Tick k draws at width - 2(k-1); the line is gone once its right end is
    // left of the window.
    const int lastTick = (width + textWidth) / 2 + 1;
    // With a width of 300 and a text 1200 pixels wide, lastTick is 751. Ticks 1 to 750 run here,
    // and only the 751st may report the line gone.
    for (int tick = 1; tick < lastTick; ++tick)
        window->ErrorTimerTimer();
    EXPECT_EQ(window->scrolledOff, 0) << "the right end is still inside";
    window->ErrorTimerTimer();
    EXPECT_EQ(window->scrolledOff, 1);
    // After a pass ends, the position is back at the width, not at the not-started marker.
    EXPECT_EQ(gErrorLinePosition, width) << "the next pass starts at the right edge";
}
