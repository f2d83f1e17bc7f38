// Stand-in for MPR.DLL's password change. It records its arguments in
// ZV_FAKE_MPR_CALL as "<provider>|<parent window>|<reserved>|<reserved pointer>".
#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllexport) DWORD WINAPI PwdChangePasswordA(LPCSTR provider, HWND parent,
                                                                 DWORD reserved, void* reserved2) {
    char call[256];
    std::snprintf(call, sizeof call, "%s|%lld|%lu|%p", provider ? provider : "(null)",
                  static_cast<long long>(reinterpret_cast<INT_PTR>(parent)),
                  static_cast<unsigned long>(reserved), reserved2);
    SetEnvironmentVariableA("ZV_FAKE_MPR_CALL", call);
    return 0;
}
