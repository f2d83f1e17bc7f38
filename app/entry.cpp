#include "app/entry.h"

#include <windows.h>

#include <exception>
#include <string>

#include "app/app_manager.h"
#include "app/command_line.h"
#include "app/run_mode.h"
#include "app/single_instance.h"
#include "saver/desktop_integration.h"
#include "saver/movie_window.h"
#include "settings/settings_dialog.h"
#include "settings/settings_zvo.h"
#include "ui/application.h"
#include "ui/exception.h"

namespace {

const char initializationError[] = "Error initializing screensaver.";

// The window of Run and Preview mode; null in the other modes.
TForm_ZelvioSaver* movieWindow = nullptr;

void SetSaverRunning(BOOL running) {
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running, nullptr, 0);
}

void ReportToUser(const char* text) {
    MessageBoxA(nullptr, text, Application.Title().c_str(), MB_OK | MB_ICONSTOP);
}

// The guarded part of start-up from the forms to the end of the loop.
void RunApplication(const char* arguments) {
    Application.Initialize();
    CreateForms();
    if (movieWindow && IsInteractiveRun(arguments))
        movieWindow->interactive = 1;
    if (gAppMan)
        Application.SetTitle(gAppMan->title);
    else if (movieWindow)
        movieWindow->ReportMovieError(initializationError);
    Application.Run();
    Shutdown();
}

// After a failure that ended the loop: the full-screen window stays on top
// of everything, so it goes before a message box can be seen.
void ShutdownAfterFailure() {
    Shutdown();
    Application.DestroyForms();
    movieWindow = nullptr;
}

}  // namespace

void CreateAppManager(const char* arguments) {
    try {
        gAppMan = new cAppManZVO();
    } catch (...) {
        gAppMan = nullptr;
    }
    ParseCommandLine(arguments);
}

void CreateForms() {
    gSettings = new cSettingsZVO();
    movieWindow = nullptr;
    switch (gRunMode) {
    case RunMode::Run:
        movieWindow = &Application.CreateForm<TForm_ZelvioSaver>();
        movieWindow->Init(gAppMan, gSettings);
        break;
    case RunMode::Preview:
        movieWindow = &Application.CreateForm<TForm_ZelvioSaver>();
        movieWindow->Init(gAppMan, gSettings);
        AttachToPreviewWindow(Application.Handle(), movieWindow->Handle());
        break;
    case RunMode::ChangePassword:
        ChangePassword(gTargetWindow);
        break;
    case RunMode::Settings:
        Application.CreateForm<TForm_ZelvioSettings>().Init(gAppMan, gSettings);
        break;
    }
}

void Shutdown() {
    delete gSettings;
    gSettings = nullptr;
    delete gAppMan;
    gAppMan = nullptr;
    if (gRunMode == RunMode::Run)
        SetSaverRunning(FALSE);
}

int SaverMain(const char* arguments) {
    CreateAppManager(arguments);
    if (!gAppMan && gRunMode != RunMode::Run)
        return 0;

    HANDLE instance = CreateMutexA(nullptr, TRUE, InstanceMutexName(arguments).c_str());
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(instance);
        if (!gAppMan)
            return 0;
        Application.SetTitle("");
        BringFirstCopyForward(gAppMan->title);
        delete gAppMan;
        gAppMan = nullptr;
        return 0;
    }
    // Only the copy that runs may tell the system so: a second copy that
    // ends here would leave the flag set behind the first.
    if (gRunMode == RunMode::Run)
        SetSaverRunning(TRUE);

    try {
        RunApplication(arguments);
    } catch (const Exception& error) {
        ShutdownAfterFailure();
        Application.ShowException(error);
    } catch (const std::exception& error) {
        ShutdownAfterFailure();
        ReportToUser(error.what());
    } catch (...) {
        ShutdownAfterFailure();
        ReportToUser("Error: unknown exception.");
    }

    if (instance)
        CloseHandle(instance);
    delete gAppMan;
    gAppMan = nullptr;
    Application.DestroyForms();
    movieWindow = nullptr;
    return 0;
}
