/*
 * Picks a loader for a picture file, from the given type or else from the path's extension. It
 * turns the JPEG loader's returned error codes into std::runtime_error, so that BMP and JPEG
 * failures reach the caller the same way.
 */
#include "imaging/image.h"

#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>

#include "support/error_codes.h"

// The loop stops at the end of the shorter string, so the strings count as equal only when both
// end together: ".JPG" matches ".jpg", but ".jpgx" does not.
static bool SameTextIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    return *a == *b;
}

ImageType cImage::TypeFromName(const char* path) {
    const char* extension = std::strrchr(path, '.');
    if (!extension) return imgUnknown;
    if (SameTextIgnoringCase(extension, ".jpg") || SameTextIgnoringCase(extension, ".jpeg")) return imgJPEG;
    if (SameTextIgnoringCase(extension, ".bmp")) return imgBMP;
    return imgUnknown;
}

void cImage::Load(const char* path, uint32_t offset, ImageType type) {
    if (type == imgUnknown) type = TypeFromName(path);
    switch (type) {
    case imgUnknown:
        throw std::runtime_error("Unknown image type.");
    case imgBMP:
        LoadBMP(path, offset);
        break;
    case imgJPEG:
        // LoadJPEG returns a code instead of throwing. A nonzero code is reported with the path
        // attached.
        if (ErrorCode result = LoadJPEG(path, offset)) {
            throw std::runtime_error(ErrorText(result) + " " + path);
        }
        break;
    default:
        throw std::runtime_error("Unsupported image type.");
    }
}
