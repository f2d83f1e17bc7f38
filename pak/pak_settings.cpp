/*
 * Implements the settings-defaults record: a caption text and ten link slots, each holding an
 * address text, a link text and a rectangle. The constructor either loads the record and then
 * resolves every address, or stores defaults of no logo and sound mode 1. A slot's address is text
 * index 1 + 2 slot, and its link text is the next index.
 */
#include "pak/pak_settings.h"

#include <cstring>
#include <stdexcept>

#include "pak/archive_picture.h"
#include "pak/registry_reference.h"

namespace {

// Offsets are listed in text-index order: caption at 0, then each slot's address and link text.
// For example, slot 2 gives 72 and 80.
std::vector<uint32_t> TextOffsets() {
    std::vector<uint32_t> offsets{0};
    for (uint32_t slot = 0; slot < cPakSettingsZVO::linkCount; ++slot) {
        offsets.push_back(8 + 32 * slot);
        offsets.push_back(8 + 32 * slot + 8);
    }
    return offsets;
}

}  // namespace

cPakSettingsZVO::cPakSettingsZVO(cPakFile& archive, bool load)
    : cPakRecord(archive, pakTagSettings, 0, recordSize, TextOffsets()) {
    if (load) {
        Load();
        ResolveAddresses();
        return;
    }
    SetLogoImageId(PakNoId);
    SetSoundMode(1);
    StoreNew();
}

PakLinkRect cPakSettingsZVO::LinkRect(uint32_t slot) const {
    uint32_t at = SlotOffset(slot) + 16;
    return PakLinkRect{I32(at), I32(at + 4), I32(at + 8), I32(at + 12)};
}

void cPakSettingsZVO::SetLink(uint32_t slot, const char* address, const char* linkText, PakLinkRect rect) {
    if (slot >= linkCount) throw std::out_of_range("cPakSettingsZVO::SetLink - no such link slot.");
    SetText(AddressText(slot), address);
    SetText(AddressText(slot) + 1, linkText);
    uint32_t at = SlotOffset(slot) + 16;
    Fields().SetI32(at, rect.left);
    Fields().SetI32(at + 4, rect.top);
    Fields().SetI32(at + 8, rect.right);
    Fields().SetI32(at + 12, rect.bottom);
}

// A plain address stays, a registry reference becomes its value, and one
// that cannot be resolved becomes empty. An address without text counts as
// empty; one too long for the work buffer is a damaged archive.
void cPakSettingsZVO::ResolveAddresses() {
    for (uint32_t slot = 0; slot < linkCount; ++slot) {
        const char* address = Address(slot);
        if (!address) address = "";
        if (std::strlen(address) >= addressSize) archive_.ThrowCorrupt();
        char resolved[addressSize] = {};
        // The result is ignored because a failed reference leaves the empty fallback in resolved.
        // The slot's address therefore becomes empty.
        ResolveRegistryReference(address, "", resolved, addressSize);
        SetText(AddressText(slot), resolved);
    }
}

void cPakSettingsZVO::LoadLogo(cImage& destination) { LoadArchivePicture(archive_, LogoImageId(), destination); }
