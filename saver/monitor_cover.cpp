/*
 * Builds a borderless black form sized to one monitor and never lets it take activation. The mouse
 * messages it receives are handed on synchronously to the saver window, and that window's answer
 * becomes its own.
 */
#include "saver/monitor_cover.h"

namespace {

// The client size is the rectangle's extent: a monitor at {1920, 0, 3840, 1080} gives left 1920,
// top 0, 1920 by 1080.
FormArgs CoverFormArgs(const RECT& monitor, TFormStyle style) {
    FormArgs args;
    args.borderStyle = TBorderStyle::bsNone;
    args.color = clBlack;
    args.position = TPosition::poDesigned;
    args.left = monitor.left;
    args.top = monitor.top;
    args.clientWidth = monitor.right - monitor.left;
    args.clientHeight = monitor.bottom - monitor.top;
    args.formStyle = style;
    return args;
}

}  // namespace

TForm_MonitorCover::TForm_MonitorCover(HWND saverWindow, const RECT& monitor, TFormStyle style)
    : TForm(CoverFormArgs(monitor, style)), saverWindow(saverWindow) {}

void TForm_MonitorCover::Cover(const RECT& monitor) {
    SetBounds({monitor.left, monitor.top, monitor.right - monitor.left, monitor.bottom - monitor.top});
}

void TForm_MonitorCover::ShowBehindFocus() {
    visible = true;
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

LRESULT TForm_MonitorCover::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The keys stay with the saver window (and its movie), even after a click here.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // SendMessageA waits for the saver window and returns its result, so that window's
        // handling decides the outcome.
        return SendMessageA(saverWindow, message, wParam, lParam);
    default:
        return TForm::WndProc(message, wParam, lParam);
    }
}
