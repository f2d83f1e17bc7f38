#include "message_box_catcher.h"

namespace {

std::string WindowText(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool IsDialogClass(HWND window) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    return std::string(className) == "#32770";
}

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    if (!IsDialogClass(window) || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The message text is the longest static text in the box (the icon has none).
BOOL CALLBACK CollectText(HWND child, LPARAM longest) {
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    std::string text = WindowText(child);
    auto* best = reinterpret_cast<std::string*>(longest);
    if (_stricmp(className, "Static") == 0 && text.size() > best->size()) *best = text;
    return TRUE;
}

}  // namespace

MessageBoxCatcher::MessageBoxCatcher()
    : watcher_([this, threadId = GetCurrentThreadId()] { Watch(threadId); }) {}

MessageBoxCatcher::~MessageBoxCatcher() { watcher_.join(); }

void MessageBoxCatcher::Watch(DWORD threadId) {
    for (int tries = 0; tries < 200; ++tries) {
        HWND box = nullptr;
        EnumThreadWindows(threadId, FindDialog, reinterpret_cast<LPARAM>(&box));
        if (box) {
            title_ = WindowText(box);
            EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&text_));
            owner_ = GetWindow(box, GW_OWNER);
            seen_ = true;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return;
        }
        Sleep(50);
    }
}
