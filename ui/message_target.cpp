/*
 * Registers window classes with the shared procedure, creates windows tied to their C++ object and
 * routes each message to that object's WndProc. The object is stored in the window's user data on
 * WM_NCCREATE. It is cleared on WM_NCDESTROY, so handle goes back to null when the window dies,
 * whoever destroyed it.
 */
#include "ui/message_target.h"

#include <exception>
#include <set>
#include <string>

#include "ui/application.h"
#include "ui/exception.h"

namespace {

void RegisterFrameworkClass(const char* className, WNDPROC procedure) {
    // The set lets each class name reach RegisterClassA only once per run.
    static std::set<std::string> registered;
    if (registered.count(className))
        return;
    WNDCLASSA windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = className;
    // A class that is already registered counts as success. Any other refusal raises an Exception.
    if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw Exception(std::string("Cannot register window class ") + className);
    registered.insert(className);
}

}  // namespace

LRESULT cMessageTarget::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(handle, message, wParam, lParam);
}

void cMessageTarget::CreateFrameworkWindow(const WindowParams& params) {
    RegisterFrameworkClass(params.className, FrameworkWindowProc);
    // The object's this pointer travels in lpCreateParams. handle is set during WM_NCCREATE, so it
    // is valid before CreateWindowExA returns and while creation messages are handled.
    HWND created = CreateWindowExA(params.exStyle, params.className, params.caption, params.style,
                                   params.left, params.top, params.width, params.height, params.parent,
                                   nullptr, GetModuleHandleA(nullptr), this);
    if (!created)
        throw Exception(std::string("Cannot create window of class ") + params.className);
}

void cMessageTarget::DestroyHandle() {
    if (handle)
        DestroyWindow(handle);
    handle = nullptr;
}

LRESULT CALLBACK cMessageTarget::FrameworkWindowProc(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    // WM_NCCREATE is where the pointer is first stored. Messages sent before it find no object and
    // get default handling.
    if (message == WM_NCCREATE) {
        auto* creating = static_cast<cMessageTarget*>(
            reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        creating->handle = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creating));
    }
    auto* target = reinterpret_cast<cMessageTarget*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!target)
        return DefWindowProcA(window, message, wParam, lParam);
    // WM_NCDESTROY is the window's last message. The link is cut on both sides, so DestroyHandle
    // will not destroy the window a second time.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        target->handle = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // An exception is reported to the application and the message is answered with 0. It never
    // unwinds through the system's message dispatch.
    try {
        return target->WndProc(message, wParam, lParam);
    } catch (...) {
        Application.HandleException(std::current_exception());
        return 0;
    }
}
