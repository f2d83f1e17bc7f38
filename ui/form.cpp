/*
 * Implements the top-level form. The constructor works out the outer size from the client size and
 * creates the window with the application window as owner. Show runs FormShow and FormCanResize
 * and applies AutoSize before the window appears. Close asks FormClose what to do. The window
 * procedure keeps bounds in step with the real window and sends size changes through
 * FormCanResize. For dialog forms it keeps the focus across activation, and DialogKey gives them
 * Enter, Escape and Tab.
 */
#include "ui/form.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/button.h"

namespace {

// Maps the stored window state to the command used when the form first appears.
int ShowCommand(TWindowState state) {
    switch (state) {
    case TWindowState::wsMaximized:
        return SW_SHOWMAXIMIZED;
    case TWindowState::wsMinimized:
        return SW_SHOWMINIMIZED;
    case TWindowState::wsNormal:
        break;
    }
    return SW_SHOWNORMAL;
}

}  // namespace

TForm::TForm(const FormArgs& args)
    : TWinControl(nullptr, {}, TAlign::alNone),
      borderStyle(args.borderStyle),
      formStyle(args.formStyle),
      autoSize(args.autoSize),
      font(args.font) {
    // A form starts hidden and appears only through Show. Its dpi is the one its controls read.
    visible = false;
    dpi = args.dpi;
    SetColor(args.color);

    WindowParams params{"TForm"};
    params.caption = args.caption.c_str();
    if (borderStyle == TBorderStyle::bsDialog) {
        params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
        params.exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    } else {
        params.style = WS_POPUP | WS_CLIPSIBLINGS;
    }
    if (formStyle == TFormStyle::fsStayOnTop)
        params.exStyle |= WS_EX_TOPMOST;

    // AdjustWindowRectEx grows the requested client rectangle by the caption and frame of the
    // chosen styles, so the client area gets exactly the designed size.
    RECT outer = {0, 0, args.clientWidth, args.clientHeight};
    AdjustWindowRectEx(&outer, params.style, FALSE, params.exStyle);
    params.width = outer.right - outer.left;
    params.height = outer.bottom - outer.top;
    switch (args.position) {
    case TPosition::poDesigned:
        params.left = args.left;
        params.top = args.top;
        break;
    case TPosition::poScreenCenter:
        // The window is centred using its outer size, borders included.
        params.left = (Screen.Width() - params.width) / 2;
        params.top = (Screen.Height() - params.height) / 2;
        break;
    case TPosition::poDefault:
        break;
    }
    // The application window is the owner of the form, not its parent. The form stays a top-level
    // popup.
    params.parent = Application.Handle();
    CreateFrameworkWindow(params);
    AttachHandle();
    // The real position is read back, since poDefault lets the system choose it.
    RECT placed;
    GetWindowRect(handle, &placed);
    bounds = {placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top};
}

void TForm::Show() {
    // Showing a form that is already visible only brings it to the front. FormShow is not run
    // again.
    if (visible) {
        SetForegroundWindow(handle);
        return;
    }
    FormShow();
    int width = Width();
    int height = Height();
    bool resize = true;
    // FormCanResize may change the size or refuse it. The window is resized only if it is allowed
    // and the size differs.
    FormCanResize(width, height, resize);
    if (resize && (width != Width() || height != Height()))
        SetWindowPos(handle, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // AutoSize runs last, after FormCanResize, so its size wins over the handler's.
    ApplyAutoSize();
    visible = true;
    // A state set while the form was hidden takes effect here.
    ShowWindow(handle, ShowCommand(windowState));
}

void TForm::Hide() {
    visible = false;
    ShowWindow(handle, SW_HIDE);
}

void TForm::Close() {
    // When FormClose leaves the action alone, the form hides.
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    if (action == TCloseAction::caNone)
        return;
    // For the main form, any action but caNone ends the application, even caHide or caMinimize.
    if (Application.MainForm() == this)
        Application.Terminate();
    else if (action == TCloseAction::caHide)
        Hide();
    else
        SetWindowState(TWindowState::wsMinimized);
}

std::string TForm::Caption() const {
    // GetWindowTextA truncates captions longer than 259 characters.
    char text[260] = {};
    GetWindowTextA(handle, text, sizeof text);
    return text;
}

void TForm::SetCaption(const std::string& caption) { SetWindowTextA(handle, caption.c_str()); }

void TForm::SetFormStyle(TFormStyle style) {
    formStyle = style;
    // Only the z-order changes. The flags keep the position, the size and the activation.
    HWND order = style == TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
    SetWindowPos(handle, order, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::SetWindowState(TWindowState state) {
    if (state == windowState)
        return;
    windowState = state;
    // While the form is hidden, the new state is only stored. Show applies it through ShowCommand.
    if (!visible)
        return;
    switch (state) {
    case TWindowState::wsMaximized:
        ShowWindow(handle, SW_MAXIMIZE);
        break;
    case TWindowState::wsMinimized:
        ShowWindow(handle, SW_MINIMIZE);
        break;
    case TWindowState::wsNormal:
        ShowWindow(handle, SW_RESTORE);
        break;
    }
}

void TForm::SetSize(int width, int height) {
    SetWindowPos(handle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::FormShow() {}

void TForm::FormClose(TCloseAction&) {}

void TForm::FormCanResize(int&, int&, bool&) {}

// Runs for every WM_WINDOWPOSCHANGING that carries a size. The handler edits cx and cy in place,
// and a refusal sets SWP_NOSIZE so only the size change is dropped.
void TForm::CheckNewSize(WINDOWPOS& position) {
    if (position.flags & SWP_NOSIZE)
        return;
    bool resize = true;
    FormCanResize(position.cx, position.cy, resize);
    if (!resize)
        position.flags |= SWP_NOSIZE;
}

void TForm::ApplyAutoSize() {
    if (!autoSize)
        return;
    int right = 0;
    int bottom = 0;
    // Only visible children with alNone count, since aligned ones follow the form's size rather
    // than set it. A child at left 8 with width 100 gives a right edge of 108.
    for (TControl* child : Controls()) {
        if (child->Align() != TAlign::alNone || !child->Visible())
            continue;
        right = std::max(right, child->Left() + child->Width());
        bottom = std::max(bottom, child->Top() + child->Height());
    }
    // With no such child, or one with no extent, the size stays as it is.
    if (right == 0 || bottom == 0)
        return;
    RECT outer = {0, 0, right, bottom};
    AdjustWindowRectEx(&outer, GetWindowLongA(handle, GWL_STYLE), FALSE,
                       GetWindowLongA(handle, GWL_EXSTYLE));
    SetSize(outer.right - outer.left, outer.bottom - outer.top);
}

// Searches depth first with an explicit stack of containers, going through nested windowed
// controls. A button's own children are not searched. The first visible, enabled button of the
// wanted kind wins.
TButton* TForm::FindButton(bool wantDefault) const {
    std::vector<const TWinControl*> pending{this};
    while (!pending.empty()) {
        const TWinControl* container = pending.back();
        pending.pop_back();
        for (TControl* child : container->Controls()) {
            if (auto* button = dynamic_cast<TButton*>(child)) {
                if (button->Visible() && button->Enabled() &&
                    (wantDefault ? button->IsDefault() : button->IsCancel()))
                    return button;
            } else if (auto* inner = dynamic_cast<TWinControl*>(child)) {
                pending.push_back(inner);
            }
        }
    }
    return nullptr;
}

bool TForm::DialogKey(MSG& message) {
    if (borderStyle != TBorderStyle::bsDialog)
        return false;
    if (message.message == WM_KEYDOWN && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)) {
        // Enter clicks the focused button if there is one. Escape always looks for the cancel
        // button, and Enter with no button focused looks for the default one.
        TButton* button = dynamic_cast<TButton*>(FromHandle(GetFocus()));
        if (!button || message.wParam == VK_ESCAPE)
            button = FindButton(message.wParam == VK_RETURN);
        if (button) {
            button->Click();
            return true;
        }
    }
    // Other keys, Tab among them, go to the system's dialog handling. Enter or Escape with no
    // matching button also ends up here.
    return IsDialogMessageA(handle, &message);
}

// As a dialog box does: leaving the form remembers which control had the
// focus, coming back gives it to that control, or at first to the first
// control in tab order.
void TForm::KeepFocusAcrossActivation(WORD state) {
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(handle, focus))
            lastFocus = focus;
        return;
    }
    // A minimised form gets no focus when it is activated.
    if (IsIconic(handle))
        return;
    // The remembered control is checked again, since it may have been destroyed or moved while the
    // form was inactive.
    HWND target = lastFocus && IsChild(handle, lastFocus) ? lastFocus : GetNextDlgTabItem(handle, nullptr, FALSE);
    ::SetFocus(target ? target : handle);
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY:
        // DestroyForms lets go of the main form first, so this is a parent
        // (a preview's host window) taking it along: without its main form
        // the application has nothing left to run.
        if (Application.MainForm() == this)
            Application.Terminate();
        break;
    case WM_ACTIVATE:
        if (borderStyle == TBorderStyle::bsDialog) {
            KeepFocusAcrossActivation(LOWORD(wParam));
            // Returning without the default processing stops DefWindowProc from putting the focus
            // on the form itself, which would undo the choice just made.
            return 0;
        }
        break;
    case WM_WINDOWPOSCHANGING:
        CheckNewSize(*reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        // While the form is minimised its window rectangle is the icon's, so bounds keep the last
        // restored geometry.
        if (!IsIconic(handle)) {
            RECT placed;
            GetWindowRect(handle, &placed);
            bounds = {placed.left, placed.top, placed.right - placed.left,
                      placed.bottom - placed.top};
        }
        break;
    default:
        break;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}
