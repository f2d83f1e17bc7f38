// Any bytes as a stored shared object and as the values of a message: the
// reader must refuse what is damaged without reading past the end, and
// what it does take must be writable again.
#include "swf/avm1/amf0_reader.h"
#include "swf/avm1/amf0_writer.h"
#include "swf/avm1/machine.h"
#include "swf/avm1/shared_object_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    swf::cMachine vm(8);
    swf::cObject* target = vm.NewObject();
    vm.Pin(target);
    swf::DecodeSharedObject(vm, std::vector<uint8_t>(data, data + size), target);
    swf::EncodeSharedObject(vm, "again", target);

    swf::cAmf0Reader reader(vm, data, size);
    swf::cValue value;
    while (!reader.AtEnd() && reader.ReadValue(value)) {
        swf::cAmf0Writer writer(vm, swf::Amf0Arrays::StrictWhenDense);
        writer.WriteValue(value);
    }
    vm.Collect();
    return 0;
}
