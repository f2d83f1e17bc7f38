/*
 * Implements the saver window, which filters window messages so that, in Run mode, input ends the
 * saver unless a derived window takes it through its hooks. The armed state combines the run mode
 * with the closing and inputSuspended flags, and every input case checks it before acting.
 * FormShow records the password setting and the starting cursor place; after that, MouseMove and
 * FormClose measure and decide against them. Closing in Run mode with a password goes through
 * VerifyPassword, and a refusal re-arms the window. The monitor covers are arranged on show, on
 * display changes and when the topmost style changes, and ErrorTimer scrolls the error line.
 */
#include "saver/saver_window.h"

#include <cstdlib>
#include <ctime>
#include <utility>

#include "saver/desktop_integration.h"
#include "saver/error_line.h"
#include "support/log.h"
#include "support/path.h"
#include "ui/application.h"
#include "ui/screen.h"

namespace {

// The 320 by 240 client size is only a start: in Preview and Run modes, FormCanResize replaces it.
FormArgs SaverFormArgs() {
    FormArgs args;
    args.borderStyle = TBorderStyle::bsNone;
    args.color = clBlack;
    args.position = TPosition::poDefault;
    args.clientWidth = 320;
    args.clientHeight = 240;
    args.font = TFont("MS Sans Serif", -11, clWhite);
    return args;
}

PaintBoxArgs MainPaintBoxArgs() {
    PaintBoxArgs args;
    args.align = TAlign::alClient;
    args.color = clBlack;
    args.font = TFont("MS Sans Serif", -11, clWhite);
    args.enabled = false;
    return args;
}

}  // namespace

TForm_Saver::TForm_Saver(MonitorSource monitors)
    : TForm(SaverFormArgs()),
      ErrorTimer({errorLineTick, false, [this] { ErrorTimerTimer(); }}),
      PaintBox_Main(this, MainPaintBoxArgs()),
      mode(gRunMode),
      monitorCovers(Handle(), std::move(monitors)) {
    // Draw at once: the error line and the movie's frame must not wait in a batch.
    GdiSetBatchLimit(1);
    // The movie window draws its movies from the C library's generator.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // A preview window takes no input, and a full run stays above other windows.
    if (mode == RunMode::Preview)
        SetEnabled(false);
    else if (mode == RunMode::Run)
        SetFormStyle(TFormStyle::fsStayOnTop);
}

// Each tick of ErrorTimer then scrolls errorText through ErrorTimerTimer.
void TForm_Saver::ShowError(const char* text) {
    errorShown = 1;
    ErrorTimer.SetEnabled(true);
    PaintBox_Main.SetVisible(true);
    errorText = ComposeErrorText(titleText, text);
}

// Stops the scrolling only: the paint box stays visible and errorText keeps its value.
void TForm_Saver::HideError() {
    errorShown = 0;
    ErrorTimer.SetEnabled(false);
}

// Only a dot after the last separator counts as an extension: C:\a.b\saver gives C:\a.b\saver.ini,
// while C:\x\z.scr gives C:\x\z.ini.
std::string SideFilePath(const std::string& executablePath) {
    size_t nameStart = 0;
    for (size_t i = 0; i < executablePath.size(); ++i) {
        if (IsPathSeparator(executablePath[i]))
            nameStart = i + 1;
    }
    size_t dot = executablePath.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return executablePath + ".ini";
    return executablePath.substr(0, dot) + ".ini";
}

void TForm_Saver::WriteIniString(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, SideFilePath(ExecutablePath()).c_str());
}

// Taking nothing means any armed click, or any move past the threshold, ends the saver.
int TForm_Saver::OnMouseInput(UINT) { return 0; }

// Taking nothing means every armed key ends the saver.
int TForm_Saver::OnKeyInput(UINT, WPARAM) { return 0; }

void TForm_Saver::OnErrorScrolledOff() {}

// Every resize is forced to the preview window's client size, or in Run mode to the full screen,
// with the window maximised first.
void TForm_Saver::FormCanResize(int& newWidth, int& newHeight, bool&) {
    if (mode == RunMode::Preview && gTargetWindow) {
        RECT client = {};
        GetClientRect(gTargetWindow, &client);
        newWidth = client.right;
        newHeight = client.bottom;
    } else if (mode == RunMode::Run) {
        SetWindowState(TWindowState::wsMaximized);
        newWidth = Screen.Width();
        newHeight = Screen.Height();
    }
}

// The password flag and the cursor place are taken here, so later closes and mouse moves are
// judged against this moment.
void TForm_Saver::FormShow() {
    if (mode == RunMode::Preview)
        AttachToPreviewWindow(Application.Handle(), Handle());
    if (mode == RunMode::Run) {
        monitorCovers.Arrange();
        monitorCovers.Show();
    }
    passwordProtected = IsPasswordProtected() ? 1 : 0;
    RememberCursor();
}

void TForm_Saver::FormClose(TCloseAction& action) {
    // A close that arrives while another runs (during the password dialog,
    // say) must not end the saver past that dialog.
    if (closing) {
        action = TCloseAction::caNone;
        return;
    }
    // Set before the password dialog, so that a second close during it is refused above.
    closing = 1;
    // Outside Run mode, or without a password, the close goes ahead at once.
    if (mode != RunMode::Run || !passwordProtected)
        return;
    // While the dialog is up, Armed is false, so mouse, key and cursor messages get default
    // handling and cannot start another close.
    inputSuspended = 1;
    int accepted = VerifyPassword(Handle());
    inputSuspended = 0;
    if (accepted)
        return;
    // Refused: the saver runs on, armed again, measuring from here.
    action = TCloseAction::caNone;
    // Measuring again from the cursor's present place keeps the movement made in the dialog from
    // ending the saver at once.
    RememberCursor();
    Screen.SetCursor(crDefault);
    closing = 0;
}

// ScrollErrorLine reports when the line has passed, so the hook runs once for each pass.
void TForm_Saver::ErrorTimerTimer() {
    if (ScrollErrorLine(PaintBox_Main, errorText))
        OnErrorScrolledOff();
}

// The covers lie above this window, and a window asked to leave the topmost
// band stays in it under Wine while topmost windows lie above it: so the
// covers go first and are made anew in the new style afterwards.
void TForm_Saver::KeepOnTop(bool onTop) {
    TFormStyle style = onTop ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal;
    // When the style already matches, the covers are not rebuilt.
    if (style == FormStyle())
        return;
    monitorCovers.Remove();
    SetFormStyle(style);
    monitorCovers.SetStayOnTop(onTop);
    if (mode == RunMode::Run)
        monitorCovers.Arrange();
}

// After a display change, the window takes the screen's new size and the covers are laid out for
// the new monitors.
void TForm_Saver::CoverMonitors() {
    SetBounds({0, 0, Screen.Width(), Screen.Height()});
    monitorCovers.Arrange();
}

bool TForm_Saver::Armed() const {
    return mode == RunMode::Run && !closing && !inputSuspended;
}

void TForm_Saver::RememberCursor() {
    POINT cursor = {};
    GetCursorPos(&cursor);
    startCursorX = cursor.x;
    startCursorY = cursor.y;
}

// Close runs FormClose, which may show the password dialog before this message gets its default
// handling.
LRESULT TForm_Saver::CloseThenDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    Close();
    return TForm::WndProc(message, wParam, lParam);
}

// Suspend queries are always granted; the suspend itself closes the saver.
LRESULT TForm_Saver::PowerBroadcast(UINT message, WPARAM wParam, LPARAM lParam) {
    if (wParam == PBT_APMQUERYSUSPEND) {
        LogMessage(logTrace1, "TForm_Saver::WndProc - received PBT_APMQUERYSUSPEND, granting request.");
        return TRUE;
    }
    if (wParam == PBT_APMSUSPEND) {
        LogMessage(logTrace1, "TForm_Saver::WndProc - received PBT_APMSUSPEND, exiting screensaver.");
        return CloseThenDefault(message, wParam, lParam);
    }
    return TForm::WndProc(message, wParam, lParam);
}

// With moveThreshold 8 and a start at (100,100), a cursor at (108,95) is still inside, but one at
// (109,100) counts as movement. A move that the hook takes becomes the new place to measure from.
LRESULT TForm_Saver::MouseMove(UINT message, WPARAM wParam, LPARAM lParam) {
    POINT cursor = {};
    GetCursorPos(&cursor);
    if (std::abs(cursor.x - startCursorX) <= moveThreshold &&
        std::abs(cursor.y - startCursorY) <= moveThreshold)
        return TForm::WndProc(message, wParam, lParam);
    if (OnMouseInput(message)) {
        startCursorX = cursor.x;
        startCursorY = cursor.y;
        return 0;
    }
    return CloseThenDefault(message, wParam, lParam);
}

LRESULT TForm_Saver::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // In Run mode the erase is reported as done without drawing anything.
    case WM_ERASEBKGND:
        if (mode == RunMode::Run)
            return 1;
        break;
    case WM_SETCURSOR:
        if (Armed()) {
            SetCursor(nullptr);
            return 0;
        }
        break;
    case WM_NCACTIVATE:
        if (!wParam && mode == RunMode::Run && !inputSuspended)
            return 1;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Keys go to the movie only when MayOfferKeysToMovie allows it, which depends on the
        // Windows family, the password setting and the saver desktop; otherwise any key ends the
        // saver.
        if (Armed()) {
            if (MayOfferKeysToMovie() && OnKeyInput(message, wParam))
                return 0;
            return CloseThenDefault(message, wParam, lParam);
        }
        break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam internally, so they are masked off. Run mode
        // swallows both the request to start the screensaver again and the close command.
        if (mode == RunMode::Run && ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_CLOSE))
            return 0;
        break;
    case WM_MOUSEMOVE:
        if (Armed())
            return MouseMove(message, wParam, lParam);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (Armed()) {
            if (OnMouseInput(message))
                return 0;
            return CloseThenDefault(message, wParam, lParam);
        }
        break;
    case WM_POWERBROADCAST:
        // Handled in every mode, armed or not.
        return PowerBroadcast(message, wParam, lParam);
    case WM_DISPLAYCHANGE:
        if (mode == RunMode::Run)
            CoverMonitors();
        break;
    default:
        break;
    }
    return TForm::WndProc(message, wParam, lParam);
}
