#include "tools/zvpack/archive_view.h"

#include <algorithm>
#include <cstdio>

std::vector<int32_t> cArchiveView::LiveIds(PakTag tag) const {
    std::vector<int32_t> ids;
    for (const PakSlot& slot : archive.Slots()) {
        if (slot.IsLive() && slot.tag == tag) ids.push_back(slot.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string TagText(PakTag tag) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        unsigned char c = static_cast<unsigned char>(tag >> (8 * i));
        if (c == 0) {
            text += "\\0";
        } else if (c >= 0x20 && c < 0x7F && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}
