// The framework's one window procedure. Every window of a framework class
// carries its C++ object (`this` arrives in lpCreateParams and is stored on
// WM_NCCREATE); each message goes to that object's WndProc. No exception
// crosses this edge: it goes to TApplication::HandleException.
#pragma once

#include <windows.h>

class cMessageTarget {
public:
    cMessageTarget() = default;
    cMessageTarget(const cMessageTarget&) = delete;
    cMessageTarget& operator=(const cMessageTarget&) = delete;
    virtual ~cMessageTarget() = default;

    HWND Handle() const { return handle; }

    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    struct WindowParams {
        const char* className;  // registered on first use with the framework procedure
        const char* caption = "";
        DWORD style = 0;
        DWORD exStyle = 0;
        int left = CW_USEDEFAULT;
        int top = CW_USEDEFAULT;
        int width = CW_USEDEFAULT;
        int height = CW_USEDEFAULT;
        HWND parent = nullptr;  // parent, or owner of a top-level window
    };

    // Creates the window; raises Exception when the system refuses.
    void CreateFrameworkWindow(const WindowParams& params);
    void DestroyHandle();

    HWND handle = nullptr;

private:
    static LRESULT CALLBACK FrameworkWindowProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam);
};
