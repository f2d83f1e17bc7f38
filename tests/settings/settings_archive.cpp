/*
 * Writes a saver archive for the dialog tests. The saver information, with title and publisher, is
 * always stored. Unless the layout says otherwise, a settings-defaults record follows with the
 * caption, one SetLink call per link spec, the options on offer and, when a logo is asked for, the
 * id of an image entry whose data is a generated solid-colour BMP. Absent optional texts reach the
 * record as null pointers.
 */
#include "settings_archive.h"

#include <cstring>

#include "pak/pak_image.h"
#include "pak/pak_saver_info.h"

namespace {

// An empty optional gives nullptr, so the record holds a null text reference rather than an empty
// string.
const char* TextOrNull(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

void PutU16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

void PutU32(std::vector<uint8_t>& bytes, uint32_t value) {
    PutU16(bytes, uint16_t(value));
    PutU16(bytes, uint16_t(value >> 16));
}

// A 24-bit bottom-up BMP file, every pixel logoColorRGB.
std::vector<uint8_t> SolidBmp(int width, int height) {
    // Each BMP row is padded to a multiple of four bytes: a width of 3 gives 9 pixel bytes,
    // rounded up to 12.
    uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
    uint32_t pixelBytes = rowBytes * uint32_t(height);
    std::vector<uint8_t> bytes;
    PutU16(bytes, 0x4D42);  // "BM"
    // File size is the 14-byte file header plus the 40-byte info header, hence 54, then the
    // pixels.
    PutU32(bytes, 54 + pixelBytes);
    PutU32(bytes, 0);
    PutU32(bytes, 54);
    PutU32(bytes, 40);
    PutU32(bytes, uint32_t(width));
    PutU32(bytes, uint32_t(height));
    PutU16(bytes, 1);
    PutU16(bytes, 24);
    for (int i = 0; i < 6; ++i) PutU32(bytes, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes.push_back(uint8_t(logoColorRGB));        // blue
            bytes.push_back(uint8_t(logoColorRGB >> 8));   // green
            bytes.push_back(uint8_t(logoColorRGB >> 16));  // red
        }
        bytes.resize(bytes.size() + rowBytes - uint32_t(width) * 3, 0);
    }
    return bytes;
}

int32_t PutLogo(cPakFile& pak, const LayoutSpec& layout) {
    std::vector<uint8_t> picture = SolidBmp(layout.logoWidth, layout.logoHeight);
    // Overwriting the first 16 bytes destroys the BM signature and the size fields, so the stored
    // data no longer reads as a picture.
    if (layout.brokenLogo) std::memset(picture.data(), 'x', 16);
    cPakImage image(pak, false, PakNoId);
    image.SetFileName("settings_test_logo.bmp");
    image.SetImageType(1);
    image.SetDataId(pak.Put(pakTagImageData, PakNoId, uint32_t(picture.size()), picture.data()));
    image.Store();
    return image.Id();
}

}  // namespace

void WriteSettingsArchive(const std::string& path, const char* publisher, const char* title,
                          const LayoutSpec& layout) {
    cPakFile_Saver pak(path, false, 0, 2, fileAccessRead | fileAccessWrite);
    pak.SaverInfo().SetTitle(title);
    pak.SaverInfo().SetPublisher(publisher);
    pak.SaverInfo().Store();
    if (!layout.hasRecord) return;

    cPakSettingsZVO settings(pak, false);
    settings.SetCaption(TextOrNull(layout.caption));
    for (const LinkSpec& link : layout.links)
        settings.SetLink(link.slot, link.address.c_str(), TextOrNull(link.text), link.area);
    // Only a positive width adds a logo; a height alone does not.
    if (layout.logoWidth > 0) settings.SetLogoImageId(PutLogo(pak, layout));
    settings.SetSoundMode(layout.soundMode);
    settings.SetShowDetail(layout.showDetail);
    settings.SetShowFullScreen(layout.showFullScreen);
    settings.Store();
}
