// The settings dialog as designed, at 96 pixels per inch: positions are
// relative to the control's parent. FitToLogo changes the window's size at
// run time and ArrangeOptions the tops of the option controls.
#pragma once

#include "ui/control.h"

namespace settings_design {

constexpr int formLeft = 367;
constexpr int formTop = 104;
constexpr int clientWidth = 520;
constexpr int clientHeight = 220;

constexpr TBounds panelLogo{0, 0, 410, 220};
constexpr int panelLogoBorder = 5;
constexpr TBounds paintBoxLogo{5, 5, 400, 210};
constexpr TBounds panelOptions{410, 0, 110, 220};

constexpr TBounds buttonOK{8, 8, 86, 25};
constexpr TBounds buttonCancel{8, 38, 86, 25};
constexpr TBounds radioGroupThreeWaySound{4, 152, 101, 105};
constexpr TBounds checkBoxSound{20, 72, 61, 17};
constexpr TBounds checkBoxMusic{20, 91, 61, 17};
constexpr TBounds checkBoxDetail{20, 111, 77, 17};
constexpr TBounds checkBoxFullScreen{20, 130, 77, 17};

// The window's size when there is no logo, and its least size with one.
constexpr int noLogoWidth = 400;
constexpr int noLogoHeight = 240;
constexpr int minWidth = 200;
constexpr int minHeight = 240;

}  // namespace settings_design
