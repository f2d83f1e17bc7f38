// e2e_preview_host: stands in for the display control panel's preview
// window. It shows a 152 x 112 borderless window at 100, 100 and prints its
// handle in decimal. Once a window of another process has become its visible
// child, it prints "child LEFT TOP WIDTH HEIGHT" with that child's place in
// its client area and size. Two seconds later it destroys its window, as the
// panel does when the user picks another saver, and prints "destroyed"; it
// ends 15 seconds after that (or after 60 seconds without a child).
#include <windows.h>

#include <cstdio>

namespace {

constexpr DWORD childTime = 2000;       // ms from seeing the child to destroying the window
constexpr DWORD afterDestroy = 15000;   // ms the host lives on without its window
constexpr DWORD waitForChild = 60000;

// The visible child window of another process, or null.
HWND ForeignChild(HWND window) {
    HWND child = GetWindow(window, GW_CHILD);
    DWORD childProcess = 0;
    if (child)
        GetWindowThreadProcessId(child, &childProcess);
    return child && childProcess != GetCurrentProcessId() && IsWindowVisible(child) ? child : nullptr;
}

void PrintPlace(HWND window, HWND child) {
    RECT place = {};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    std::printf("child %ld %ld %ld %ld\n", place.left, place.top, place.right - place.left,
                place.bottom - place.top);
    std::fflush(stdout);
}

// Serves the window's messages for `ms` milliseconds, or until `stop` says so.
template <class Stop>
void ServeFor(DWORD ms, Stop stop) {
    DWORD started = GetTickCount();
    while (GetTickCount() - started < ms && !stop()) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(20);
    }
}

}  // namespace

int main() {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 152, 112,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window)
        return 1;
    std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    std::fflush(stdout);

    HWND child = nullptr;
    ServeFor(waitForChild, [&] { return (child = ForeignChild(window)) != nullptr; });
    if (!child)
        return 0;
    PrintPlace(window, child);
    ServeFor(childTime, [] { return false; });
    DestroyWindow(window);
    std::printf("destroyed\n");
    std::fflush(stdout);
    ServeFor(afterDestroy, [] { return false; });
    return 0;
}
