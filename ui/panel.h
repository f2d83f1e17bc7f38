// TPanel: a plain container window with a background colour and an inner
// border that aligned children keep clear of.
#pragma once

#include "ui/control.h"

struct PanelArgs {
    TBounds bounds;
    TAlign align = TAlign::alNone;
    TColor color = clBtnFace;
    int borderWidth = 0;
};

class TPanel : public TWinControl {
public:
    TPanel(TWinControl* parent, const PanelArgs& args);

protected:
    int InnerBorder() const override { return borderWidth; }

private:
    int borderWidth;
};
