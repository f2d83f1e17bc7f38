/*
 * Holds a font description and creates its GDI font on demand, deleting that font when the
 * description changes or the object dies.
 */
#include "ui/font.h"

#include <utility>

TFont::TFont(std::string name, int height, TColor color)
    : name(std::move(name)), height(height), color(color) {}

// The handle is left out of the copy. Each copy creates and deletes its own GDI font, so no two
// objects delete the same one.
TFont::TFont(const TFont& other) : name(other.name), height(other.height), color(other.color) {}

TFont& TFont::operator=(const TFont& other) {
    if (this != &other) {
        // The old font no longer matches the new description. It is deleted here, and Handle
        // rebuilds from the copied fields on its next call.
        if (handle)
            DeleteObject(handle);
        handle = nullptr;
        name = other.name;
        height = other.height;
        color = other.color;
    }
    return *this;
}

TFont::~TFont() {
    if (handle)
        DeleteObject(handle);
}

HFONT TFont::Handle() const {
    if (!handle) {
        LOGFONTA description = {};
        description.lfHeight = height;
        description.lfWeight = FW_NORMAL;
        description.lfCharSet = DEFAULT_CHARSET;
        // lstrcpynA cuts longer names to fit LF_FACESIZE and keeps the terminator.
        lstrcpynA(description.lfFaceName, name.c_str(), LF_FACESIZE);
        handle = CreateFontIndirectA(&description);
    }
    return handle;
}
