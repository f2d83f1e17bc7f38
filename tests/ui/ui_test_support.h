// Small helpers of the framework tests: a dialog form and a message pump.
#pragma once

#include <windows.h>

#include "ui/form.h"

inline FormArgs DialogArgs() {
    FormArgs args;
    args.caption = "Test dialog";
    args.position = TPosition::poScreenCenter;
    args.clientWidth = 300;
    args.clientHeight = 200;
    return args;
}

// Dispatches what waits, for up to `ms` milliseconds.
inline void PumpFor(DWORD ms) {
    DWORD end = GetTickCount() + ms;
    MSG message;
    do {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(5);
    } while (GetTickCount() < end);
}
