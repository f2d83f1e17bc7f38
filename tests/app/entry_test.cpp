// The whole entry in process: the screen-saver-running flag around a
// full-screen run, also when an exception ends the message loop (whose box
// must not sit behind the saver) and when a second copy gives way.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/entry.h"
#include "app/run_mode.h"
#include "app/single_instance.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace {

bool SaverRunningFlag() {
    BOOL running = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
    return running != FALSE;
}

// Answers the first message box of this process with OK and keeps its text.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer()
        : worker([this] {
              for (int tries = 0; tries < 500 && !stop; ++tries) {
                  HWND box = FindOwnMessageBox();
                  if (box && !(text = LongestStaticText(box)).empty()) {
                      flagWhileShown = SaverRunningFlag();
                      HWND saver = watched;
                      saverShownWithBox = saver && IsWindow(saver) && IsWindowVisible(saver);
                      PostMessageA(box, WM_COMMAND, IDOK, 0);
                      return;
                  }
                  Sleep(20);
              }
          }) {}
    ~MessageBoxAnswerer() { Finish(); }
    std::string Text() {
        Finish();
        return text;
    }
    bool FlagWhileShown() {
        Finish();
        return flagWhileShown;
    }
    // The full-screen window to look for while the box shows.
    void Watch(HWND saver) { watched = saver; }
    bool SaverShownWithBox() {
        Finish();
        return saverShownWithBox;
    }

private:
    void Finish() {
        stop = true;
        if (worker.joinable())
            worker.join();
    }

    // The message text: the longest static control of the box.
    static std::string LongestStaticText(HWND box) {
        std::string longest;
        EnumChildWindows(
            box,
            [](HWND child, LPARAM found) -> BOOL {
                char className[16] = {};
                char buffer[256] = {};
                GetClassNameA(child, className, sizeof className);
                GetWindowTextA(child, buffer, sizeof buffer);
                auto* longestText = reinterpret_cast<std::string*>(found);
                if (lstrcmpiA(className, "Static") == 0 && std::strlen(buffer) > longestText->size())
                    *longestText = buffer;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&longest));
        return longest;
    }

    static HWND FindOwnMessageBox() {
        HWND box = nullptr;
        while ((box = FindWindowExA(nullptr, box, "#32770", nullptr))) {
            DWORD process = 0;
            GetWindowThreadProcessId(box, &process);
            if (process == GetCurrentProcessId())
                return box;
        }
        return nullptr;
    }

    std::atomic<bool> stop{false};
    std::string text;
    bool flagWhileShown = true;
    std::atomic<HWND> watched{nullptr};
    bool saverShownWithBox = true;
    std::thread worker;
};

}  // namespace

TEST(SaverMain, AFullScreenRunHoldsTheSaverRunningFlagUntilItEnds) {
    bool runningDuringLoop = false;
    TTimer endRun({150, true, [&] {
        runningDuringLoop = SaverRunningFlag();
        PostMessageA(Application.MainForm()->Handle(), WM_KEYDOWN, 'A', 0);
    }});
    EXPECT_EQ(SaverMain("/s"), 0);
    EXPECT_TRUE(runningDuringLoop);
    EXPECT_FALSE(SaverRunningFlag());
    EXPECT_EQ(gAppMan, nullptr);
    EXPECT_EQ(gSettings, nullptr);
}

TEST(SaverMain, AnExceptionThatEndsTheLoopIsReportedAfterTheFlagIsCleared) {
    bool runningDuringLoop = false;
    MessageBoxAnswerer answerer;
    bool thrown = false;
    TTimer failing({150, true, [&] {
        if (thrown)
            return;
        thrown = true;
        runningDuringLoop = SaverRunningFlag();
        answerer.Watch(Application.MainForm()->Handle());
        throw std::runtime_error("The disk went away.");
    }});
    EXPECT_EQ(SaverMain("/s"), 0);
    EXPECT_TRUE(runningDuringLoop);
    EXPECT_EQ(answerer.Text(), "The disk went away.");
    EXPECT_FALSE(answerer.FlagWhileShown());
    EXPECT_FALSE(answerer.SaverShownWithBox()) << "the box sat behind the topmost full-screen window";
    EXPECT_FALSE(SaverRunningFlag());
}

TEST(SaverMain, ASecondFullScreenCopyLeavesTheSaverRunningFlagAlone) {
    // The first copy holds the guard with the flag cleared, as it does while
    // a program launched from a movie runs.
    HANDLE firstCopy = CreateMutexA(nullptr, TRUE, InstanceMutexName("/s").c_str());
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, nullptr, 0);
    EXPECT_EQ(SaverMain("/s"), 0);
    EXPECT_FALSE(SaverRunningFlag());
    CloseHandle(firstCopy);
}

TEST(SaverMain, WithoutAnArchiveTheOtherModesEndAtOnceWithoutAWindow) {
    for (const char* arguments : {"/c", "/p 1234", ""}) {
        EXPECT_EQ(SaverMain(arguments), 0) << arguments;
        EXPECT_EQ(Application.MainForm(), nullptr) << arguments;
        EXPECT_EQ(Application.Handle(), nullptr) << arguments;
    }
}
