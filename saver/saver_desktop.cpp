// Whether the saver runs on the protected screen-saver desktop, and so whether
// keys may go to the movie instead of ending the saver.
#include "saver/desktop_integration.h"

namespace {

enum class WindowsFamily { Older, NtBefore5, Nt5OrLater };

WindowsFamily CurrentWindowsFamily() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT) return WindowsFamily::Older;
    return version.dwMajorVersion < 5 ? WindowsFamily::NtBefore5 : WindowsFamily::Nt5OrLater;
}

// NT before 5 has no flag for it: the saver's desktop exists while it runs,
// and only the system may open it.
bool ScreenSaverDesktopExists() {
    HDESK desktop = OpenDesktopA("screen-saver", 0, FALSE, MAXIMUM_ALLOWED);
    if (desktop) {
        CloseDesktop(desktop);
        return true;
    }
    return GetLastError() == ERROR_ACCESS_DENIED;
}

bool ScreenSaverRunning() {
    BOOL running = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
    return running != FALSE;
}

}  // namespace

bool IsSaverDesktopActive() {
    switch (CurrentWindowsFamily()) {
    case WindowsFamily::Older: return false;
    case WindowsFamily::NtBefore5: return ScreenSaverDesktopExists();
    case WindowsFamily::Nt5OrLater: return ScreenSaverRunning();
    }
    return false;
}

bool MayOfferKeysToMovie() {
    switch (CurrentWindowsFamily()) {
    case WindowsFamily::Older: return !IsPasswordProtected();
    case WindowsFamily::NtBefore5: return !IsSaverDesktopActive();
    case WindowsFamily::Nt5OrLater: return !(IsPasswordProtected() && IsSaverDesktopActive());
    }
    return true;
}
