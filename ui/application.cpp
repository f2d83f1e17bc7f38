#include "ui/application.h"

#include "ui/form.h"

TApplication Application;

void TApplication::Initialize() {
    if (handle)
        return;
    WindowParams params{"TApplication"};
    params.caption = title.c_str();
    params.style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    params.left = GetSystemMetrics(SM_CXSCREEN) / 2;
    params.top = GetSystemMetrics(SM_CYSCREEN) / 2;
    params.width = 0;
    params.height = 0;
    CreateFrameworkWindow(params);
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
    if (!mainForm)
        mainForm = form.get();
    forms.push_back(std::move(form));
}

void TApplication::Run() {
    if (!mainForm)
        return;
    terminated = false;
    mainForm->Show();
    MSG message;
    // Terminate and HandleException post WM_QUIT: the loop takes it out of
    // the queue, so that no later message box ends at once.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (IsDialogKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    terminated = true;
    if (pendingException) {
        std::exception_ptr error = pendingException;
        pendingException = nullptr;
        std::rethrow_exception(error);
    }
}

void TApplication::Terminate() {
    terminated = true;
    PostQuitMessage(0);
}

void TApplication::ProcessMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            terminated = true;
            break;
        }
        if (IsDialogKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool TApplication::IsDialogKey(MSG& message) {
    if (!message.hwnd)
        return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (TForm* form = dynamic_cast<TForm*>(TWinControl::FromHandle(root)))
        return form->DialogKey(message);
    // Modeless dialog boxes made from a resource (the close-saver dialog)
    // are served by this loop too.
    char className[8] = {};
    GetClassNameA(root, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0 && IsDialogMessageA(root, &message);
}

void TApplication::SetTitle(const std::string& newTitle) {
    title = newTitle;
    if (handle)
        SetWindowTextA(handle, title.c_str());
}

void TApplication::ShowException(const Exception& error) {
    MessageBoxA(nullptr, error.Message().c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(std::exception_ptr error) {
    if (!pendingException)
        pendingException = error;
    PostQuitMessage(0);
}

void TApplication::DestroyForms() {
    mainForm = nullptr;
    while (!forms.empty())
        forms.pop_back();
    DestroyHandle();
}

LRESULT TApplication::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A second copy of the program asks to be brought forward: restore the
    // main form, never the hidden application window itself.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_RESTORE) {
        if (mainForm && IsIconic(mainForm->Handle()))
            ShowWindow(mainForm->Handle(), SW_RESTORE);
        return 0;
    }
    return cMessageTarget::WndProc(message, wParam, lParam);
}
