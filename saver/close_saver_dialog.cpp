// The "CloseSaver" dialog: while a program launched from a movie runs, the
// hidden saver stays alive behind it (holding its single-instance guard) until
// the user confirms here that it may close.
#include "saver/desktop_integration.h"

namespace {

constexpr char confirmText[] =
    "Closing this window will close any windows opened by the screensaver. Are you sure you "
    "want to proceed?";

void ConfirmClose(HWND dialog) {
    if (MessageBoxA(dialog, confirmText, "Close Screensaver", MB_ICONINFORMATION | MB_YESNO) != IDYES)
        return;
    HWND saverWindow = reinterpret_cast<HWND>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    PostMessageA(saverWindow, WM_CLOSE, 0, 0);
    DestroyWindow(dialog);
}

INT_PTR CALLBACK CloseSaverDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
        return TRUE;
    case WM_COMMAND:
        // OK, or the cancel command of Escape and the close box.
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
        ConfirmClose(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

HWND CreateCloseSaverDialog(HWND saverWindow, const char* title) {
    auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(saverWindow, GWLP_HINSTANCE));
    HWND dialog = CreateDialogParamA(module, "CloseSaver", nullptr, CloseSaverDialogProc,
                                     reinterpret_cast<LPARAM>(saverWindow));
    if (dialog) SetWindowTextA(dialog, title ? title : "");
    return dialog;
}
