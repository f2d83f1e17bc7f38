/*
 * Builds a label on a STATIC system window. Clicks reach OnClick through the parent's reflected
 * WM_COMMAND, and the transparent option is answered when the parent asks for colours.
 */
#include "ui/label.h"

#include <utility>

TLabel::TLabel(TWinControl* parent, LabelArgs args)
    : TWinControl(parent, args.bounds, TAlign::alNone),
      OnClick(std::move(args.onClick)),
      transparent(args.transparent) {
    Tag = args.tag;
    Cursor = args.cursor;
    // SS_NOTIFY makes the static send STN_CLICKED. Without it CommandNotify would never see a
    // click.
    CreateSystemWindow({"STATIC", args.caption.c_str(), SS_LEFT | SS_NOTIFY});
}

std::string TLabel::Caption() const {
    char text[260] = {};
    GetWindowTextA(handle, text, sizeof text);
    return text;
}

void TLabel::Click() {
    if (OnClick)
        OnClick(this);
}

void TLabel::CommandNotify(WORD code) {
    if (code == STN_CLICKED)
        Click();
}

// A null brush with transparent text background leaves what the parent painted. Returning null
// keeps the system's default colours.
HBRUSH TLabel::ControlColor(HDC dc) {
    if (!transparent)
        return nullptr;
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}
