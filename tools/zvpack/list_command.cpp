// zvpack list: one line per index slot, in index order.
#include <cstdio>

#include "tools/zvpack/archive_view.h"
#include "tools/zvpack/commands.h"

int ListCommand(const std::string& path) {
    cArchiveView view(path);
    std::printf("%-8s %11s %10s %10s %10s %8s %8s %s\n", "tag", "id", "offset", "stored", "full", "compress",
                "scramble", "deleted");
    // Every slot is printed, deleted ones too, marked in the last column.
    for (const PakSlot& slot : view.archive.Slots()) {
        // %11d fits any int32_t id, since -2147483648 is 11 characters wide.
        std::printf("%-8s %11d %10u %10u %10u %8u %8u %s\n", TagText(slot.tag).c_str(), slot.id, slot.offset,
                    slot.storedSize, slot.fullSize, slot.compressScheme, slot.scrambleScheme,
                    slot.IsLive() ? "no" : "yes");
    }
    return 0;
}
