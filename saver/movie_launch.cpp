// Programs launched from a movie's trigger key. The saver hides behind the
// close-saver dialog until the user is done, so that it neither ends under
// the launched program nor starts a second time over it.
#include "saver/movie_window.h"

#include <shellapi.h>

#include "saver/desktop_integration.h"
#include "support/error_codes.h"
#include "ui/application.h"
#include "ui/screen.h"

namespace {

constexpr const char* launchSection = "ShellExecute";

}  // namespace

void TForm_ZelvioSaver::LaunchProgram(const char* file, const char* parameters) {
    WriteIniString(launchSection, nullptr, nullptr);
    WriteIniString(launchSection, "Command", file);
    bool playing = false;
    try {
        playing = flash && flash->IsPlaying();
    } catch (...) {
        // A control that cannot answer is not playing.
    }
    if (!playing)
        DestroyFlashControl();

    Screen.SetCursor(crHourGlass);
    auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, nullptr, file, parameters, nullptr, SW_SHOW));
    Screen.SetCursor(crDefault);
    if (result <= 32)
        WriteIniString(launchSection, launchSection, LastErrorText().c_str());
}

int TForm_ZelvioSaver::EnterLaunchedState() {
    BOOL saverRunning = FALSE;
    if (!SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &saverRunning, 0) || !saverRunning)
        return 0;
    DestroyFlashControl();
    // The launched program must be usable normally.
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, nullptr, 0);
    Hide();
    monitorCovers.Hide();
    inputSuspended = 1;
    closeSaverDialog = CreateCloseSaverDialog(Handle(), Application.Title().c_str());
    return 0;
}
