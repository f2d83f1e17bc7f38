// Stand-in for PASSWORD.CPL of the older Windows family. The test sets the
// answer in ZV_FAKE_PASSWORD_ANSWER ("1" accepts, anything else refuses); the
// call is recorded in ZV_FAKE_PASSWORD_CALL as "<window> <cursor count>", the
// cursor's display count as it stood during the call. With
// ZV_FAKE_PASSWORD_CLOSE_AGAIN set to "1" the window is asked to close once
// more while the dialog runs, as a posted close would be by the dialog's loop.
#include <windows.h>

#include <cstdio>
#include <cstring>

extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND window) {
    int cursorCount = ShowCursor(FALSE) + 1;
    ShowCursor(TRUE);
    char call[64];
    std::snprintf(call, sizeof call, "%lld %d", static_cast<long long>(reinterpret_cast<INT_PTR>(window)),
                  cursorCount);
    SetEnvironmentVariableA("ZV_FAKE_PASSWORD_CALL", call);

    char closeAgain[8] = "";
    GetEnvironmentVariableA("ZV_FAKE_PASSWORD_CLOSE_AGAIN", closeAgain, sizeof closeAgain);
    if (std::strcmp(closeAgain, "1") == 0)
        SendMessageA(window, WM_CLOSE, 0, 0);

    char answer[8] = "";
    GetEnvironmentVariableA("ZV_FAKE_PASSWORD_ANSWER", answer, sizeof answer);
    return std::strcmp(answer, "1") == 0;
}
