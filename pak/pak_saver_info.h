// The saver-information record ("SAVR", id 0, 57 bytes): the saver's title
// and publisher, its preview picture and the lowest Flash Player version its
// movies need. Every archive holds exactly one.
//
//    0  u8   reserved (0 in a new record)
//    1  ref  reserved text
//    9  ref  title
//   17  ref  publisher
//   25  ref  reserved text
//   33  ref  reserved text
//   41  ref  previewSourcePath (where the picture came from when authored)
//   49  i32  previewImageId ("IIMG" record), negative for none
//   53  i32  minFlashVersion
#pragma once

#include <memory>

#include "pak/pak_record.h"

class cImage;

class cPakSaverInfo : public cPakRecord {
public:
    static constexpr uint32_t recordSize = 57;

    // load: read the record; otherwise store a new one with the defaults
    // (no texts, no preview, Flash Player 5).
    cPakSaverInfo(cPakFile& archive, bool load);

    const char* Title() const { return Text(title).Text(); }
    const char* Publisher() const { return Text(publisher).Text(); }
    const char* PreviewSourcePath() const { return Text(previewSourcePath).Text(); }
    int32_t PreviewImageId() const { return I32(previewImageIdOffset); }
    int32_t MinFlashVersion() const { return I32(minFlashVersionOffset); }

    void SetTitle(const char* text) { SetText(title, text); }
    void SetPublisher(const char* text) { SetText(publisher, text); }
    void SetPreviewSourcePath(const char* text) { SetText(previewSourcePath, text); }
    void SetPreviewImageId(int32_t id) { Fields().SetI32(previewImageIdOffset, id); }
    void SetMinFlashVersion(int32_t version) { Fields().SetI32(minFlashVersionOffset, version); }

    // Writes the preview picture beside the archive file (or into the
    // temporary folder when that folder cannot be written), loads it into
    // `destination` and removes the file again. No preview: does nothing.
    void LoadPreview(cImage& destination);

private:
    enum TextIndex : size_t { reserved1, title, publisher, reserved25, reserved33, previewSourcePath };
    static constexpr uint32_t previewImageIdOffset = 49;
    static constexpr uint32_t minFlashVersionOffset = 53;
};

// The archive the player opens: a cPakFile that reads its saver-information
// record as part of opening, so an archive without one cannot be opened.
class cPakFile_Saver : public cPakFile {
public:
    // The arguments of cPakFile; a new archive gets a new record.
    cPakFile_Saver(const std::string& fileName, bool openExisting, uint8_t scrambleScheme, uint8_t compressScheme,
                   uint32_t access, uint32_t recipeSeed = 0);
    ~cPakFile_Saver() override;

    cPakSaverInfo& SaverInfo() { return *saverInfo_; }

private:
    std::unique_ptr<cPakSaverInfo> saverInfo_;
};
