#include "app/entry.h"

#include <windows.h>

#include <exception>
#include <string>

#include "app/app_manager.h"
#include "app/command_line.h"
#include "app/run_mode.h"
#include "app/single_instance.h"
#include "saver/desktop_integration.h"
#include "saver/saver_window.h"
#include "settings/settings_zvo.h"
#include "ui/application.h"
#include "ui/exception.h"

namespace {

const char initializationError[] = "Error initializing screensaver.";
const char corruptSaverError[] = "Error loading screensaver: file is corrupt. Please reinstall.";

// The window of Run and Preview mode. Until the movie window takes this
// place, the base window stands in for it and shows why no movie plays.
TForm_Saver* saverWindow = nullptr;

void SetSaverRunning(BOOL running) {
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running, nullptr, 0);
}

void ReportToUser(const char* text) {
    MessageBoxA(nullptr, text, Application.Title().c_str(), MB_OK | MB_ICONSTOP);
}

// The guarded part of start-up from the forms to the end of the loop.
void RunApplication() {
    Application.Initialize();
    CreateForms();
    // The movie window is switched into interactive mode here, before it is
    // shown, when IsInteractiveRun(arguments).
    if (gAppMan) {
        Application.SetTitle(gAppMan->title);
        if (saverWindow)
            saverWindow->ShowError(corruptSaverError);
    } else if (saverWindow) {
        saverWindow->ShowError(initializationError);
    }
    Application.Run();
    Shutdown();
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
    saverWindow = nullptr;
    switch (gRunMode) {
    case RunMode::Run:
        saverWindow = &Application.CreateForm<TForm_Saver>();
        break;
    case RunMode::Preview:
        saverWindow = &Application.CreateForm<TForm_Saver>();
        AttachToPreviewWindow(Application.Handle(), saverWindow->Handle());
        break;
    case RunMode::ChangePassword:
        ChangePassword(gTargetWindow);
        break;
    case RunMode::Settings:
        // The settings dialog is created here as the main form.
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
    if (gRunMode == RunMode::Run)
        SetSaverRunning(TRUE);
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

    try {
        RunApplication();
    } catch (const Exception& error) {
        Shutdown();
        Application.ShowException(error);
    } catch (const std::exception& error) {
        Shutdown();
        ReportToUser(error.what());
    } catch (...) {
        Shutdown();
        ReportToUser("Error: unknown exception.");
    }

    if (instance)
        CloseHandle(instance);
    delete gAppMan;
    gAppMan = nullptr;
    Application.DestroyForms();
    saverWindow = nullptr;
    return 0;
}
