/*
 * Keeps one control font per pixel density. Each font takes the face of the stock GUI font, with
 * its height scaled from the designed 11 pixels.
 */
#include "ui/control_font.h"

#include <map>

#include "ui/dpi.h"

namespace {

constexpr int designedHeight = 11;  // pixels at 96 per inch

}  // namespace

HFONT ControlFont(int dpi) {
    static std::map<int, HFONT> made;
    // The lookup inserts a null entry for a new density, so the font is built only the first time
    // that density is asked for.
    HFONT& font = made[dpi];
    if (!font) {
        LOGFONTA description = {};
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
        // A negative height asks for the character height, not the cell height. At 144 per inch,
        // MulDiv(11, 144, 96) rounds 16.5 to 17, so the height is -17.
        description.lfHeight = -ScaleToDpi(designedHeight, dpi);
        description.lfWidth = 0;
        font = CreateFontIndirectA(&description);
    }
    return font;
}
