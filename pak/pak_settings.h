// The settings-defaults record ("SZVO", id 0, 341 bytes): how the settings
// dialog presents itself: caption, logo, up to ten clickable link areas on
// the logo, and which user options it offers.
//
//     0  ref  caption
//     8  10 link slots of 32 bytes, slot i at 8 + 32 i:
//          +0  ref  address (may be a registry reference; empty: slot unused)
//          +8  ref  linkText
//         +16  i32  left, top, right, bottom (exclusive), in logo pixels
//   328  i32  logoImageId ("IIMG" record), negative for none
//   332  u8   soundMode: 0 none, 1 Sound, 2 Sound and Music, 3 three-way
//   333  u32  showDetail
//   337  u32  showFullScreen
#pragma once

#include "pak/pak_record.h"

class cImage;

struct PakLinkRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class cPakSettingsZVO : public cPakRecord {
public:
    static constexpr uint32_t recordSize = 341;
    static constexpr uint32_t linkCount = 10;
    static constexpr uint32_t addressSize = 300;

    // load: read the record and resolve every address (a registry reference
    // that cannot be resolved becomes empty, switching its slot off).
    // Otherwise store a new one with the defaults.
    cPakSettingsZVO(cPakFile& archive, bool load);

    const char* Caption() const { return Text(caption).Text(); }
    const char* Address(uint32_t slot) const { return Text(AddressText(slot)).Text(); }
    const char* LinkText(uint32_t slot) const { return Text(AddressText(slot) + 1).Text(); }
    PakLinkRect LinkRect(uint32_t slot) const;
    int32_t LogoImageId() const { return I32(logoImageIdOffset); }
    uint8_t SoundMode() const { return U8(soundModeOffset); }
    uint32_t ShowDetail() const { return U32(showDetailOffset); }
    uint32_t ShowFullScreen() const { return U32(showFullScreenOffset); }

    void SetCaption(const char* text) { SetText(caption, text); }
    void SetLink(uint32_t slot, const char* address, const char* linkText, PakLinkRect rect);
    void SetLogoImageId(int32_t id) { Fields().SetI32(logoImageIdOffset, id); }
    void SetSoundMode(uint8_t mode) { Fields().SetU8(soundModeOffset, mode); }
    void SetShowDetail(uint32_t show) { Fields().SetU32(showDetailOffset, show); }
    void SetShowFullScreen(uint32_t show) { Fields().SetU32(showFullScreenOffset, show); }

    // Like cPakSaverInfo::LoadPreview, with the logo's image record.
    void LoadLogo(cImage& destination);

private:
    enum TextIndex : size_t { caption };
    static constexpr uint32_t logoImageIdOffset = 328;
    static constexpr uint32_t soundModeOffset = 332;
    static constexpr uint32_t showDetailOffset = 333;
    static constexpr uint32_t showFullScreenOffset = 337;

    static size_t AddressText(uint32_t slot) { return 1 + 2 * size_t(slot); }
    static uint32_t SlotOffset(uint32_t slot) { return 8 + 32 * slot; }
    void ResolveAddresses();
};
