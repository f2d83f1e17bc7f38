// The movie's side of input: the trigger key, interactive mode and the
// FSCommands a movie sends.
#include "saver/flash_text.h"
#include "saver/movie_fscommands.h"
#include "saver/movie_window.h"
#include "support/log.h"

namespace {

constexpr unsigned defaultSaverTimeout = 60;  // seconds, when the system gives none

// Reports the error that waits in postedError.
constexpr UINT postedErrorMessage = WM_APP + 1;

unsigned SaverTimeoutSeconds() {
    UINT seconds = 0;
    if (!SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &seconds, 0) || seconds == 0)
        return defaultSaverTimeout;
    return seconds;
}

}  // namespace

int TForm_ZelvioSaver::OnKeyInput(UINT message, WPARAM keyCode) {
    if (errorShown || message != WM_KEYDOWN)
        return 0;  // system keys never trigger
    if (!currentMovie || keyCode != currentMovie->KeyCode())
        return 0;
    switch (currentMovie->KeyAction()) {
    case keyActionInteractive:
        EnterInteractiveMode(keyCode);
        return 1;
    case keyActionLaunch:
        LaunchProgram(currentMovie->ResolvedTarget(), "");
        return EnterLaunchedState();
    default:
        return 0;
    }
}

void TForm_ZelvioSaver::EnterInteractiveMode(WPARAM keyCode) {
    interactive = 1;
    KeepOnTop(false);
    Guarded([this, keyCode] {
        if (!flash)
            return;
        flash->SetVariable(L"SS_Interactive", L"1");
        flash->SetEnabled(true);
        flash->Focus();
        flash->SendWindowMessage(WM_KEYDOWN, keyCode, 0);  // the movie sees the key that woke it
    });
    // Each press of the trigger key starts the time-out anew.
    Timer_Restart.SetInterval(SaverTimeoutSeconds() * 1000);
    Timer_Restart.SetEnabled(true);
}

void TForm_ZelvioSaver::Timer_RestartTimer() {
    Timer_Restart.SetEnabled(false);
    interactive = 0;
    KeepOnTop(true);
    Guarded([this] {
        if (!flash)
            return;
        flash->SetVariable(L"SS_Interactive", L"0");
        flash->SetEnabled(false);
        flash->Stop();
        flash->Rewind();
        flash->Play();
    });
}

LRESULT TForm_ZelvioSaver::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DISPLAYCHANGE) {
        LRESULT result = TForm_Saver::WndProc(message, wParam, lParam);
        if (flash)
            Guarded([this] { PlaceFlashControl(); });
        return result;
    }
    if (message == postedErrorMessage) {
        ReportMovieError(postedError);
        return 0;
    }
    if (!interactive)
        return TForm_Saver::WndProc(message, wParam, lParam);
    switch (message) {
    // The cursor shows and the mouse no longer ends the saver.
    case WM_SETCURSOR:
    case WM_NCACTIVATE:
    case WM_SYSKEYDOWN:
    case WM_SYSCOMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return TForm::WndProc(message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            return TForm_Saver::WndProc(message, wParam, lParam);
        OnKeyInput(message, wParam);
        return TForm::WndProc(message, wParam, lParam);
    default:
        return TForm_Saver::WndProc(message, wParam, lParam);
    }
}

void TForm_ZelvioSaver::FlashMovieFSCommand(const std::wstring& wideCommand, const std::wstring& wideArgs) {
    std::string command = AnsiFromWide(wideCommand);
    std::string args = AnsiFromWide(wideArgs);
    LogMessage(logTrace1, "TForm_ZelvioSaver::FlashMovieFSCommand, command=%s, args=%s", command.c_str(),
               args.c_str());
    if (closing)
        return;
    FsCommandAction action = InterpretFsCommand(command, args);
    switch (action.kind) {
    case FsCommandAction::Quit:
        // The close runs after this handler has returned, through FormClose
        // and its password check.
        PostMessage(Handle(), WM_CLOSE, 0, 0);
        break;
    case FsCommandAction::SetScale:
        scaleOverride = action.scale;
        SetScaleDuringEvent();
        break;
    case FsCommandAction::Ignore:
        break;
    }
}

// Reporting an error destroys the control, which is still inside its event
// here: a failure is posted, and reported once the event has returned.
void TForm_ZelvioSaver::SetScaleDuringEvent() {
    try {
        if (flash)
            flash->SetScale(scaleOverride);
    } catch (...) {
        postedError = CurrentFailureText();
        PostMessage(Handle(), postedErrorMessage, 0, 0);
    }
}
