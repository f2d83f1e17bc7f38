/*
 * Draws a captioned group of radio buttons. Each item is a BUTTON system window parented to the
 * group's own window. The buttons are stacked in rows under the caption and re-stacked whenever
 * the bounds change. The group's window procedure catches their clicks to track itemIndex.
 */
#include "ui/radio_group.h"

#include <algorithm>

#include "ui/control_font.h"
#include "ui/dpi.h"

namespace {

// Designed at 96 pixels per inch.
constexpr int captionHeight = 13;
// Distance of the buttons and the caption from the left edge, also kept free on the right.
constexpr int sideMargin = 8;
constexpr int buttonGap = 2;      // between the caption and the first button
constexpr int bottomMargin = 4;
// A button is never taller than this, however much room the group has.
constexpr int maxRowHeight = 20;

}  // namespace

TRadioGroup::TRadioGroup(TWinControl* parent, const RadioGroupArgs& args)
    : TWinControl(parent, args.bounds, TAlign::alNone), caption(args.caption) {
    visible = args.visible;
    enabled = args.enabled;
    CreateChildWindow("TRadioGroup", WS_CLIPSIBLINGS);
    HFONT font = ControlFont(Dpi());
    for (const std::string& item : args.items) {
        // Buttons are created at zero size, and ArrangeButtons places them once all exist. A
        // disabled group creates them disabled.
        HWND button = CreateWindowExA(0, "BUTTON", item.c_str(),
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON |
                                          (enabled ? 0 : WS_DISABLED),
                                      0, 0, 0, 0, handle, nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        buttons.push_back(button);
    }
    ArrangeButtons();
}

void TRadioGroup::SetItemIndex(int index) {
    // The index is clamped to -1 up to the last item. With 3 items, 5 becomes 2, and -4 becomes
    // -1, which unchecks every button.
    index = std::max(-1, std::min(index, static_cast<int>(buttons.size()) - 1));
    itemIndex = index;
    for (size_t i = 0; i < buttons.size(); ++i)
        SendMessageA(buttons[i], BM_SETCHECK,
                     static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioGroup::SetEnabled(bool enable) {
    // The group window and each button are switched together.
    TWinControl::SetEnabled(enable);
    for (HWND button : buttons)
        EnableWindow(button, enable);
}

void TRadioGroup::SetBounds(TBounds newBounds) {
    TWinControl::SetBounds(newBounds);
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
    if (buttons.empty())
        return;
    int margin = ScaleToDpi(sideMargin, Dpi());
    // Rows start below the caption and the gap, scaled to the form's density.
    int top = ScaleToDpi(captionHeight + buttonGap, Dpi());
    int space = Height() - top - ScaleToDpi(bottomMargin, Dpi());
    // The free height is split evenly, with at least 1 pixel per row. At 96 per inch with height
    // 100 and 3 items: top 15, space 100-15-4 = 81, rows of 27, buttons 20 high at 15, 42 and 69.
    int rowHeight = std::max(1, space / static_cast<int>(buttons.size()));
    for (size_t i = 0; i < buttons.size(); ++i)
        MoveWindow(buttons[i], margin, top + static_cast<int>(i) * rowHeight, Width() - 2 * margin,
                   std::min(rowHeight, ScaleToDpi(maxRowHeight, Dpi())), TRUE);
}

void TRadioGroup::PaintWindow(HDC dc) {
    // The frame starts at half the caption's height, so its top edge runs level with the caption
    // text.
    RECT frame = {0, ScaleToDpi(captionHeight, Dpi()) / 2, Width(), Height()};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    SelectObject(dc, ControlFont(Dpi()));
    SetBkColor(dc, ColorToRGB(Color()));
    // A disabled group draws its caption in the system's grey text colour.
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    TextOutA(dc, ScaleToDpi(sideMargin, Dpi()), 0, caption.c_str(), static_cast<int>(caption.size()));
}

LRESULT TRadioGroup::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only clicks from this group's own buttons are taken. The system has already checked the
    // clicked auto radio button, so only itemIndex needs updating.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        auto clicked = std::find(buttons.begin(), buttons.end(), reinterpret_cast<HWND>(lParam));
        if (clicked != buttons.end()) {
            itemIndex = static_cast<int>(clicked - buttons.begin());
            return 0;
        }
    }
    return TWinControl::WndProc(message, wParam, lParam);
}
