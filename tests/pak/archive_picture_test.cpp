// The preview and the logo: written beside the archive, loaded, removed.
#include <gtest/gtest.h>

#include <stdexcept>

#include "imaging/image.h"
#include "pak/pak_image.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"
#include "pak_test_support.h"

namespace {

// A 2 x 3 picture, 24 bits per pixel, bottom-up rows of 8 bytes.
Bytes SmallBmp() {
    // Two pixels of 3 bytes pad to 8 bytes per row, and three rows give 24 bytes after the 54-byte
    // header. The fields set below are file size, data offset, info header size, width, height,
    // planes, bit count and image size.
    Bytes bmp(54 + 24, 0);
    bmp[0] = 'B', bmp[1] = 'M';
    SetU32(bmp, 2, uint32_t(bmp.size()));
    SetU32(bmp, 10, 54);
    SetU32(bmp, 14, 40);
    SetU32(bmp, 18, 2);
    SetU32(bmp, 22, 3);
    bmp[26] = 1;
    bmp[28] = 24;
    SetU32(bmp, 34, 24);
    // Each pixel byte takes the low byte of its offset, so a loaded copy can be told apart from
    // zeros.
    for (size_t i = 54; i < bmp.size(); ++i) bmp[i] = uint8_t(i);
    return bmp;
}

class ArchivePictureTest : public ScratchTest {
protected:
    // An archive whose preview and logo are the given picture bytes.
    std::string WriteArchive(const Bytes& picture, int32_t previewId) {
        std::string path = PathOf("saver.scr");
        cPakFile_Saver pak(path, false, 1, 2, readWrite, 8);
        // Record id 100 is the one that the preview id and the logo id point to.
        cPakImage image(pak, false, 100);
        image.SetFileName("picture.bmp");
        image.SetImageType(imgBMP);
        // The picture is stored first so the image record can hold the id that Put returns.
        image.SetDataId(pak.Put(pakTagImageData, PakNoId, uint32_t(picture.size()), picture.data()));
        image.Store();
        pak.SaverInfo().SetPreviewImageId(previewId);
        pak.SaverInfo().Store();
        cPakSettingsZVO settings(pak, false);
        settings.SetLogoImageId(100);
        settings.Store();
        return path;
    }
};

TEST_F(ArchivePictureTest, PreviewAndLogoLoadAndLeaveNoFile) {
    std::string path = WriteArchive(SmallBmp(), 100);
    cPakFile_Saver pak(path, true, 0, 2, fileAccessRead);
    cImage preview;
    pak.SaverInfo().LoadPreview(preview);
    EXPECT_EQ(preview.header.biWidth, 2);
    EXPECT_EQ(preview.header.biHeight, 3);
    cImage logo;
    cPakSettingsZVO(pak, true).LoadLogo(logo);
    EXPECT_EQ(logo.header.biWidth, 2);
    // Only the archive remains: the picture written out for loading was removed again.
    EXPECT_EQ(Listing(), std::vector<std::string>{"saver.scr"});
}

TEST_F(ArchivePictureTest, UsersFileOfTheSameNameIsOverwrittenAndKept) {
    std::string path = WriteArchive(SmallBmp(), 100);
    WriteBytes(PathOf("picture.bmp"), {'u', 's', 'e', 'r'});
    cPakFile_Saver pak(path, true, 0, 2, fileAccessRead);
    cImage preview;
    pak.SaverInfo().LoadPreview(preview);
    EXPECT_EQ(preview.header.biWidth, 2);
    // The user's file is replaced by the archived picture and is not removed afterwards.
    EXPECT_EQ(ReadBytes(PathOf("picture.bmp")), SmallBmp());
}

TEST_F(ArchivePictureTest, NoPreviewWritesNothing) {
    // A preview id of -1 means no preview: nothing is loaded and bits stays null.
    std::string path = WriteArchive(SmallBmp(), -1);
    cPakFile_Saver pak(path, true, 0, 2, fileAccessRead);
    cImage preview;
    pak.SaverInfo().LoadPreview(preview);
    EXPECT_EQ(preview.bits, nullptr);
    EXPECT_EQ(Listing(), std::vector<std::string>{"saver.scr"});
}

TEST_F(ArchivePictureTest, PictureThatFailsToLoadIsRemovedToo) {
    // One hundred 'x' bytes are not a valid picture, so loading throws; the listing below shows
    // that no file is left behind even then.
    std::string path = WriteArchive(Bytes(100, 'x'), 100);
    cPakFile_Saver pak(path, true, 0, 2, fileAccessRead);
    cImage preview;
    EXPECT_THROW(pak.SaverInfo().LoadPreview(preview), std::runtime_error);
    EXPECT_EQ(Listing(), std::vector<std::string>{"saver.scr"});
}

}  // namespace
