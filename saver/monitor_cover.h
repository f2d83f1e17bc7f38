// TForm_MonitorCover: the black window over one monitor that the movie does
// not play on. It never takes the focus, and every mouse message it gets goes
// to the saver window, which decides whether the input ends the saver: a move
// or a click here counts exactly as one over the movie.
#pragma once

#include <windows.h>

#include "ui/form.h"

class TForm_MonitorCover : public TForm {
public:
    TForm_MonitorCover(HWND saverWindow, const RECT& monitor, TFormStyle style);

    void Cover(const RECT& monitor);
    // Shows the cover without taking the focus from the saver window.
    void ShowBehindFocus();

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND saverWindow;
};
