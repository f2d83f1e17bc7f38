// Stand-in for PASSWORD.CPL of the older Windows family. The test sets the
// answer in ZV_FAKE_PASSWORD_ANSWER ("1" accepts, anything else refuses); the
// call is recorded in ZV_FAKE_PASSWORD_CALL as "<window> <cursor count>", the
// cursor's display count as it stood during the call.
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

    char answer[8] = "";
    GetEnvironmentVariableA("ZV_FAKE_PASSWORD_ANSWER", answer, sizeof answer);
    return std::strcmp(answer, "1") == 0;
}
