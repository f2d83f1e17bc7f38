// Embedding the saver in the display control panel's preview window.
#include "saver/desktop_integration.h"

#include "app/run_mode.h"

namespace {

void MakeDisabledChild(HWND window, HWND parent) {
    SetParent(window, parent);
    SetWindowLongPtrA(window, GWL_STYLE, WS_CHILD | WS_DISABLED);
}

}  // namespace

void AttachToPreviewWindow(HWND applicationWindow, HWND saverWindow) {
    // Starting the saver took the foreground from the display panel's
    // dialog: give it back to whatever had it.
    if (gStartForeground) SetForegroundWindow(gStartForeground);

    // The preview window may have closed since the command line was read.
    HWND preview = IsWindow(gTargetWindow) ? gTargetWindow : nullptr;
    if (!preview) return;

    ShowWindow(applicationWindow, SW_HIDE);
    MakeDisabledChild(applicationWindow, preview);
    MakeDisabledChild(saverWindow, preview);
    RECT client;
    GetClientRect(preview, &client);
    MoveWindow(saverWindow, 0, 0, client.right, client.bottom, FALSE);
}
