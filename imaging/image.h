// cImage: a bitmap that loads itself from a BMP or JPEG file.
//
// Every failure raises std::runtime_error with a message the user may see and
// leaves the image without pixels (`bits` null). Destroying the image frees
// its pixels.
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"

// Picture type codes, as stored in the archive's image records.
enum ImageType : uint8_t {
    imgUnknown = 0,  // decide by the file name's extension
    imgBMP = 1,
    imgJPEG = 2,
};

class cImage : public cBitmap {
public:
    // ".jpg" or ".jpeg" give imgJPEG and ".bmp" gives imgBMP, in any letter
    // case; the extension runs from the path's last dot. Anything else gives
    // imgUnknown.
    static ImageType TypeFromName(const char* path);

    // Loads the picture that begins `offset` bytes into the file at `path`.
    // `type` imgUnknown chooses by the path's extension; a given type is used
    // as it is. Call once, on a fresh image.
    void Load(const char* path, uint32_t offset, ImageType type);
};
