/*
 * A push button on the system BUTTON class. The parent's WM_COMMAND reaches CommandNotify, and a
 * BN_CLICKED runs Click, which stores a nonzero modal result in the enclosing framework form and
 * then calls OnClick.
 */
#include "ui/button.h"

#include <utility>

#include "ui/form.h"

TButton::TButton(TWinControl* parent, ButtonArgs args)
    : TWinControl(parent, args.bounds, TAlign::alNone),
      OnClick(std::move(args.onClick)),
      isDefault(args.isDefault),
      isCancel(args.isCancel),
      modalResult(args.modalResult) {
    CreateSystemWindow({"BUTTON", args.caption.c_str(),
                        static_cast<DWORD>(WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON))});
}

void TButton::Click() {
    // Zero means this button sets no result; a root window that is no TForm is left alone.
    if (modalResult != 0) {
        HWND root = GetAncestor(handle, GA_ROOT);
        if (auto* form = dynamic_cast<TForm*>(FromHandle(root)))
            form->ModalResult = modalResult;
    }
    if (OnClick)
        OnClick(this);
}

void TButton::CommandNotify(WORD code) {
    if (code == BN_CLICKED)
        Click();
}
