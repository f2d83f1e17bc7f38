// The screensaver password of the older Windows family: whether it is on,
// checking it through PASSWORD.CPL and changing it through MPR.DLL. Both
// libraries are loaded for one call and unloaded again.
#include "saver/desktop_integration.h"

#include <cstring>

#include "saver/system_library.h"
#include "support/registry.h"

namespace {

using VerifyScreenSavePwdFunction = BOOL(WINAPI*)(HWND window);
using PwdChangePasswordFunction = DWORD(WINAPI*)(LPCSTR provider, HWND parent, DWORD reserved,
                                                 void* reserved2);

}  // namespace

bool IsPasswordProtected() {
    cReg desktop;
    if (!desktop.Open(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "")) return false;
    char isSecure[32];
    desktop.ReadString(isSecure, sizeof isSecure, "0", "ScreenSaverIsSecure");
    int32_t usePassword = desktop.ReadInt("ScreenSaveUsePassword", 0);
    desktop.Close();
    return usePassword != 0 || std::strcmp(isSecure, "0") != 0;
}

void ChangePassword(HWND parent) {
    HMODULE library = LoadSystemLibrary("MPR.DLL");
    if (!library) return;
    auto change = reinterpret_cast<PwdChangePasswordFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "PwdChangePasswordA")));
    if (change) change("SCRSAVE", parent, 0, nullptr);
    FreeLibrary(library);
}

int VerifyPassword(HWND window) {
    HMODULE library = LoadSystemLibrary("PASSWORD.CPL");
    if (!library) return 1;
    int accepted = 1;
    auto verify = reinterpret_cast<VerifyScreenSavePwdFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "VerifyScreenSavePwd")));
    if (verify) {
        // The running saver hides the cursor; the password box needs it.
        ShowCursor(TRUE);
        accepted = verify(window);
        ShowCursor(FALSE);
    }
    FreeLibrary(library);
    return accepted;
}
