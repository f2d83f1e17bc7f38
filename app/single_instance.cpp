/*
 * Builds the mutex name that tells copies apart by their argument text, and wakes an earlier copy
 * found by its application title.
 */
#include "app/single_instance.h"

std::string InstanceMutexName(const char* arguments) {
    // Null arguments give the bare prefix.
    return std::string("ZelvioSaver") + (arguments ? arguments : "");
}

bool BringFirstCopyForward(const char* title) {
    HWND application = FindWindowA("TApplication", title);
    if (!application)
        return false;
    PostMessageA(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    if (HWND popup = GetLastActivePopup(application)) {
        BringWindowToTop(popup);
        SetForegroundWindow(popup);
        SetFocus(popup);
    }
    return true;
}
