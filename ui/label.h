// TLabel: a text that can be clicked. Transparent lets what the parent
// painted show through; Cursor (crHandPoint for links) applies over it.
#pragma once

#include <functional>
#include <string>

#include "ui/control.h"

struct LabelArgs {
    std::string caption;
    TBounds bounds;
    bool transparent = false;
    TCursor cursor = crDefault;
    int tag = 0;
    std::function<void(TControl* sender)> onClick;
};

class TLabel : public TWinControl {
public:
    TLabel(TWinControl* parent, LabelArgs args);

    std::string Caption() const;
    void Click();

    std::function<void(TControl* sender)> OnClick;

protected:
    void CommandNotify(WORD code) override;
    HBRUSH ControlColor(HDC dc) override;

private:
    bool transparent;
};
