// e2e_preview_host: stands in for the display control panel's preview
// window. It shows a 152 x 112 borderless window at 100, 100 and prints its
// handle in decimal. Once a window of another process has become its visible
// child, it prints "child WIDTH HEIGHT" with that child's client size, and
// ends 3 seconds later (or after 60 seconds without one).
#include <windows.h>

#include <cstdio>

namespace {

// The visible child window of another process, or null.
HWND ForeignChild(HWND window) {
    HWND child = GetWindow(window, GW_CHILD);
    DWORD childProcess = 0;
    if (child)
        GetWindowThreadProcessId(child, &childProcess);
    return child && childProcess != GetCurrentProcessId() && IsWindowVisible(child) ? child : nullptr;
}

}  // namespace

int main() {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 152, 112,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window)
        return 1;
    std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    std::fflush(stdout);
    DWORD started = GetTickCount();
    DWORD seenAt = 0;
    while (GetTickCount() - started < 60000 && (!seenAt || GetTickCount() - seenAt < 3000)) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        HWND child = seenAt ? nullptr : ForeignChild(window);
        if (child) {
            RECT client = {};
            GetClientRect(child, &client);
            std::printf("child %ld %ld\n", client.right, client.bottom);
            std::fflush(stdout);
            seenAt = GetTickCount();
        }
        Sleep(20);
    }
    return 0;
}
