// Image records ("IIMG", 26 bytes): under which file name a picture data
// entry ("IMG\0") is written, and its picture type.
//
//    0  ref  fileName, a plain name without folder
//    8  u8   imageType: 0 by the name's extension, 1 BMP, 2 JPEG
//    9  i32  dataId of the "IMG\0" entry; -1: no picture, nothing is written
//   13  u8   reserved
//   14  u32  reserved
//   18  ref  reserved text
#pragma once

#include <string>

#include "pak/pak_record.h"

class cPakImage : public cPakRecord {
public:
    static constexpr uint32_t recordSize = 26;

    // load: read record `id`; otherwise store a new one under `id` (PakNoId:
    // the next free one).
    cPakImage(cPakFile& archive, bool load, int32_t id);
    // Removes the picture file when ExtractTo created it.
    ~cPakImage() override;

    // Writes the picture as `folder` joined with the file name. With
    // keepExisting set, an existing file of that name is left as it is (and
    // Path names it). A name that is not a plain file name is refused as a
    // damaged archive; a failure removes a file that ExtractTo created.
    void ExtractTo(const std::string& folder);

    const char* FileName() const { return Text(fileName).Text(); }
    uint8_t ImageType() const { return U8(imageTypeOffset); }
    int32_t DataId() const { return I32(dataIdOffset); }

    void SetFileName(const char* text) { SetText(fileName, text); }
    void SetImageType(uint8_t type) { Fields().SetU8(imageTypeOffset, type); }
    void SetDataId(int32_t id) { Fields().SetI32(dataIdOffset, id); }

    const std::string& Path() const { return path_; }
    bool CreatedFile() const { return createdFile_; }
    bool keepExisting = true;

private:
    enum TextIndex : size_t { fileName, reserved18 };
    static constexpr uint32_t imageTypeOffset = 8;
    static constexpr uint32_t dataIdOffset = 9;

    std::string path_;
    bool createdFile_ = false;
};
