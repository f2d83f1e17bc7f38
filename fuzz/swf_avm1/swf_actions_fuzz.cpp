// Any action list, run twice on one machine (the second run meets what the
// first left behind), then collected. The first byte picks the version.
#include "swf/avm1/machine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    swf::cMachine vm(4 + data[0] % 7);
    // A loop must not make one input last for seconds.
    vm.SetTimeLimit(std::chrono::milliseconds(20));
    auto code = std::make_shared<const std::vector<uint8_t>>(data + 1, data + size);
    swf::cObject* timeline = vm.NewObject();
    vm.Pin(timeline);
    vm.RunActions(code, timeline);
    vm.RunActions(code, timeline);
    vm.Collect();
    return 0;
}
