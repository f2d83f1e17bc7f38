/*
 * Writes an archive picture record out as a file, beside the archive or in the temporary folder,
 * and loads that file into a cImage using the record's own type code.
 */
#include "pak/archive_picture.h"

#include <string>

#include "imaging/image.h"
#include "pak/pak_image.h"
#include "support/file_ops.h"
#include "support/path.h"

namespace {

// The directory part of a path: everything before its last '\', ':' or '/'.
std::string DirectoryOf(const std::string& path) {
    size_t separator = path.find_last_of("\\:/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

}  // namespace

void LoadArchivePicture(cPakFile& archive, int32_t imageId, cImage& destination) {
    if (imageId < 0) return;
    cPakImage image(archive, true, imageId);
    std::string folder = DirectoryOf(archive.FileName());
    if (!CanWriteFolder(folder)) folder = TempFolder();
    image.keepExisting = false;
    image.ExtractTo(folder);
    // An empty path means nothing was extracted, so the destination is left untouched.
    if (image.Path().empty()) return;
    destination.Load(image.Path().c_str(), 0, static_cast<ImageType>(image.ImageType()));
}
