/*
 * A check box on the system BUTTON class with BS_AUTOCHECKBOX, so clicks toggle it; its state is
 * read and set through button messages.
 */
#include "ui/check_box.h"

TCheckBox::TCheckBox(TWinControl* parent, const CheckBoxArgs& args)
    : TWinControl(parent, args.bounds, TAlign::alNone) {
    CreateSystemWindow({"BUTTON", args.caption.c_str(), WS_TABSTOP | BS_AUTOCHECKBOX});
}

bool TCheckBox::Checked() const {
    return SendMessageA(handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked) {
    SendMessageA(handle, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
