/*
 * Creates the panel window with its colour, then places any aligned children within the border.
 */
#include "ui/panel.h"

TPanel::TPanel(TWinControl* parent, const PanelArgs& args)
    : TWinControl(parent, args.bounds, args.align), borderWidth(args.borderWidth) {
    SetColor(args.color);
    CreateChildWindow("TPanel", WS_CLIPSIBLINGS);
    AlignControls();
}
