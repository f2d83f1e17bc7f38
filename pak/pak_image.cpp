/*
 * Writes an image record's picture entry to a file in a given folder, after loading the record or
 * storing a new one with no data id. The destructor deletes that file only when ExtractTo created
 * it, so a file that was already there is never removed.
 */
#include "pak/pak_image.h"

#include "pak/entry_file_name.h"
#include "support/file_ops.h"
#include "support/file_search.h"

cPakImage::cPakImage(cPakFile& archive, bool load, int32_t id)
    : cPakRecord(archive, pakTagImage, id, recordSize, {0, 18}) {
    if (load) {
        Load();
        return;
    }
    SetDataId(PakNoId);
    StoreNew();
}

cPakImage::~cPakImage() {
    if (createdFile_) RemoveFile(path_);
}

void cPakImage::ExtractTo(const std::string& folder) {
    if (DataId() == -1) return;
    std::string path = EntryFilePath(folder, FileName());
    if (path.empty()) archive_.ThrowCorrupt();
    path_ = path;
    bool existed = FileExists(path_.c_str());
    if (existed && keepExisting) return;
    cFile file;
    file.Create(path_, fileAttributeNormal, fileShareRead);
    try {
        archive_.Extract(pakTagImageData, DataId(), file);
    } catch (...) {
        file.Close();
        if (!existed) RemoveFile(path_);
        throw;
    }
    // Only a file this call brought into being is marked for removal, so an overwritten file is
    // left in place.
    createdFile_ = !existed;
    file.Close();
}
