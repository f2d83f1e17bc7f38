// TButton: a push button. Enter clicks the default button of a dialog form,
// Escape the cancel button; a click stores ModalResult in the form, then
// calls OnClick.
#pragma once

#include <functional>
#include <string>

#include "ui/control.h"

struct ButtonArgs {
    std::string caption;
    TBounds bounds;
    bool isDefault = false;
    bool isCancel = false;
    int modalResult = 0;
    std::function<void(TControl* sender)> onClick;
};

class TButton : public TWinControl {
public:
    TButton(TWinControl* parent, ButtonArgs args);

    bool IsDefault() const { return isDefault; }
    bool IsCancel() const { return isCancel; }
    int ModalResult() const { return modalResult; }
    void Click();

    std::function<void(TControl* sender)> OnClick;

protected:
    void CommandNotify(WORD code) override;

private:
    bool isDefault;
    bool isCancel;
    int modalResult;
};
