// Builds the small saver archives that the dialog tests open: saver
// information, and optionally a settings-defaults record with links, a logo
// and the options on offer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pak/pak_settings.h"

struct LinkSpec {
    uint32_t slot;
    std::string address;
    std::optional<std::string> text;  // none: a null text reference
    PakLinkRect area;
};

struct LayoutSpec {
    bool hasRecord = true;  // false: no settings-defaults record at all
    std::optional<std::string> caption = "Test Saver Settings";  // none: a null text reference
    std::vector<LinkSpec> links;
    int logoWidth = 0;  // 0: no logo
    int logoHeight = 0;
    bool brokenLogo = false;  // the logo's picture data is not a picture
    uint8_t soundMode = 1;
    uint32_t showDetail = 0;
    uint32_t showFullScreen = 0;
};

// The logo's colour: every pixel of the generated picture has it.
constexpr uint32_t logoColorRGB = 0x3366CC;

void WriteSettingsArchive(const std::string& path, const char* publisher, const char* title,
                          const LayoutSpec& layout);
