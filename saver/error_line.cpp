#include "saver/error_line.h"

#include <windows.h>

#include "ui/control_dc.h"
#include "ui/paint_box.h"

int gErrorLinePosition = errorLineNotStarted;

std::string ComposeErrorText(const std::string& titleText, const char* text) {
    if (titleText.empty())
        return text ? text : "";
    if (!text)
        return titleText;
    return titleText + ": " + text;
}

bool ScrollErrorLine(TPaintBox& box, const std::string& text) {
    cControlDC canvas(box);
    HDC dc = canvas.Handle();
    SelectObject(dc, box.Font().Handle());
    SetTextColor(dc, ColorToRGB(box.Font().Color()));
    SetBkColor(dc, ColorToRGB(box.Color()));
    SetBkMode(dc, OPAQUE);

    if (gErrorLinePosition == errorLineNotStarted) {
        RECT whole = {0, 0, box.Width(), box.Height()};
        box.FillBackground(dc, whole);
        gErrorLinePosition = box.Width();
    }
    int x = gErrorLinePosition;
    SIZE extent = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TextOutA(dc, x, 0, text.c_str(), static_cast<int>(text.size()));
    // The text moves left: wipe the strip that its right end leaves behind.
    RECT trail = {x + extent.cx, 0, x + extent.cx + errorLineStep, extent.cy};
    box.FillBackground(dc, trail);

    gErrorLinePosition = x - errorLineStep;
    if (gErrorLinePosition + extent.cx >= 0)
        return false;
    gErrorLinePosition = box.Width();
    return true;
}
