// TCheckBox: a check box that ticks itself when clicked.
#pragma once

#include <string>

#include "ui/control.h"

struct CheckBoxArgs {
    std::string caption;
    TBounds bounds;
};

class TCheckBox : public TWinControl {
public:
    TCheckBox(TWinControl* parent, const CheckBoxArgs& args);

    bool Checked() const;
    void SetChecked(bool checked);
};
