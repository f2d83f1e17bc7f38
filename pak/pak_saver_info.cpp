/*
 * Builds the saver-information record, either by loading it or by storing a new one with no
 * preview and minimum Flash version 5. It also attaches the record to cPakFile_Saver, so opening
 * the archive reads or creates it.
 */
#include "pak/pak_saver_info.h"

#include "pak/archive_picture.h"

cPakSaverInfo::cPakSaverInfo(cPakFile& archive, bool load)
    : cPakRecord(archive, pakTagSaverInfo, 0, recordSize, {1, 9, 17, 25, 33, 41}) {
    if (load) {
        Load();
        return;
    }
    SetPreviewImageId(-1);
    SetMinFlashVersion(5);
    StoreNew();
}

cPakFile_Saver::cPakFile_Saver(const std::string& fileName, bool openExisting, uint8_t scrambleScheme,
                               uint8_t compressScheme, uint32_t access, uint32_t recipeSeed)
    : cPakFile(fileName, openExisting, scrambleScheme, compressScheme, access, recipeSeed),
      saverInfo_(std::make_unique<cPakSaverInfo>(*this, openExisting)) {}

// The record goes first; the archive part closes the file after it.
cPakFile_Saver::~cPakFile_Saver() = default;

void cPakSaverInfo::LoadPreview(cImage& destination) { LoadArchivePicture(archive_, PreviewImageId(), destination); }
