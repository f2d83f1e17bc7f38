// TRadioGroup: a framed group of radio buttons, one per item, of which at
// most one is selected. ItemIndex -1 means none; a larger index than the
// last item selects the last one.
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"

struct RadioGroupArgs {
    std::string caption;
    TBounds bounds;
    std::vector<std::string> items;
    bool enabled = true;
    bool visible = true;
};

class TRadioGroup : public TWinControl {
public:
    TRadioGroup(TWinControl* parent, const RadioGroupArgs& args);

    int ItemIndex() const { return itemIndex; }
    void SetItemIndex(int index);
    void SetEnabled(bool enable) override;
    void SetBounds(TBounds newBounds) override;

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PaintWindow(HDC dc) override;

private:
    void ArrangeButtons();

    std::string caption;
    std::vector<HWND> buttons;
    int itemIndex = -1;
};
